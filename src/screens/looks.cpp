#include "screens/looks.h"

#include "screens/settings.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace dravelin::screens {

namespace {

const char* const kTextKey = "vzhled/velikostPisma";
const char* const kContrastKey = "vzhled/vysokyKontrast";
// The properties a widget keeps its own font size and style sheet in, as
// set for the game's own look, so that a change of look starts from them.
const char* const kBasePixels = "dravelinBasePixels";
const char* const kBaseSheet = "dravelinBaseSheet";

// The look the windows stand in now (read once, then set by setLook).
struct Look {
    int percent = 100;
    bool contrast = false;
    bool read = false;
};
Look& current() {
    static Look look;
    if (!look.read) {
        look.read = true;
        const int p = UserSettings::value(kTextKey, 100).toInt();
        look.percent =
            std::find(kTextSizes.begin(), kTextSizes.end(), p) != kTextSizes.end() ? p : 100;
        look.contrast = UserSettings::value(kContrastKey, false).toBool();
    }
    return look;
}

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Every font size of a style sheet, "font-size: 12px", scaled.
QString scaleSheetFonts(const QString& sheet, double scale) {
    static const QRegularExpression size("font-size:\\s*(\\d+)px");
    QString out;
    qsizetype at = 0;
    for (auto it = size.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += sheet.mid(at, m.capturedStart(1) - at);
        out += QString::number(
            std::max(6, static_cast<int>(std::lround(m.captured(1).toInt() * scale))));
        at = m.capturedEnd(1);
    }
    return out + sheet.mid(at);
}

void applyTo(QWidget* w, double scale, bool contrast) {
    if (w->testAttribute(Qt::WA_SetFont) && w->font().pixelSize() > 0) {
        // The size the widget was given for the look it was made in.
        if (!w->property(kBasePixels).isValid())
            w->setProperty(kBasePixels,
                           w->font().pixelSize() / w->property("dravelinMadeAt").toDouble());
        QFont f = w->font();
        f.setPixelSize(std::max(
            6, static_cast<int>(std::lround(w->property(kBasePixels).toDouble() * scale))));
        w->setFont(f);
    }
    if (!w->styleSheet().isEmpty() || w->property(kBaseSheet).isValid()) {
        if (!w->property(kBaseSheet).isValid())
            w->setProperty(
                kBaseSheet,
                scaleSheetFonts(w->styleSheet(), 1.0 / w->property("dravelinMadeAt").toDouble()));
        QString sheet = scaleSheetFonts(w->property(kBaseSheet).toString(), scale);
        w->setStyleSheet(contrast ? themed(sheet) : sheet);
    }
}

} // namespace

int textPercent() {
    return current().percent;
}

bool highContrast() {
    return current().contrast;
}

double textScale() {
    return current().percent / 100.0;
}

void applyLook(QWidget* window) {
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        // Made at the look of its time: that is what its sizes hold.
        if (!w->property("dravelinMadeAt").isValid())
            w->setProperty("dravelinMadeAt", textScale());
        applyTo(w, textScale(), highContrast());
    }
}

void setLook(int percent, bool contrast) {
    if (std::find(kTextSizes.begin(), kTextSizes.end(), percent) == kTextSizes.end())
        percent = 100;
    UserSettings::setValue(kTextKey, percent);
    UserSettings::setValue(kContrastKey, contrast);
    // Every widget remembers the look it was made in before the look changes.
    for (QWidget* w : QApplication::allWidgets())
        if (!w->property("dravelinMadeAt").isValid())
            w->setProperty("dravelinMadeAt", textScale());
    current().percent = percent;
    current().contrast = contrast;
    for (QWidget* w : QApplication::allWidgets())
        applyTo(w, textScale(), contrast);
    // The windows that lay themselves out by hand do it again at the new size.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QEvent changed(QEvent::FontChange);
        QApplication::sendEvent(w, &changed);
        if (w->isVisible())
            w->adjustSize();
    }
}

QColor contrasted(const QColor& c) {
    if (luminance(c) < 0.18)
        return QColor(0, 0, 0, c.alpha() < 255 ? 255 : c.alpha());
    // A light colour keeps its hue, as bright as it goes: white, yellow for
    // the gold, light red and light green for the marks.
    const int sat = std::min(c.hsvSaturation(), 150);
    QColor light = QColor::fromHsv(c.hsvHue(), sat, 255);
    if (luminance(light) < 0.5)
        light = light.lighter(130);
    return light;
}

QColor cellColour(const QColor& colour) {
    return highContrast() ? contrasted(colour) : colour;
}

QString themed(const QString& sheet) {
    if (!highContrast())
        return sheet;
    static const QRegularExpression colour(
        "#[0-9a-fA-F]{6}\\b|#[0-9a-fA-F]{3}\\b|rgba?\\([^)]*\\)");
    QString out;
    qsizetype at = 0;
    for (auto it = colour.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += sheet.mid(at, m.capturedStart() - at);
        QColor c;
        const QString text = m.captured();
        if (text.startsWith('#')) {
            c = QColor(text);
        } else {
            const QStringList parts =
                text.mid(text.indexOf('(') + 1).chopped(1).split(',', Qt::SkipEmptyParts);
            if (parts.size() >= 3)
                c = QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(),
                           parts[2].trimmed().toInt());
        }
        out += c.isValid() ? contrasted(c).name() : text;
        at = m.capturedEnd();
    }
    out += sheet.mid(at);
    // Colours by name, as some sheets give them.
    out.replace(QRegularExpression("\\bcolor:\\s*white\\b"), "color: #ffffff");
    return out;
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace dravelin::screens
