// The welcome screen "Vítejte": the title picture; a click anywhere closes it.
#pragma once

#include <QDialog>

class QLabel;

namespace dravelin::screens {

class Announcer;

class Taboutform : public QDialog {
    Q_OBJECT
public:
    // What the picture shows and how the screen is left, as read out when
    // it opens.
    static constexpr const char* kWelcomeText = "Vítejte ve hře Dravelin, verze 1.41.";
    static constexpr const char* kWelcomeKeys = "Dál klávesou Enter, mezerníkem nebo kliknutím.";
    explicit Taboutform(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* picture_;
    Announcer* announcer_;
};

} // namespace dravelin::screens
