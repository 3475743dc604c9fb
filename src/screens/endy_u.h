// "Hráči, kteří ukončili kariéru": the players whose careers have ended.
#pragma once

#include "core/ui.h"

#include <QDialog>

class QTableWidget;

namespace dravelin::screens {

class Tendyform : public QDialog {
    Q_OBJECT
public:
    explicit Tendyform(QWidget* parent = nullptr);
    void fill(const std::vector<RetiredRow>& rows);

private:
    QTableWidget* grid_;
};

} // namespace dravelin::screens
