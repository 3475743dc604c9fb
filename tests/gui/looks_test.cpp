// The player's look in "Nastavení": the text size and the high-contrast
// theme, set by keys, kept per user, applied to the windows there are and
// to the main screen's layout, with nothing cut at 800 × 600.
#include "screens/info.h"
#include "screens/looks.h"
#include "screens/menu_u.h"
#include "screens/settings.h"
#include "screens/settings_u.h"
#include "support/guitest.h"
#include "support/windowtour.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

#include <map>

namespace dravelin::screens {
namespace {

using testing::press;

class Looks : public testing::MainScreenTest {
protected:
    // Opens "Nastavení" with N, sets the size `steps` entries down (up
    // when negative) and the
    // contrast by its key when `contrast`, and answers with Enter.
    void chooseByKeys(int steps, bool contrast) {
        bool opened = false;
        testing::whenOpen<Tsettingsform>([&](Tsettingsform* s) {
            opened = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(s));
            s->textSizeBox()->setFocus();
            for (int i = 0; i < std::abs(steps); ++i)
                press(s, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
            if (contrast) {
                const bool before = s->contrastBox()->isChecked();
                QTest::keyClick(s, Qt::Key_K, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor(
                    [s, before] { return s->contrastBox()->isChecked() != before; }));
            }
            press(s, Qt::Key_Return);
        });
        QTest::keyClick(main.get(), Qt::Key_N);
        EXPECT_TRUE(opened);
    }
    // The main screen's labels whose text does not fit them or which stand
    // outside the screen.
    QStringList cutLabels() {
        QStringList cut;
        for (QLabel* l : main->findChildren<QLabel*>()) {
            // The announcement line draws nothing: a screen reader reads it.
            if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() ||
                l->objectName() == "announcement")
                continue;
            const QFontMetrics m(l->font());
            const QRect need = m.boundingRect(l->text());
            if (need.width() > l->contentsRect().width() ||
                m.height() > l->contentsRect().height() || !main->rect().contains(l->geometry()))
                cut << QString("%1 \"%2\" (%3×%4 in %5×%6 at %7,%8)")
                           .arg(l->objectName(), l->text())
                           .arg(need.width())
                           .arg(m.height())
                           .arg(l->contentsRect().width())
                           .arg(l->contentsRect().height())
                           .arg(l->x())
                           .arg(l->y());
        }
        return cut;
    }
};

TEST_F(Looks, TheTextSizeIsKeptPerUserAndEveryWindowTakesIt) {
    fx.newGame(0, 1, 4, 11, "Jiří Šťastný", "Kontrast");
    main->menu()->setChosenSlot(0);
    ASSERT_TRUE(main->loadChosenSlot());
    auto* text = main->findChild<QWidget*>("infoform")->findChild<QLabel*>("text");
    auto* money = main->findChild<QLabel*>("money");
    const int boxBefore = text->font().pixelSize(), moneyBefore = money->font().pixelSize();
    EXPECT_TRUE(cutLabels().isEmpty()) << cutLabels().join("; ").toStdString();

    chooseByKeys(2, false); // 100 % → 150 %
    EXPECT_EQ(UserSettings::value("vzhled/velikostPisma", 0).toInt(), 150);
    EXPECT_EQ(textPercent(), 150);
    EXPECT_NEAR(text->font().pixelSize(), boxBefore * 1.5, 1.0) << "a window made before";
    EXPECT_NEAR(money->font().pixelSize(), moneyBefore * 1.5, 1.0) << "the main screen";
    EXPECT_TRUE(cutLabels().isEmpty()) << cutLabels().join("; ").toStdString();
    // The same after a day, with its new caption and figures.
    {
        testing::Autopilot pilot;
        testing::click(main->findChild<QLabel*>("Image9"));
    }
    EXPECT_TRUE(cutLabels().isEmpty()) << cutLabels().join("; ").toStdString();
    // Back to 100 %: the sizes the windows were made with.
    chooseByKeys(-2, false);
    EXPECT_EQ(text->font().pixelSize(), boxBefore);
    EXPECT_EQ(money->font().pixelSize(), moneyBefore);
}

TEST_F(Looks, EscapeInTheSettingsKeepsWhatWasKept) {
    testing::whenOpen<Tsettingsform>([&](Tsettingsform* s) {
        s->textSizeBox()->setCurrentIndex(2);
        s->contrastBox()->setChecked(true);
        press(s, Qt::Key_Escape);
    });
    QTest::keyClick(main.get(), Qt::Key_N);
    EXPECT_EQ(textPercent(), 100);
    EXPECT_FALSE(highContrast());
    EXPECT_FALSE(UserSettings::value("vzhled/velikostPisma", QVariant()).isValid());
}

TEST_F(Looks, HighContrastGivesEveryTextOfTheThemeSevenToOne) {
    fx.newGame(0, 1, 4, 11);
    main->menu()->setChosenSlot(0);
    ASSERT_TRUE(main->loadChosenSlot());
    chooseByKeys(0, true);
    EXPECT_TRUE(highContrast());
    EXPECT_TRUE(UserSettings::value("vzhled/vysokyKontrast", false).toBool());
    // Every colour any window's style names is black or bright: a text and
    // its background, one of each, stand at least 7 : 1 apart.
    static const QRegularExpression colour("#[0-9a-fA-F]{6}\\b");
    QSet<QString> colours;
    for (QWidget* w : QApplication::allWidgets())
        for (auto it = colour.globalMatch(w->styleSheet()); it.hasNext();)
            colours.insert(it.next().captured().toLower());
    ASSERT_GT(colours.size(), 2);
    for (const QString& c : colours) {
        const double toBlack = contrastRatio(QColor(c), Qt::black);
        EXPECT_TRUE(c == "#000000" || toBlack >= 7.0) << c.toStdString() << " " << toBlack;
    }
    EXPECT_FALSE(main->findChild<QLabel*>("money")->styleSheet().contains("#b8d8b8"));
    // And the theme comes back whole.
    chooseByKeys(0, true);
    EXPECT_FALSE(highContrast());
    EXPECT_TRUE(main->findChild<QLabel*>("moneyCaption")->styleSheet().contains("#b8d8b8"));
}

// The cells of the lists and tables of `window` whose text does not stand
// 4.5 : 1 against its background, as the view draws them: the background is
// the colour most of the cell's pixels have, the text the pixel that stands
// out from it most (the core of a glyph; the edges are blended).
QStringList faintCells(QWidget* window) {
    QStringList faint;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(window) || view->model() == nullptr)
            continue;
        const QImage drawn = view->viewport()->grab().toImage();
        const QAbstractItemModel& m = *view->model();
        for (int r = 0; r < m.rowCount(view->rootIndex()); ++r)
            for (int c = 0; c < m.columnCount(view->rootIndex()); ++c) {
                const QModelIndex i = m.index(r, c, view->rootIndex());
                const QRect cell = view->visualRect(i) & drawn.rect();
                if (m.data(i).toString().isEmpty() || cell.width() < 4 || cell.height() < 4)
                    continue;
                QHash<QRgb, int> count;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x)
                        ++count[drawn.pixel(x, y)];
                QRgb ground = 0;
                for (auto it = count.cbegin(); it != count.cend(); ++it)
                    if (it.value() > count.value(ground))
                        ground = it.key();
                double ratio = 1;
                QRgb text = ground;
                for (auto it = count.cbegin(); it != count.cend(); ++it)
                    if (const double q = contrastRatio(QColor(it.key()), QColor(ground));
                        q > ratio) {
                        ratio = q;
                        text = it.key();
                    }
                if (ratio < 4.5)
                    faint << QString("%1 row %2 column %3 \"%4\": %5 on %6 (%7 : 1)")
                                 .arg(view->objectName())
                                 .arg(r)
                                 .arg(c)
                                 .arg(m.data(i).toString().left(30), QColor(text).name(),
                                      QColor(ground).name())
                                 .arg(ratio, 0, 'f', 2);
            }
    }
    return faint;
}

TEST_F(Looks, InHighContrastEveryCellOfEveryWindowStandsFourAndAHalfToOne) {
    fx.newGame(0, 1, 4, 11);
    // The manager's club marked in the tables, a followed player in the finder.
    setLook(100, true);
    std::map<QString, QStringList> faults;
    int views = 0;
    testing::tourEveryWindow(*main, [&](QWidget* w, const QString& name) {
        views += static_cast<int>(w->findChildren<QAbstractItemView*>().size());
        faults[name] = faintCells(w);
    });
    if (HasFatalFailure())
        return;
    EXPECT_GT(views, 5) << "the tour met the lists and tables";
    for (const auto& [name, list] : faults)
        EXPECT_TRUE(list.isEmpty()) << name.toStdString() << ": " << list.join("; ").toStdString();
}

TEST(Contrast, LightColoursBecomeBrightAndDarkOnesBlack) {
    // The theme's colours: gold, white, the captions' pale green, the
    // disabled grey, the name marks; and its greens.
    for (const char* light : {"#ffd84a", "#f4f4f4", "#b8d8b8", "#7a8a7a", "#ff4040", "#40e060"})
        EXPECT_GE(contrastRatio(contrasted(QColor(light)), Qt::black), 7.0) << light;
    for (const char* dark : {"#0b2616", "#174d31", "#2a7048", "#4a5a4a"})
        EXPECT_EQ(contrasted(QColor(dark)), QColor(Qt::black)) << dark;
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
}

} // namespace
} // namespace dravelin::screens
