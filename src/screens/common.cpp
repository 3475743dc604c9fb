#include "screens/common.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace dravelin::screens {

DesignScale DesignScale::of(const QSize& area) {
    DesignScale d;
    d.s = std::min(area.width() / 800.0, area.height() / 600.0);
    if (d.s <= 0)
        d.s = 1;
    d.offsetX = static_cast<int>((area.width() - 800 * d.s) / 2);
    d.offsetY = static_cast<int>((area.height() - 600 * d.s) / 2);
    return d;
}

int DesignScale::x(double v) const {
    return offsetX + static_cast<int>(std::nearbyint(v * s));
}
int DesignScale::y(double v) const {
    return offsetY + static_cast<int>(std::nearbyint(v * s));
}
int DesignScale::len(double v) const {
    return static_cast<int>(std::nearbyint(v * s));
}
QRect DesignScale::rect(double x0, double y0, double w, double h) const {
    return QRect(x(x0), y(y0), len(w), len(h));
}

double dialogScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const QSize size = screen->size();
    return std::clamp(std::min(size.width() / 800.0, size.height() / 600.0) * 0.8, 1.0, 2.0);
}

QFont scaledFont(double pixelSize, bool bold, const QString& family) {
    QFont f = family.isEmpty() ? QFont("DejaVu Sans") : QFont(family);
    f.setPixelSize(std::max(6, static_cast<int>(std::nearbyint(pixelSize * dialogScale()))));
    f.setBold(bold);
    return f;
}

const char* const kDialogStyle =
    "QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #174d31, stop:1 "
    "#071a10); }"
    "QLabel, QRadioButton { color: #f4f4f4; }"
    "QRadioButton { spacing: 10px; }"
    "QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px;"
    " border: 2px solid #c8d8c8; background: #0b2616; }"
    "QRadioButton::indicator:checked { background: #ffd84a; border-color: white; }"
    "QGroupBox { color: #ffd84a; border: 1px solid #6a8a6a; margin-top: 16px; padding: 8px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 10px; }"
    "QLabel#heading { color: #ffd84a; }";

void setDialogMargins(QLayout* layout) {
    const double k = dialogScale();
    layout->setContentsMargins(static_cast<int>(18 * k), static_cast<int>(14 * k),
                               static_cast<int>(18 * k), static_cast<int>(14 * k));
}

QString qs(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
std::string us(const QString& text) {
    return text.toUtf8().toStdString();
}

QPixmap loadPicture(const fs::path& path) {
    QPixmap p;
    if (!p.load(QString::fromStdString(path.string())))
        throw IoError(path, "obrázek nelze načíst");
    return p;
}

} // namespace dravelin::screens
