// The progress window of long work (a new game, the roster renewal).
#pragma once

#include <QDialog>

class QProgressBar;

namespace dravelin::screens {

class Tprogressform : public QDialog {
    Q_OBJECT
public:
    explicit Tprogressform(QWidget* parent = nullptr);
    void start(int maximum);
    void step();
    void finish();

private:
    QProgressBar* bar_;
};

} // namespace dravelin::screens
