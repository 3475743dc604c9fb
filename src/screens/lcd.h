// A label in the look of a dot-matrix display: every pixel of the text is a
// round dot, white or lime green when highlighted.
#pragma once

#include <QWidget>

namespace dravelin::screens {

class LcdLabel : public QWidget {
    Q_OBJECT
public:
    LcdLabel(const QString& text, QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setDotColour(const QColor& c);
    QColor dotColour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor colour_ = Qt::white;
};

} // namespace dravelin::screens
