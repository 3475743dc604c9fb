/*
 * Draws a text as a grid of round dots by rendering it into a tiny image and turning each pixel
 * into one dot. The dot size follows from the widget's height alone, and the width then decides
 * how many columns fit, so a text that is too long is cut at the right.
 */
#include "screens/lcd.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace dravelin::screens {

LcdLabel::LcdLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void LcdLabel::setDotColour(const QColor& c) {
    colour_ = c;
    update();
}

void LcdLabel::paintEvent(QPaintEvent*) {
    // The text is drawn in 9 rows of dots: render it small, then draw one dot
    // per lit pixel.
    const int rows = 11;
    // A widget 44 high and 200 wide gets dots of 4 and 50 columns.
    const double dot = height() / static_cast<double>(rows);
    const int cols = static_cast<int>(width() / dot);
    QImage small(cols, rows, QImage::Format_Grayscale8);
    small.fill(0);
    {
        QPainter p(&small);
        QFont f("DejaVu Sans Mono");
        f.setPixelSize(rows - 1);
        f.setBold(true);
        // Without antialiasing the glyph pixels are plainly on or off, which suits the threshold
        // below.
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, cols, rows), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    const QColor off(255, 255, 255, 10);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const bool lit = qGray(small.pixel(x, y)) > 100;
            g.setBrush(lit ? colour_ : off);
            // A radius of 0.42 leaves a gap of 0.16 of a cell between neighbouring dots.
            g.drawEllipse(QPointF((x + 0.5) * dot, (y + 0.5) * dot), dot * 0.42, dot * 0.42);
        }
    if (hasFocus()) {
        // Where the keyboard stands: a gold frame around the entry.
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(0xff, 0xd8, 0x4a), std::max(1.0, dot * 0.3)));
        g.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), dot, dot);
    }
}

} // namespace dravelin::screens
