// The dialogs on a screen of 1920 × 1080, where they scale with the main
// screen: the table headers of "Soupiska" and "Historie" grow with their
// rows, and the lists of "Obchod" scroll with the game's gold on green.
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/hist_u.h"
#include "screens/lcd.h"
#include "screens/squad_u.h"
#include "screens/trade_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"
#include "support/settingsfolder.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>

#include <fstream>
#include <unistd.h>

namespace dravelin::screens {
namespace {

using testing::whenOpen;

// The height in pixels of what is drawn in `colour`-like pixels (text or a
// handle) within `area` of the picture.
int paintedHeight(const QImage& image, const QRect& area, bool (*like)(QColor)) {
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            if (like(image.pixelColor(x, y))) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The gold of texts and handles; the darker gold of frames is not counted.
bool gold(QColor c) {
    return c.red() > 235 && c.green() > 195 && c.blue() < 130;
}
bool handleGold(QColor c) {
    return c.red() > 190 && c.green() > 150 && c.blue() < 120;
}

class ScaledDialogs : public testing::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        main->resize(1920, 1080);
        fx.newGame(0, 1, 4, 11);
        ASSERT_TRUE(main->loadChosenSlot());
    }
    // The header's text is as tall as a capital of the scaled header font.
    static void expectScaledHeader(QTableWidget* grid, double designSize) {
        ASSERT_GT(dialogScale(), 1.5) << "the screen of 1920 × 1080";
        QHeaderView* header = grid->horizontalHeader();
        const QImage picture = header->grab().toImage();
        const QRect firstSection(header->sectionViewportPosition(0), 0, header->sectionSize(0),
                                 header->height());
        const int capital = QFontMetrics(scaledFont(designSize, true)).capHeight();
        const int drawn = paintedHeight(picture, firstSection, gold);
        EXPECT_GE(drawn, capital - 1) << "a header drawn at the unscaled size";
        EXPECT_LE(drawn, QFontMetrics(scaledFont(designSize, true)).height());
    }
};

TEST_F(ScaledDialogs, SquadAndHistoryHeadersScaleWithTheirRows) {
    whenOpen<Tsquad>([](Tsquad* w) {
        expectScaledHeader(w->findChild<QTableWidget*>("grid"), 10);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(main->menuEntry(1), Qt::LeftButton);
    EXPECT_FALSE(main->squadView()->isVisible());
    whenOpen<Thistform>([](Thistform* w) {
        expectScaledHeader(w->findChild<QTableWidget*>("grid"), 10);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(main->menuEntry(5), Qt::LeftButton);
    EXPECT_FALSE(main->history()->isVisible());
}

TEST_F(ScaledDialogs, TheTransferListsScrollInGoldOnGreen) {
    int barWidth = 0;
    bool themed = false;
    whenOpen<Ttradeform>([&](Ttradeform* w) {
        QScrollBar* bar = w->theirList()->verticalScrollBar();
        const QImage picture = bar->grab().toImage();
        themed = paintedHeight(picture, picture.rect(), handleGold) > 0;
        barWidth = bar->sizeHint().width();
        QTest::mouseClick(w->button("okButton"), Qt::LeftButton);
    });
    QTest::mouseClick(main->menuEntry(2), Qt::LeftButton);
    QListWidget* popup = main->popup();
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                      popup->visualItemRect(popup->item(1)).center());
    EXPECT_TRUE(themed) << "a gold handle, not the grey of the platform";
    EXPECT_GE(barWidth, static_cast<int>(12 * dialogScale()) - 1) << "scaled as the dialog";
}

} // namespace
} // namespace dravelin::screens

// The offscreen screen is 1920 × 1080, so that the windows scale to it.
int main(int argc, char** argv) {
    const std::string config = "/tmp/dravelin-scaled-screen-" + std::to_string(getpid()) + ".json";
    std::ofstream(config) << R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 1920,)"
                          << R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                          << R"( "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    QApplication app(argc, argv);
    std::remove(config.c_str());
    ::testing::InitGoogleTest(&argc, argv);
    dravelin::testing::OwnSettingsFolder::install();
    return RUN_ALL_TESTS();
}
