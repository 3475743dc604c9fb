// The main screen as a window cannot be made so small that its texts run
// into each other: at its least size every text and control has its own place.
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QStyle>

namespace dravelin::screens {
namespace {

TEST(WindowSize, AtItsLeastSizeNothingOverlaps) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 4, 11);
    TForm1 main(fx.program, testing::kWindowSeed);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    main.resize(200, 150);
    QApplication::processEvents();
    // 800 × 600, or the window F11 gives on this screen of 800 × 600.
    EXPECT_GE(main.width(), 780);
    EXPECT_GE(main.height(), 560);
    EXPECT_EQ(main.size(), main.minimumSize());
    main.resize(main.minimumSize());
    QApplication::processEvents();
    // What each shows: a label's text where its alignment puts it, the
    // whole of any other control.
    QList<QPair<QString, QRect>> shown;
    for (QWidget* w : main.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The screen reader's one-pixel announcement draws nothing.
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName() == "popup" ||
            w->width() <= 1 || w->height() <= 1)
            continue;
        QRect r = w->geometry();
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap())
            r = QStyle::alignedRect(Qt::LeftToRight, l->alignment(),
                                    l->fontMetrics().size(0, l->text()), l->contentsRect())
                    .translated(l->pos());
        shown.append({w->objectName(), r});
    }
    ASSERT_GE(shown.size(), 15);
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(main.rect().contains(shown[i].second)) << shown[i].first.toStdString();
        for (int j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                << shown[i].first.toStdString() << " and " << shown[j].first.toStdString();
    }
}

} // namespace
} // namespace dravelin::screens
