/*
 * Paints the game's pictures with QPainter and writes them as GIF, JPEG, BMP and PNG files.
 * drawAllPictures fills the data folder: it gets a distinct set of initials for each league,
 * paints one crest per club, and gathers the stadium names on the way so that each is drawn once
 * afterwards. writeIcons is a separate entry that needs only a target folder. The painting
 * functions return finished images and share small helpers for the shield, star, ball, trophy and
 * pitch lines. Text is drawn with QFont, so a QGuiApplication must exist before these functions
 * run.
 */
#include "pictures.h"

#include "gifwriter.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <random>
#include <set>
#include <stdexcept>

namespace worldgen {

namespace {

// Size shared by the club crests, the empty crest and the competition logos. The crests scale with
// it, but competitionLogo uses fixed coordinates laid out for 80 by 96 and has to be changed along
// with these values.
constexpr int kCrestW = 80;
constexpr int kCrestH = 96;

QString qs(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// Turns Qt's false return into an exception, so a failed write ends the run instead of leaving a
// picture out unnoticed. GIF files do not pass through here; they go to writeGif.
void save(const QImage& img, const fs::path& path, const char* format, int quality = 90) {
    if (!img.save(qs(path), format, quality))
        throw std::runtime_error("cannot write " + path.string());
}

// Splits a colour packed as 0xRRGGBB: 0xC81E28 gives red 200, green 30, blue 40. Bits above the
// lowest 24 are ignored and the result is fully opaque.
QColor rgb(unsigned v) {
    return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Builds the badge outline in proportion to the rectangle, so crests and icons of any size share
// one shape. The sides are straight down to 52% of the height and then curve in to a point at the
// middle of the bottom edge.
QPainterPath shieldPath(const QRectF& r) {
    QPainterPath p;
    const double w = r.width(), h = r.height();
    p.moveTo(r.left(), r.top() + h * 0.06);
    // The control point lies 4% above the box, but the curve only goes halfway towards it. Its
    // middle is at 1% below the top edge, so the outline stays inside the rectangle.
    p.quadTo(r.left() + w * 0.5, r.top() - h * 0.04, r.right(), r.top() + h * 0.06);
    p.lineTo(r.right(), r.top() + h * 0.52);
    p.cubicTo(r.right(), r.top() + h * 0.78, r.left() + w * 0.72, r.top() + h * 0.9,
              r.left() + w * 0.5, r.bottom());
    p.cubicTo(r.left() + w * 0.28, r.top() + h * 0.9, r.left(), r.top() + h * 0.78, r.left(),
              r.top() + h * 0.52);
    p.closeSubpath();
    return p;
}

// Places twice as many corners as the star has points, taking the outer and inner radius in turn.
// Five points give ten corners, 36 degrees apart.
QPainterPath starPath(QPointF c, double outer, double inner, int points = 5) {
    QPainterPath p;
    for (int i = 0; i < points * 2; ++i) {
        // The angle starts at minus 90 degrees because y grows downwards on the image, so the
        // first tip points straight up.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

// Draws a football of radius r around c, for uses from the small crest ball to the 26 pixel one on
// the welcome picture. The save and restore pair gives the caller back its own pen and brush.
void drawBall(QPainter& g, QPointF c, double r) {
    g.save();
    // The gradient's centre is shifted up and left to make a highlight there. Beyond its radius of
    // 1.4 r the grey end colour simply continues.
    QRadialGradient shade(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(170, 170, 175));
    g.setBrush(shade);
    // The minimum keeps the outline visible on small balls: the crest ball has r = 7.2, where r /
    // 10 would be only 0.72 pixels.
    g.setPen(QPen(QColor(30, 30, 30), std::max(1.0, r / 10)));
    g.drawEllipse(c, r, r);
    g.setBrush(QColor(25, 25, 30));
    g.setPen(Qt::NoPen);
    QPainterPath pent;
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const QPointF pt(c.x() + r * 0.38 * std::cos(a), c.y() + r * 0.38 * std::sin(a));
        i == 0 ? pent.moveTo(pt) : pent.lineTo(pt);
    }
    pent.closeSubpath();
    g.drawPath(pent);
    g.setPen(QPen(QColor(25, 25, 30), std::max(1.0, r / 12)));
    // The seams use the same angles as the pentagon, so each starts at one of its corners. They
    // stop at 95% of the radius, within the outline.
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const QPointF in(c.x() + r * 0.38 * std::cos(a), c.y() + r * 0.38 * std::sin(a));
        const QPointF out(c.x() + r * 0.95 * std::cos(a), c.y() + r * 0.95 * std::sin(a));
        g.drawLine(in, out);
    }
    g.restore();
}

// Paints in layers whose order matters: field, pattern, shine and name band inside the shield
// clip, then text, outline and ball with clipping off. The initials come from crestInitials and
// are not checked for length beyond choosing a smaller font.
QImage crestImage(const ClubSource& c, const QString& initials) {
    QImage img(kCrestW, kCrestH, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    // The 4 pixel margin leaves room for the outer half of the 3 pixel outline, which is centred
    // on the shield's edge.
    const QRectF box(4, 4, kCrestW - 8, kCrestH - 8);
    const QPainterPath shield = shieldPath(box);
    const QColor a = rgb(c.colour1), b = rgb(c.colour2);
    // Body and pattern.
    g.setClipPath(shield);
    // Everything up to setClipping(false) may be drawn as plain rectangles, because the clip cuts
    // them to the shield. The first colour fills the whole field and the pattern adds the second,
    // so an unknown pattern name leaves a plain badge.
    g.fillRect(img.rect(), a);
    g.setBrush(b);
    g.setPen(Qt::NoPen);
    const double w = box.width(), h = box.height(), x0 = box.left(), y0 = box.top();
    const std::string& pat = c.crestPattern;
    if (pat == "stripes") {
        // Paints the second, fourth and sixth of six stripes. With a box 72 wide each is 12
        // pixels, and the first painted one starts at x = 16.
        for (int i = 1; i < 6; i += 2)
            g.drawRect(QRectF(x0 + i * w / 6, y0, w / 6, h));
    } else if (pat == "halves") {
        g.drawRect(QRectF(x0 + w / 2, y0, w / 2, h));
    } else if (pat == "cross") {
        g.drawRect(QRectF(x0 + w * 0.4, y0, w * 0.2, h));
        // The arm starts at 32% of the height, exactly where the dark name band ends (8% plus
        // 24%), so the band does not cover it.
        g.drawRect(QRectF(x0, y0 + h * 0.32, w, h * 0.17));
    } else if (pat == "chevron") {
        QPainterPath p;
        // The lower edge repeats the upper one 20% of the height further down, which gives the V
        // an even vertical thickness.
        p.moveTo(x0, y0 + h * 0.35);
        p.lineTo(x0 + w / 2, y0 + h * 0.62);
        p.lineTo(x0 + w, y0 + h * 0.35);
        p.lineTo(x0 + w, y0 + h * 0.55);
        p.lineTo(x0 + w / 2, y0 + h * 0.82);
        p.lineTo(x0, y0 + h * 0.55);
        p.closeSubpath();
        g.drawPath(p);
    } else if (pat == "band") {
        QPainterPath p;
        // Runs from the upper left corner to the lower right one; the parts that stick out of the
        // shield are cut by the clip.
        p.moveTo(x0, y0 + h * 0.15);
        p.lineTo(x0 + w * 0.25, y0);
        p.lineTo(x0 + w, y0 + h * 0.7);
        p.lineTo(x0 + w, y0 + h);
        p.closeSubpath();
        g.drawPath(p);
    } else if (pat == "hoops") {
        for (int i = 1; i < 7; i += 2)
            g.drawRect(QRectF(x0, y0 + i * h / 7, w, h / 7));
    } else if (pat == "quarters") {
        g.drawRect(QRectF(x0 + w / 2, y0, w / 2, h / 2));
        g.drawRect(QRectF(x0, y0 + h / 2, w / 2, h / 2));
    } else if (pat == "star") {
        g.drawPath(starPath(QPointF(x0 + w / 2, y0 + h * 0.58), w * 0.34, w * 0.14));
    } else if (pat == "ring") {
        // The ring is made by the pen alone, so the brush set for the other patterns has to be
        // switched off or the circle would be filled.
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(b, w * 0.09));
        g.drawEllipse(QPointF(x0 + w / 2, y0 + h * 0.56), w * 0.3, w * 0.3);
    }
    // A soft light from the upper left gives the badge some depth.
    QLinearGradient shine(box.topLeft(), box.bottomRight());
    // White fades out by the middle and black fades in after it, so the field colours are
    // unchanged along the centre of the diagonal.
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(0.5, QColor(255, 255, 255, 0));
    shine.setColorAt(1, QColor(0, 0, 0, 70));
    g.fillRect(img.rect(), shine);
    // The name band with the initials.
    const QRectF band(x0, y0 + h * 0.08, w, h * 0.24);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(15, 20, 35, 225));
    g.drawRect(band);
    // Clipping ends before the outline is drawn; otherwise the half of the dark pen outside the
    // shield's edge would be cut away.
    g.setClipping(false);
    QFont f("DejaVu Sans", 11, QFont::Bold);
    // The pixel size replaces the point size from the constructor, so the letters do not depend on
    // the screen resolution. For a box 88 high this gives 14 pixels.
    f.setPixelSize(static_cast<int>(h * 0.17));
    g.setFont(f);
    g.setPen(QColor(245, 225, 140));
    // Four or more characters drop to 12 pixels to fit the band. The painter holds its own copy of
    // the font, so the changed one must be set again.
    if (initials.size() > 3)
        f.setPixelSize(static_cast<int>(h * 0.14));
    g.setFont(f);
    g.drawText(band, Qt::AlignCenter, initials);
    // Outline: dark edge and a golden inner line.
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor(20, 20, 25), 3));
    g.drawPath(shield);
    g.setPen(QPen(QColor(212, 175, 55), 1.2));
    g.drawPath(shieldPath(box.adjusted(3, 3, -3, -3)));
    // A small ball at the foot of the badge.
    drawBall(g, QPointF(x0 + w / 2, y0 + h * 0.72), w * 0.1);
    return img;
}

// Draws the badge written as 0.gif. The dashes have alpha 160, above the GIF writer's limit of
// 128, so they are kept; the faint fill at alpha 40 falls below it and becomes transparent.
QImage emptyCrest() {
    QImage img(kCrestW, kCrestH, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF box(4, 4, kCrestW - 8, kCrestH - 8);
    g.setBrush(QColor(255, 255, 255, 40));
    g.setPen(QPen(QColor(200, 200, 210, 160), 2, Qt::DashLine));
    g.drawPath(shieldPath(box));
    return img;
}

// The trophy silhouette shared by the two cup logos.
void drawTrophy(QPainter& g, const QRectF& r, const QColor& metal) {
    // The gradient runs from side to side with its light stop just left of the middle, which makes
    // the flat outline look like a round metal body.
    QLinearGradient m(r.topLeft(), r.topRight());
    m.setColorAt(0, metal.darker(160));
    m.setColorAt(0.45, metal.lighter(140));
    m.setColorAt(1, metal.darker(180));
    g.setBrush(m);
    g.setPen(QPen(metal.darker(250), 1.5));
    const double w = r.width(), h = r.height(), x = r.left(), y = r.top();
    QPainterPath cup;
    // The outline goes clockwise from the left end of the rim: down the right side of the bowl,
    // stem and foot, then back up in mirror image. A change on one side needs its partner, as x
    // fractions 0.55 and 0.45.
    cup.moveTo(x + w * 0.2, y);
    cup.lineTo(x + w * 0.8, y);
    cup.cubicTo(x + w * 0.8, y + h * 0.45, x + w * 0.62, y + h * 0.55, x + w * 0.55, y + h * 0.6);
    cup.lineTo(x + w * 0.55, y + h * 0.78);
    cup.lineTo(x + w * 0.72, y + h * 0.86);
    cup.lineTo(x + w * 0.72, y + h);
    cup.lineTo(x + w * 0.28, y + h);
    cup.lineTo(x + w * 0.28, y + h * 0.86);
    cup.lineTo(x + w * 0.45, y + h * 0.78);
    cup.lineTo(x + w * 0.45, y + h * 0.6);
    cup.cubicTo(x + w * 0.38, y + h * 0.55, x + w * 0.2, y + h * 0.45, x + w * 0.2, y);
    cup.closeSubpath();
    g.drawPath(cup);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(metal.darker(130), w * 0.05));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 90 and sweeping 180 gives the left half of a circle; the next call starts at 270 and
    // gives the right half.
    g.drawArc(QRectF(x + w * 0.02, y + h * 0.05, w * 0.3, h * 0.3), 90 * 16, 180 * 16);
    g.drawArc(QRectF(x + w * 0.68, y + h * 0.05, w * 0.3, h * 0.3), 270 * 16, 180 * 16);
}

// Knows "lm" and "cmfs" by name and draws the UEFA logo for any other value, so a new competition
// needs its own branch before the last one.
QImage competitionLogo(const std::string& which) {
    QImage img(kCrestW, kCrestH, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f("DejaVu Sans", 10, QFont::Bold);
    if (which == "lm") {
        // A ball inside a ring of eight stars on a night-blue disc.
        QRadialGradient bg(QPointF(40, 42), 40);
        bg.setColorAt(0, QColor(30, 50, 120));
        bg.setColorAt(1, QColor(8, 14, 45));
        g.setBrush(bg);
        g.setPen(QPen(QColor(210, 210, 230), 2));
        g.drawEllipse(QPointF(40, 42), 37, 37);
        g.setBrush(QColor(235, 235, 245));
        g.setPen(Qt::NoPen);
        // The stars sit 45 degrees apart on a circle of radius 27. With an outer radius of 6 they
        // cover 21 to 33, clear of the ball at 14 and of the disc's edge at 37.
        for (int i = 0; i < 8; ++i) {
            const double a = i * 2 * M_PI / 8;
            g.drawPath(starPath(QPointF(40 + 27 * std::cos(a), 42 + 27 * std::sin(a)), 6, 2.5));
        }
        drawBall(g, QPointF(40, 42), 14);
        f.setPixelSize(11);
        g.setFont(f);
        g.setPen(QColor(230, 200, 90));
        g.drawText(QRectF(0, 80, 80, 16), Qt::AlignCenter, "LIGA MISTRŮ");
    } else if (which == "cmfs") {
        drawTrophy(g, QRectF(14, 6, 52, 62), QColor(200, 200, 210));
        g.setBrush(QColor(200, 30, 45));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(6, 72, 68, 20), 4, 4);
        f.setPixelSize(13);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(6, 72, 68, 20), Qt::AlignCenter, "ČMFS");
    } else {
        drawTrophy(g, QRectF(18, 4, 44, 66), QColor(215, 180, 70));
        g.setBrush(QColor(0, 60, 140));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(6, 72, 68, 20), 4, 4);
        f.setPixelSize(13);
        g.setFont(f);
        g.setPen(QColor(255, 215, 0));
        g.drawText(QRectF(6, 72, 68, 20), Qt::AlignCenter, "UEFA");
    }
    return img;
}

// A stadium seen from behind one goal: sky, stands full of people, roof,
// floodlights and the pitch in perspective.
QImage stadiumImage(int variant, bool modern) {
    // Paints from back to front, each part covering what lies behind it. The variant picks the
    // time of day and, for older grounds, the number of tiers and whether there is a roof.
    const int W = 480, H = 300;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    // The seed depends only on the arguments, so with the same standard library a repeated call
    // gives the same crowd and colours. The extra 13 separates a modern ground from an old one
    // with the same variant.
    std::mt19937 rnd(static_cast<unsigned>(variant * 7919 + (modern ? 13 : 0)));
    // Variants go round in threes: remainder 0 is day, 1 is dusk and 2 is night.
    const bool night = variant % 3 == 2;
    const bool dusk = variant % 3 == 1;
    QLinearGradient sky(0, 0, 0, H * 0.45);
    if (night) {
        sky.setColorAt(0, QColor(8, 12, 35));
        sky.setColorAt(1, QColor(40, 50, 90));
    } else if (dusk) {
        sky.setColorAt(0, QColor(60, 80, 150));
        sky.setColorAt(1, QColor(240, 160, 110));
    } else {
        sky.setColorAt(0, QColor(70, 130, 210));
        sky.setColorAt(1, QColor(190, 220, 245));
    }
    g.fillRect(0, 0, W, H, sky);
    const int tiers = modern ? 3 : 1 + variant % 3;
    // More tiers raise the top of the stands while the horizon stays at 150. One tier starts at
    // 35% of the height, about y = 105, and three start at 21%, about y = 63.
    const double standTop = H * (0.42 - 0.07 * tiers);
    const double horizon = H * 0.5;
    // Stands: rows of spectators in club colours.
    const QColor standColour = modern ? QColor(70, 75, 90) : QColor(110, 100, 95);
    g.fillRect(QRectF(0, standTop, W, horizon - standTop + 2), standColour);
    std::uniform_int_distribution<int> hue(0, 359), pick(0, 9);
    // The two hues are drawn in separate statements, which fixes the order of the random draws.
    // Adding a draw before or between them would change every later colour of the picture.
    const QColor clubA = QColor::fromHsv(hue(rnd), 200, 210);
    const QColor clubB = QColor::fromHsv(hue(rnd), 60, 240);
    for (double y = standTop + 4; y < horizon - 2; y += 5)
        for (double x = 2 + (static_cast<int>(y) % 2) * 2; x < W; x += 4) {
            // One draw from 0 to 9 sets the mix: 40% first club colour, 20% second, 20% dark and
            // 20% pale. Each spectator is a 3 pixel square in a 4 by 5 pixel grid; rows alternate
            // by 2 pixels because adding 5 to y flips its parity.
            const int k = pick(rnd);
            const QColor c = k < 4   ? clubA
                             : k < 6 ? clubB
                             : k < 8 ? QColor(40, 40, 45)
                                     : QColor(225, 190, 160);
            g.fillRect(QRectF(x, y, 3, 3), c);
        }
    for (int t = 1; t < tiers; ++t) {
        const double y = standTop + (horizon - standTop) * t / tiers;
        g.fillRect(QRectF(0, y - 2, W, 4), standColour.darker(140));
    }
    // Roof.
    if (modern || variant % 2 == 0) {
        // Modern grounds always get a roof, older ones only for even variants.
        QPainterPath roof;
        roof.moveTo(0, standTop - 18);
        // A quadratic curve reaches only halfway to its control point, so the roof's middle rises
        // 29 pixels above the stands when modern and 20 otherwise, against 18 at the ends.
        roof.quadTo(W / 2.0, standTop - (modern ? 40 : 22), W, standTop - 18);
        roof.lineTo(W, standTop);
        roof.lineTo(0, standTop);
        roof.closeSubpath();
        QLinearGradient rg(0, standTop - 40, 0, standTop);
        rg.setColorAt(0, modern ? QColor(230, 235, 240) : QColor(150, 150, 155));
        rg.setColorAt(1, modern ? QColor(150, 160, 175) : QColor(80, 80, 85));
        g.setBrush(rg);
        g.setPen(Qt::NoPen);
        g.drawPath(roof);
    }
    // Floodlight towers.
    for (double fx : {W * 0.06, W * 0.94}) {
        g.setPen(QPen(QColor(60, 60, 65), 3));
        g.drawLine(QPointF(fx, horizon), QPointF(fx, standTop - 60));
        g.setPen(Qt::NoPen);
        g.setBrush(night ? QColor(255, 250, 220) : QColor(200, 200, 190));
        g.drawRect(QRectF(fx - 14, standTop - 74, 28, 14));
        // The glow goes from alpha 170 to nothing at its rim, so the circle shows no hard edge
        // against the night sky.
        if (night) {
            QRadialGradient glow(QPointF(fx, standTop - 67), 60);
            glow.setColorAt(0, QColor(255, 255, 230, 170));
            glow.setColorAt(1, QColor(255, 255, 230, 0));
            g.setBrush(glow);
            g.drawEllipse(QPointF(fx, standTop - 67), 60, 60);
        }
    }
    // The pitch in perspective, mown in stripes.
    const QColor grass = night ? QColor(40, 120, 50) : QColor(60, 150, 60);
    for (int i = 0; i < 12; ++i) {
        // The exponent 1.4 makes the strips deeper towards the viewer, which gives the
        // perspective: the first is about 4.6 pixels deep and the last about 17.
        const double y1 = horizon + (H - horizon) * std::pow(i / 12.0, 1.4);
        const double y2 = horizon + (H - horizon) * std::pow((i + 1) / 12.0, 1.4);
        // Each strip is one pixel deeper than needed so that no gap shows at fractional edges; the
        // next strip paints over the overlap.
        g.fillRect(QRectF(0, y1, W, y2 - y1 + 1), i % 2 ? grass : grass.lighter(115));
    }
    g.setPen(QPen(QColor(245, 245, 245, 220), 2));
    g.setBrush(Qt::NoBrush);
    QPolygonF touch;
    // The two near corners lie outside the picture, so the touchlines run off its edges and the
    // near goal line is not seen.
    touch << QPointF(W * 0.22, horizon + 4) << QPointF(W * 0.78, horizon + 4)
          << QPointF(W * 1.05, H + 2) << QPointF(-W * 0.05, H + 2);
    g.drawPolygon(touch);
    // The ends at 8% and 92% of the width match the slanted touchlines at this depth. Moving the
    // line or the corners above means working these out again.
    g.drawLine(QPointF(W * 0.08, horizon + (H - horizon) * 0.55),
               QPointF(W * 0.92, horizon + (H - horizon) * 0.55));
    g.drawEllipse(QPointF(W / 2.0, horizon + (H - horizon) * 0.55), W * 0.12, (H - horizon) * 0.1);
    // The goal at the far end.
    g.setPen(QPen(Qt::white, 2));
    g.drawRect(QRectF(W * 0.45, horizon - 8, W * 0.1, 12));
    return img;
}

// The play control: a round green button with a white triangle.
QImage playControl() {
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QRadialGradient body(QPointF(24, 22), 40);
    body.setColorAt(0, QColor(120, 230, 120));
    body.setColorAt(1, QColor(20, 110, 40));
    g.setBrush(body);
    g.setPen(QPen(QColor(230, 200, 90), 3));
    g.drawEllipse(QPointF(32, 32), 28, 28);
    QPainterPath tri;
    // The corners' mean x is about 32.3, close to the disc's centre at 32, so the triangle looks
    // centred although its box lies to the right.
    tri.moveTo(25, 18);
    tri.lineTo(47, 32);
    tri.lineTo(25, 46);
    tri.closeSubpath();
    g.setBrush(Qt::white);
    g.setPen(Qt::NoPen);
    g.drawPath(tri);
    return img;
}

// The menu control: a gold-rimmed disc with the lines of a list.
QImage menuControl() {
    QImage img(48, 48, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(15, 45, 30));
    g.setPen(QPen(QColor(212, 175, 55), 3));
    g.drawRoundedRect(QRectF(3, 3, 42, 42), 8, 8);
    // Round caps lengthen each line by 2 pixels at both ends. The lines lie at y = 15, 24 and 33,
    // even around the centre of the 48 pixel image.
    g.setPen(QPen(QColor(240, 240, 240), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i)
        g.drawLine(QPointF(13, 15 + i * 9), QPointF(35, 15 + i * 9));
    return img;
}

// Draws a right-pointing arrow on solid black in a format without alpha. The fourth corner at (8,
// 12) cuts a notch into its back.
QImage arrow(const QColor& colour) {
    QImage img(24, 24, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 0));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath p;
    p.moveTo(4, 5);
    p.lineTo(20, 12);
    p.lineTo(4, 19);
    p.lineTo(8, 12);
    p.closeSubpath();
    g.setPen(QPen(colour.darker(150), 1));
    g.setBrush(colour);
    g.drawPath(p);
    return img;
}

// Draws a fixed 140 by 48 button and does not fit the font to the text, so a caption much longer
// than the present ones would be cut off at the text box.
QImage button(const QString& text, const QColor& colour) {
    QImage img(140, 48, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grad(0, 0, 0, 48);
    grad.setColorAt(0, colour.lighter(150));
    grad.setColorAt(0.5, colour);
    grad.setColorAt(1, colour.darker(170));
    g.setBrush(grad);
    g.setPen(QPen(QColor(20, 20, 20), 2));
    g.drawRoundedRect(QRectF(2, 2, 136, 44), 12, 12);
    QFont f("DejaVu Sans", 16, QFont::Bold);
    f.setPixelSize(22);
    g.setFont(f);
    // The dark copy, one pixel right and down, has to be drawn before the white text so that it
    // shows only as a shadow.
    g.setPen(QColor(0, 0, 0, 120));
    g.drawText(QRectF(3, 3, 136, 44), Qt::AlignCenter, text);
    g.setPen(Qt::white);
    g.drawText(QRectF(2, 2, 136, 44), Qt::AlignCenter, text);
    return img;
}

// Draws the markings inside r with goals at top and bottom when vertical, or left and right
// otherwise. The pen and brush stay changed afterwards, while the caller's opacity is kept and
// multiplies the lines' alpha.
void drawPitchLines(QPainter& g, const QRectF& r, bool vertical) {
    g.setPen(QPen(QColor(250, 250, 250, 210), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(r);
    const QPointF c = r.center();
    if (vertical) {
        g.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
        g.drawEllipse(c, r.width() * 0.15, r.width() * 0.15);
        // The large box takes 55% of the width and 14% of the length. The small one is half as
        // wide and 40% as deep: for the 301 by 431 pitch, about 166 by 60 and 83 by 24.
        const double bw = r.width() * 0.55, bh = r.height() * 0.14;
        g.drawRect(QRectF(c.x() - bw / 2, r.top(), bw, bh));
        g.drawRect(QRectF(c.x() - bw / 2, r.bottom() - bh, bw, bh));
        g.drawRect(QRectF(c.x() - bw / 4, r.top(), bw / 2, bh / 2.5));
        g.drawRect(QRectF(c.x() - bw / 4, r.bottom() - bh / 2.5, bw / 2, bh / 2.5));
    } else {
        g.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
        g.drawEllipse(c, r.height() * 0.15, r.height() * 0.15);
        const double bh = r.height() * 0.55, bw = r.width() * 0.14;
        g.drawRect(QRectF(r.left(), c.y() - bh / 2, bw, bh));
        g.drawRect(QRectF(r.right() - bw, c.y() - bh / 2, bw, bh));
    }
}

QImage pitch() {
    QImage img(325, 455, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 13; ++i)
        g.fillRect(QRectF(0, i * 35, 325, 35), i % 2 ? QColor(52, 140, 58) : QColor(62, 156, 66));
    // Thirteen stripes of 35 fill the height of 455 exactly, and the rectangle leaves a margin of
    // 12 on all sides (12 + 301 + 12 = 325).
    drawPitchLines(g, QRectF(12, 12, 301, 431), true);
    return img;
}

QImage background(bool dark) {
    const int W = 1600, H = 1200;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grad(0, 0, 0, H);
    if (dark) {
        grad.setColorAt(0, QColor(6, 22, 16));
        grad.setColorAt(1, QColor(2, 8, 6));
    } else {
        grad.setColorAt(0, QColor(14, 70, 40));
        grad.setColorAt(1, QColor(6, 32, 20));
    }
    g.fillRect(0, 0, W, H, grad);
    // Faint mowing stripes and the lines of a pitch under a dark veil.
    for (int i = 0; i < 16; ++i)
        g.fillRect(QRectF(i * W / 16.0, 0, W / 16.0, H), QColor(255, 255, 255, i % 2 ? 6 : 0));
    // Together with the pen's alpha of 210 this leaves the lines at about 25 of 255. It must go
    // back to 1 before the vignette, or that would be almost invisible too.
    g.setOpacity(0.12);
    drawPitchLines(g, QRectF(80, 80, W - 160, H - 160), false);
    g.setOpacity(1);
    // The radius is 1120 and darkening starts at half of it, so the middle is untouched. A corner
    // is 1000 pixels from the centre and gets black at an alpha of about 118.
    QRadialGradient vignette(QPointF(W / 2.0, H / 2.0), W * 0.7);
    vignette.setColorAt(0.5, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 150));
    g.fillRect(0, 0, W, H, vignette);
    return img;
}

// Uses variant 2 of the modern stadium, which is a night scene, as its backdrop. Scaling 480 by
// 300 to 640 by 400 keeps the ratio, so ignoring the aspect ratio distorts nothing.
QImage welcome() {
    const int W = 640, H = 400;
    QImage img =
        stadiumImage(2, true).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.fillRect(0, 0, W, H, QColor(0, 0, 20, 120));
    QLinearGradient band(0, 120, 0, 280);
    band.setColorAt(0, QColor(0, 0, 0, 0));
    band.setColorAt(0.5, QColor(0, 0, 0, 170));
    band.setColorAt(1, QColor(0, 0, 0, 0));
    g.fillRect(0, 110, W, 180, band);
    QFont title("DejaVu Serif", 60, QFont::Bold);
    title.setPixelSize(84);
    title.setLetterSpacing(QFont::PercentageSpacing, 104);
    g.setFont(title);
    QPainterPath text;
    // The title is turned into a path because drawText could not give it both an outline and a
    // gradient fill.
    text.addText(0, 0, title, "Dravelin");
    const QRectF tb = text.boundingRect();
    // Text starts at its baseline, so the measured bounding box is used to centre the title at x =
    // 320 and y = 195, whatever the font's metrics are.
    text.translate(W / 2.0 - tb.center().x(), 205 - tb.center().y() - 10);
    QLinearGradient gold(0, 160, 0, 240);
    gold.setColorAt(0, QColor(255, 236, 150));
    gold.setColorAt(0.5, QColor(230, 180, 50));
    gold.setColorAt(1, QColor(160, 110, 20));
    g.setPen(QPen(QColor(40, 25, 0), 3));
    g.setBrush(gold);
    g.drawPath(text);
    QFont sub("DejaVu Sans", 14);
    sub.setPixelSize(20);
    sub.setLetterSpacing(QFont::PercentageSpacing, 120);
    g.setFont(sub);
    g.setPen(QColor(235, 240, 245));
    g.drawText(QRectF(0, 250, W, 30), Qt::AlignCenter, "FOTBALOVÝ MANAŽER");
    QFont ver("DejaVu Sans", 11);
    ver.setPixelSize(15);
    g.setFont(ver);
    g.setPen(QColor(200, 210, 220));
    g.drawText(QRectF(0, H - 40, W - 20, 30), Qt::AlignRight | Qt::AlignVCenter, "Verze 1.41");
    drawBall(g, QPointF(W / 2.0, 80), 26);
    return img;
}

// Builds twelve frames that loop without a jump, because both the ball's position and its turning
// come back to the start after the twelfth step.
std::vector<QImage> animatedLogo() {
    std::vector<QImage> frames;
    const int W = 150, H = 64;
    for (int i = 0; i < 12; ++i) {
        QImage img(W, H, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter g(&img);
        g.setRenderHint(QPainter::Antialiasing);
        // The ball rolls along under the name.
        const double x = 22 + (W - 44) * (0.5 - 0.5 * std::cos(i * 2 * M_PI / 12));
        // The cosine moves the ball from x = 22 in frame 0 to 128 in frame 6 and back, slowing at
        // both ends. Translating first makes the ball turn about its own centre.
        g.translate(x, 44);
        g.rotate(i * 30);
        drawBall(g, QPointF(0, 0), 12);
        // Without this reset the name would move and turn with the ball.
        g.resetTransform();
        QFont f("DejaVu Serif", 20, QFont::Bold);
        f.setPixelSize(26);
        g.setFont(f);
        g.setPen(QColor(0, 0, 0, 160));
        g.drawText(QRectF(2, 2, W, 30), Qt::AlignHCenter | Qt::AlignTop, "Dravelin");
        // Brightness peaks in the middle of the loop: 207 in frame 0, 255 in frame 6 and 215 in
        // frame 11.
        g.setPen(QColor::fromHsv(45, 180, 255 - std::abs(6 - i) * 8));
        g.drawText(QRectF(0, 0, W, 30), Qt::AlignHCenter | Qt::AlignTop, "Dravelin");
        frames.push_back(img);
    }
    return frames;
}

} // namespace

// Returns one set of initials per club in the league's own order, which drawAllPictures relies on
// when it pairs them by index. They are unique within the league only, and earlier clubs get first
// choice, so reordering a league can change its badges.
std::vector<QString> crestInitials(const std::vector<ClubSource>& league) {
    std::vector<QString> out;
    std::set<QString> taken;
    for (const ClubSource& c : league) {
        // The club's prefix initials and its town's first letter ("SK Slavia"
        // gives "SS"); when a club before it in the league has those, more of
        // the town's letters ("SSI" for "SK Sigma"), then the short name, and
        // last a number.
        QStringList words;
        // Words that do not begin with a letter are dropped, so a leading "1." does not count
        // towards the initials.
        for (const QString& w : QString::fromStdString(c.name).split(' ', Qt::SkipEmptyParts))
            if (w[0].isLetter())
                words << w;
        QStringList candidates;
        QString base;
        for (const QString& w : words)
            base += w[0].toUpper();
        base = base.left(3);
        // A name of one word gives a single letter here, which is too short, so its candidates
        // start with the next step.
        if (base.size() >= 2)
            candidates << base;
        if (!words.isEmpty()) {
            QString prefix;
            for (qsizetype i = 0; i + 1 < words.size() && prefix.size() < 2; ++i)
                prefix += words[i][0].toUpper();
            const QString town = words.back().toUpper();
            // Lengthens the town part while the whole stays within four characters. "SK Sigma" has
            // the prefix S and gives SSI, then SSIG; a single word such as "Sparta" has no prefix
            // and gives SP, SPA, SPAR.
            for (qsizetype k = 2; k <= town.size() && prefix.size() + k <= 4; ++k) {
                QString t;
                for (const QChar ch : town.left(k))
                    if (ch.isLetter())
                        t += ch;
                candidates << prefix + t;
            }
        }
        const QString shortName = QString::fromStdString(c.shortName).toUpper().remove(' ');
        // A short name with fewer letters than asked for yields a shorter or repeated entry; the
        // search below skips those under two characters.
        candidates << shortName.left(2) << shortName.left(3) << shortName.left(4);
        QString chosen;
        for (const QString& cand : candidates)
            if (cand.size() >= 2 && !taken.contains(cand)) {
                chosen = cand;
                break;
            }
        const QString stem = candidates.isEmpty() ? QString("FC") : candidates.front().left(2);
        // Reached with nothing chosen when all candidates are taken or too short. It counts up
        // from 2, as in SS2, SS3, and must end because the taken set is finite.
        for (int n = 2; chosen.isEmpty(); ++n)
            if (!taken.contains(stem + QString::number(n)))
                chosen = stem + QString::number(n);
        taken.insert(chosen);
        out.push_back(chosen);
    }
    return out;
}

// Scales all shapes from the size and leaves out detail that would blur when small: stripes and
// circle need 32 pixels, the letter 24.
QImage iconImage(int size) {
    // The game's icon: a crest on a floodlit pitch with a ball at its foot.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QRectF tile(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    QPainterPath rounded;
    rounded.addRoundedRect(tile, s * 0.18, s * 0.18);
    g.setClipPath(rounded);
    QLinearGradient grass(tile.topLeft(), tile.bottomLeft());
    grass.setColorAt(0, QColor(40, 150, 60));
    grass.setColorAt(1, QColor(16, 90, 34));
    g.fillRect(tile, grass);
    if (size >= 32) {
        g.setBrush(QColor(255, 255, 255, 22));
        g.setPen(Qt::NoPen);
        for (int i = 0; i < 6; i += 2)
            g.drawRect(QRectF(tile.left(), tile.top() + i * tile.height() / 6, tile.width(),
                              tile.height() / 6));
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(255, 255, 255, 120), std::max(1.0, s / 64)));
        // The circle's centre lies on the tile's lower edge, so the clip leaves only its upper
        // half.
        g.drawEllipse(QPointF(s / 2, s * 0.96), s * 0.3, s * 0.3);
    }
    g.setClipping(false);
    const QRectF crest(s * 0.24, s * 0.14, s * 0.52, s * 0.64);
    const QPainterPath shield = shieldPath(crest);
    g.setClipPath(shield);
    g.fillRect(crest, QColor(200, 30, 40));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(245, 245, 245));
    // Paints the right half over the red field, relying on the clip to follow the shield's curve.
    g.drawRect(
        QRectF(crest.left() + crest.width() / 2, crest.top(), crest.width() / 2, crest.height()));
    g.setClipping(false);
    g.setBrush(Qt::NoBrush);
    // The border is at least one pixel wide: at size 16, s / 28 would be about 0.57.
    g.setPen(QPen(QColor(212, 175, 55), std::max(1.0, s / 28)));
    g.drawPath(shield);
    if (size >= 24) {
        QFont f("DejaVu Serif", 10, QFont::Bold);
        // At size 24 the 30% rule gives 7 pixels, so the minimum of 8 applies.
        f.setPixelSize(std::max(8, static_cast<int>(s * 0.3)));
        g.setFont(f);
        const QRectF letter(crest.left(), crest.top() + crest.height() * 0.05, crest.width(),
                            crest.height() * 0.6);
        g.setPen(QColor(20, 25, 40));
        g.drawText(letter.translated(s / 128, s / 128), Qt::AlignCenter, "D");
        g.setPen(QColor(245, 215, 110));
        g.drawText(letter, Qt::AlignCenter, "D");
    }
    drawBall(g, QPointF(s * 0.5, s * 0.79), s * 0.12);
    return img;
}

// Creates the folder with any missing parents; an existing one is no error. Files of the same name
// are overwritten, and the first failed write throws and stops the rest.
void writeIcons(const fs::path& dir) {
    fs::create_directories(dir);
    for (int size : kIconSizes)
        save(iconImage(size), dir / ("dravelin-" + std::to_string(size) + ".png"), "PNG");
}

// Writes the clubs folder first, which also creates dataDir if needed, and then the pictures that
// lie directly in dataDir.
void drawAllPictures(const WorldSources& src, const fs::path& dataDir) {
    const fs::path clubs = dataDir / "clubs";
    fs::create_directories(clubs);
    // The set removes duplicates, so a stadium picture shared by several clubs is drawn once. The
    // three "novy" pictures are always made, even if no club names them.
    std::set<std::string> stems{"novy1", "novy2", "novy3"};
    for (const auto& league : src.leagues) {
        const std::vector<QString> initials = crestInitials(league);
        for (std::size_t i = 0; i < league.size(); ++i) {
            const ClubSource& c = league[i];
            // The crest number is the file name, so two clubs with the same number would share the
            // later picture. Number 0 is taken by the empty crest, written after the loop.
            writeGif(qs(clubs / (std::to_string(c.crest) + ".gif")), crestImage(c, initials[i]));
            stems.insert(c.stadiumPicture);
        }
    }
    writeGif(qs(clubs / "0.gif"), emptyCrest());
    for (const char* logo : {"lm", "cmfs", "uefa"})
        writeGif(qs(clubs / (std::string(logo) + ".gif")), competitionLogo(logo));
    int variant = 0;
    // Variants are numbered in the set's sorted order. Adding or removing a stadium name therefore
    // shifts the look of all that sort after it.
    for (const std::string& stem : stems) {
        // True only when the name begins with "novy"; the same letters further on do not count.
        const bool modern = stem.rfind("novy", 0) == 0;
        save(stadiumImage(variant++, modern), clubs / (stem + ".jpg"), "JPG", 88);
    }
    save(arrow(QColor(235, 235, 235)), dataDir / "sipka.bmp", "BMP");
    save(arrow(QColor(0, 255, 0)), dataDir / "sipka2.bmp", "BMP");
    writeGif(qs(dataDir / "_hrat.gif"), button("HRÁT", QColor(30, 140, 50)));
    writeGif(qs(dataDir / "_ok.gif"), button("OK", QColor(40, 90, 170)));
    writeGif(qs(dataDir / "_zrusit.gif"), button("ZRUŠIT", QColor(170, 50, 40)));
    writeGif(qs(dataDir / "dalsi.gif"), playControl());
    writeGif(qs(dataDir / "menu.gif"), menuControl());
    save(welcome(), dataDir / "uvod.jpg", "JPG", 92);
    // A delay of 8 hundredths of a second over twelve frames makes one loop last 0.96 seconds.
    writeAnimatedGif(qs(dataDir / "logo.gif"), animatedLogo(), 8);
    save(background(false), dataDir / "pozadi.jpg", "JPG", 85);
    save(background(true), dataDir / "zapas.jpg", "JPG", 85);
    save(pitch(), dataDir / "hriste.jpg", "JPG", 90);
}

} // namespace worldgen
