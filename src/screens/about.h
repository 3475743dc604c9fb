// The welcome screen "Vítejte": the title picture; a click anywhere closes it.
#pragma once

#include <QDialog>

class QLabel;

namespace dravelin::screens {

class Taboutform : public QDialog {
    Q_OBJECT
public:
    explicit Taboutform(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* picture_;
};

} // namespace dravelin::screens
