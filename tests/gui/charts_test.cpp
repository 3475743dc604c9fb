// The charts and last season's squad, opened from the main screen through
// the real windows: "Vývoj konta" in "Finance", "Graf kariéry" in "Historie"
// and the season switch of "Soupiska".
#include "core/money.h"
#include "screens/Unit1.h"
#include "screens/charts.h"
#include "screens/common.h"
#include "screens/fin_u.h"
#include "screens/hist_u.h"
#include "screens/lcd.h"
#include "screens/squad_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dravelin::screens {
namespace {

// The series of a chart by its legend name.
template <class S> S* seriesNamed(QChart* chart, const QString& name) {
    for (QAbstractSeries* s : chart->series())
        if (s->name() == name)
            return qobject_cast<S*>(s);
    return nullptr;
}

QList<QPointF> pointsOf(QChart* chart, const QString& name) {
    // QXYSeries is the base of line and scatter series, so one helper reads the account, the match
    // markers and the promotions. A series that is absent reads as an empty list, the same as one
    // without points.
    QXYSeries* s = seriesNamed<QXYSeries>(chart, name);
    return s ? s->points() : QList<QPointF>{};
}

// Five days are played without windows, and the chart must then tell the same story as the
// session: one point per day and one before the first, a marker for each day on which the
// manager's match count rose, and a table with the same numbers.
TEST(Charts, FinanceShowsTheSeasonsAccountWithTheManagersMatchDays) {
    // The main windows of these tests come and go in one process. Qt would otherwise ask the
    // application to quit when the last of them closes, which would end the event loops later
    // tests need.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 9, 5);
    std::vector<int> matchDays;
    {
        GameRandom rnd(11);
        HeadlessUi ui;
        ui.keepBoards = false;
        Session s(fx.program, rnd, ui);
        s.loadSlot(0);
        for (int d = 0; d < 5; ++d) {
            // The counter is compared around each day, so `d` is the day number before it was
            // played. A match in the third pass is noted as 2 and is expected at x = 2 on the
            // chart.
            const long before = s.game().managerMatches;
            s.playDay();
            if (s.game().managerMatches != before)
                matchDays.push_back(d);
        }
    }
    // Without a match day the marker checks below would compare nothing and pass.
    ASSERT_FALSE(matchDays.empty());
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    const std::int64_t money = main.session().game().managerClub().money;

    QList<QPointF> account, matches;
    QString title, note;
    QSize size;
    // The same numbers as a table, by the key of "Tabulka".
    std::vector<QStringList> table;
    bool tableShown = false;
    // Each handler arms the next window's before it clicks. The click on the menu entry returns
    // after the chart and then the finance window have been closed, so the locals are filled by
    // the time they are checked.
    testing::whenOpen<Tfinform>([&](Tfinform* f) {
        testing::whenOpen<Tchartform>([&](Tchartform* c) {
            title = c->chart()->title();
            account = pointsOf(c->chart(), "Konto");
            matches = pointsOf(c->chart(), "Zápas manažerova klubu");
            note = c->note()->text();
            size = c->frameGeometry().size();
            EXPECT_TRUE(QTest::qWaitForWindowActive(c));
            QTest::keyClick(c, Qt::Key_T, Qt::AltModifier);
            // A mnemonic presses its button as an animated click, a moment later.
            tableShown = QTest::qWaitFor([c] { return c->showsTable(); }) &&
                         c->table()->isVisible() && c->table()->hasFocus();
            for (int r = 0; r < c->table()->rowCount(); ++r) {
                QStringList row;
                for (int col = 0; col < c->table()->columnCount(); ++col)
                    row << c->table()->item(r, col)->text();
                table.push_back(row);
            }
            QTest::mouseClick(c->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(f->balanceButton(), Qt::LeftButton);
        QTest::mouseClick(f->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(0), Qt::LeftButton);

    EXPECT_EQ(title, "Vývoj konta v sezóně");
    ASSERT_EQ(account.size(), 6);
    for (int d = 0; d < account.size(); ++d)
        EXPECT_EQ(account[d].x(), d);
    // The chart is in millions: 12 500 000 is drawn as 12.5. The last point has to be the balance
    // the club holds now.
    EXPECT_DOUBLE_EQ(account.back().y(), static_cast<double>(money) / 1e6);
    ASSERT_EQ(matches.size(), static_cast<qsizetype>(matchDays.size()));
    for (std::size_t i = 0; i < matchDays.size(); ++i) {
        EXPECT_EQ(matches[static_cast<qsizetype>(i)].x(), matchDays[i]);
        EXPECT_EQ(matches[static_cast<qsizetype>(i)].y(), account[matchDays[i]].y());
    }
    EXPECT_TRUE(note.startsWith("Den 5: ")) << note.toStdString();
    EXPECT_TRUE(tableShown);
    ASSERT_EQ(table.size(), 6u);
    for (int d = 0; d < 6; ++d) {
        const bool match = std::find(matchDays.begin(), matchDays.end(), d) != matchDays.end();
        // The expected amount goes back from millions to whole units. llround() takes off the
        // error of the floating-point division, so the text comes from the exact number, not from
        // one a unit too low.
        EXPECT_EQ(table[static_cast<std::size_t>(d)],
                  (QStringList{QString::number(d),
                               qs(zobrazKc(std::llround(account[d].y() * 1e6))).trimmed(),
                               match ? QString("zápas") : QString()}));
    }
    EXPECT_LE(size.width(), 800);
    EXPECT_LE(size.height(), 600);
    testing::expectEveryWindowAnswered();
}

// A game with finished seasons: promoted as 2nd of the second league, then
// 5th of the first; the manager's first outfield player scored 14 league
// goals in the last one.
struct Career {
    testing::ProgramFixture fx;
    // Holds the player of the last pass, since the constructor overwrites it each time; his
    // surname is still in cp1250.
    TPlayer scorer;
    Career() {
        fx.newGame(0, 2, 6, 8);
        GameRandom rnd(3);
        HeadlessUi ui;
        ui.keepBoards = false;
        const fs::path dir = fx.program.slotDir(0);
        // Each season's end is set up on the disk with no game holding the
        // slot, then played by a game that loads it.
        for (const int place : {2, 5}) {
            // The state says where the club now is. The first pass ends second in the second
            // league and its day brings the promotion, so the second pass edits the squad file of
            // the first league.
            const TGameState st = testing::moveToSeasonEnd(fx.program, 0, place);
            const TClub club = readClub(dir, st.league, st.clubIndex);
            std::vector<TPlayer> squad = readSquad(dir, st.league, st.clubIndex, club.playerCount);
            // Positions are stored in cp1250, where \xe1 is á and \xf8 is ř, so the goalkeeper has
            // to be compared in those bytes. The squad must hold at least one player of another
            // position, as the result is dereferenced at once.
            TPlayer& p = *std::find_if(squad.begin(), squad.end(), [](const TPlayer& q) {
                return q.position.str() != "brank\xe1\xf8";
            });
            p.leagueGoals = 14;
            scorer = p;
            // The goals must be in the file before the session below loads the slot: playing the
            // day ends the season, and this squad becomes the record of last season.
            writeSquad(dir, st.league, st.clubIndex, squad);
            Session s(fx.program, rnd, ui);
            s.loadSlot(0);
            s.playDay();
        }
    }
};

TEST(Charts, HistoryShowsThePlacesInBothLeaguesWithThePromotionAndThePoints) {
    QApplication::setQuitOnLastWindowClosed(false);
    Career career;
    TForm1 main(career.fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());

    QList<QPointF> places, points, up, down;
    QStringList seasons, bands;
    QSize size;
    testing::whenOpen<Thistform>([&](Thistform* h) {
        testing::whenOpen<Tchartform>([&](Tchartform* c) {
            places = pointsOf(c->chart(), "Umístění");
            points = pointsOf(c->chart(), "Body");
            up = pointsOf(c->chart(), "Postup");
            down = pointsOf(c->chart(), "Sestup");
            for (QAbstractSeries* s : c->chart()->series())
                if (s->type() == QAbstractSeries::SeriesTypeArea)
                    bands << s->name();
            const auto axes = c->chart()->axes(Qt::Horizontal);
            if (auto* x = qobject_cast<QCategoryAxis*>(axes.value(0)))
                seasons = x->categoriesLabels();
            size = c->frameGeometry().size();
            QTest::mouseClick(c->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(h->careerButton(), Qt::LeftButton);
        QTest::mouseClick(h->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(5), Qt::LeftButton);

    EXPECT_EQ(seasons, QStringList({"2000/2001", "2001/2002"}));
    EXPECT_EQ(bands, QStringList({"1. liga", "2. liga"}));
    // Second of the second league (place 18 over both), then fifth of the first.
    EXPECT_EQ(places, QList<QPointF>({{0, 18}, {1, 5}}));
    // The promotion is marked in the first season played in the higher league, not in the one that
    // earned it: x = 1, on the point of the fifth place.
    EXPECT_EQ(up, QList<QPointF>({{1, 5}}));
    EXPECT_TRUE(down.isEmpty());
    // The points of the final tables: 70 for the first, two fewer a place.
    EXPECT_EQ(points, QList<QPointF>({{0, 68}, {1, 62}}));
    EXPECT_LE(size.width(), 800);
    EXPECT_LE(size.height(), 600);
    testing::expectEveryWindowAnswered();
}

TEST(Charts, SquadSwitchesToLastSeasonAndSortsItInTheViewOnly) {
    QApplication::setQuitOnLastWindowClosed(false);
    Career career;
    const fs::path dir = career.fx.program.slotDir(0);
    // Taken before the main window opens, so the comparison at the end covers the loading of the
    // game as well as the sorting.
    const auto lastBefore = testing::bytesOf(dir / kLastSeasonFileName);
    TForm1 main(career.fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    const Game& g = main.session().game();
    const auto squadBefore = testing::bytesOf(playerFile(dir, g.state.league));
    const QString scorer = qs(cp1250ToUtf8(career.scorer.surname.str()));

    QString title, thisTitle, firstSurname, firstGoals, currentGoals;
    int rows = 0;
    testing::whenOpen<Tsquad>([&](Tsquad* v) {
        QTableWidget* grid = v->grid();
        thisTitle = v->findChild<QLabel*>("heading")->text();
        testing::click(v->lastSeasonSwitch());
        title = v->findChild<QLabel*>("heading")->text();
        rows = grid->rowCount();
        // A click on the heading "Gólů".
        QHeaderView* h = grid->horizontalHeader();
        // Section 8 is the goals column. The point is given in the header viewport's coordinates,
        // five pixels inside the section's left edge and halfway down, so the click lands on this
        // heading wherever the columns begin.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(8) + 5, h->height() / 2));
        firstSurname = grid->item(0, 2)->text();
        firstGoals = grid->item(0, 8)->text();
        testing::click(v->thisSeasonSwitch());
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 2)->text() == scorer)
                currentGoals = grid->item(r, 8)->text();
        QTest::mouseClick(v->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(1), Qt::LeftButton);

    EXPECT_EQ(title, thisTitle + " – minulá sezóna");
    EXPECT_EQ(rows, static_cast<int>(readLastSeason(dir / kLastSeasonFileName).size()));
    EXPECT_EQ(firstSurname, scorer);
    EXPECT_EQ(firstGoals, "14/0");
    EXPECT_EQ(currentGoals, "0/0") << "this season starts from nothing";
    EXPECT_EQ(testing::bytesOf(dir / kLastSeasonFileName), lastBefore);
    EXPECT_EQ(testing::bytesOf(playerFile(dir, g.state.league)), squadBefore)
        << "sorting last season writes nothing";
    testing::expectEveryWindowAnswered();
}

// Covers the windows before anything has been recorded: the account has its starting point alone,
// the career and last season have a note in place of data, and the empty squad table keeps its
// size.
TEST(Charts, NewGameShowsOneDayNoCareerAndNoLastSeason) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 3, 4);
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());

    QList<QPointF> account, places;
    QString careerNote, squadNote;
    bool noteShown = false;
    testing::whenOpen<Tfinform>([&](Tfinform* f) {
        testing::whenOpen<Tchartform>([&](Tchartform* c) {
            account = pointsOf(c->chart(), "Konto");
            QTest::mouseClick(c->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(f->balanceButton(), Qt::LeftButton);
        QTest::mouseClick(f->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(0), Qt::LeftButton);
    testing::whenOpen<Thistform>([&](Thistform* h) {
        testing::whenOpen<Tchartform>([&](Tchartform* c) {
            places = pointsOf(c->chart(), "Umístění");
            careerNote = c->note()->text();
            QTest::mouseClick(c->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(h->careerButton(), Qt::LeftButton);
        QTest::mouseClick(h->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(5), Qt::LeftButton);
    QSize thisSeason, lastSeason, thisGrid, lastGrid;
    testing::whenOpen<Tsquad>([&](Tsquad* v) {
        thisSeason = v->frameGeometry().size();
        thisGrid = v->grid()->size();
        testing::click(v->lastSeasonSwitch());
        // The switch may leave a layout pending; the events are run first so that the sizes read
        // next are the ones the player would see.
        QApplication::processEvents();
        lastSeason = v->frameGeometry().size();
        lastGrid = v->grid()->size();
        squadNote = v->note()->text();
        noteShown = v->note()->isVisible() && v->grid()->rowCount() == 0;
        QTest::mouseClick(v->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(1), Qt::LeftButton);

    ASSERT_EQ(account.size(), 1) << "a season that has just started shows its first point";
    EXPECT_EQ(account[0].x(), 0);
    EXPECT_TRUE(places.isEmpty());
    EXPECT_EQ(careerNote, "Žádná sezóna ještě neskončila.");
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(squadNote, "Minulá sezóna není zaznamenána.");
    // An empty last season keeps the window and its table, not a strip.
    EXPECT_EQ(lastGrid, thisGrid);
    EXPECT_EQ(lastSeason, thisSeason);
    testing::expectEveryWindowAnswered();
}

// Pixels of a colour near `colour` in a square of radius r around p.
int pixelsNear(const QImage& image, QPoint p, int r, const QColor& colour) {
    // A pixel counts when its red, green and blue differences add up to less than 60. Against
    // #ffd84a, which is 255, 216, 74, the pixel 240, 200, 60 differs by 15 + 16 + 14 = 45 and
    // counts; 230, 190, 50 differs by 75 and does not.
    int n = 0;
    for (int y = p.y() - r; y <= p.y() + r; ++y)
        for (int x = p.x() - r; x <= p.x() + r; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                ++n;
        }
    return n;
}

// The career chart of a game, drawn in its window from "Historie".
struct CareerSeen {
    // Places and rectangles in this struct are in the coordinates of this picture, so a test can
    // look up pixels at them directly.
    QImage picture;
    QRectF plot;
    QPointF firstPlace; // where the first season's place is drawn
    QStringList emptyTexts;
    QRect emptyTextRect;
    QString note;
    // Starts from a value the test does not expect, like the pen below: a legend that was not read
    // then fails the checks.
    QLegend::MarkerShape legendShape = QLegend::MarkerShapeDefault;
    Qt::PenStyle pointsLegendPen = Qt::NoPen;
    QList<QColor> bandLegendColours;
};

CareerSeen careerOf(const testing::ProgramFixture& fx) {
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    EXPECT_TRUE(main.loadChosenSlot());
    CareerSeen seen;
    testing::whenOpen<Thistform>([&](Thistform* h) {
        testing::whenOpen<Tchartform>([&](Tchartform* c) {
            QChart* chart = c->chart();
            // The chart's layout is settled first; the plot area and the positions read below have
            // to match the picture grabbed next.
            QApplication::processEvents();
            // The whole window, its background included, as the player sees it.
            seen.picture = c->grab().toImage();
            QWidget* port = c->view()->viewport();
            // Goes from the scene to the view's viewport and from there to the window, because the
            // picture was grabbed from the window and includes what lies around the view.
            const auto inWindow = [&](const QPointF& scene) {
                return QPointF(port->mapTo(c, c->view()->mapFromScene(scene)));
            };
            seen.plot = QRectF(inWindow(chart->mapToScene(chart->plotArea().topLeft())),
                               inWindow(chart->mapToScene(chart->plotArea().bottomRight())));
            if (auto* place = seriesNamed<QLineSeries>(chart, "Umístění");
                place != nullptr && !place->points().isEmpty())
                seen.firstPlace = inWindow(
                    chart->mapToScene(chart->mapToPosition(place->points().front(), place)));
            // Texts are kept when they are visible and their middle lies in the plot, which leaves
            // out a title or labels drawn around it.
            for (QGraphicsItem* item : chart->childItems())
                if (auto* t = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
                    t != nullptr && t->isVisible() &&
                    seen.plot.contains(inWindow(t->sceneBoundingRect().center()))) {
                    seen.emptyTexts << t->text();
                    seen.emptyTextRect = QRectF(inWindow(t->sceneBoundingRect().topLeft()),
                                                inWindow(t->sceneBoundingRect().bottomRight()))
                                             .toRect();
                }
            seen.note = c->note()->text();
            seen.legendShape = chart->legend()->markerShape();
            for (QLegendMarker* m : chart->legend()->markers()) {
                if (m->label() == "Body")
                    seen.pointsLegendPen = m->pen().style();
                if (m->label().endsWith("liga"))
                    seen.bandLegendColours << m->pen().color();
            }
            QTest::mouseClick(c->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(h->careerButton(), Qt::LeftButton);
        QTest::mouseClick(h->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(5), Qt::LeftButton);
    testing::expectEveryWindowAnswered();
    return seen;
}

TEST(Charts, CareerWithoutASeasonShowsItsAxesAndSaysSo) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 3, 4);
    const CareerSeen seen = careerOf(fx);
    // Lightness runs from 0 to 255. The bands are dark green, so a pixel above 110 is taken for
    // part of a text or a line. Points off the picture count as dark.
    const auto light = [&](int x, int y) {
        return seen.picture.rect().contains(x, y) &&
               seen.picture.pixelColor(x, y).lightness() > 110;
    };
    EXPECT_EQ(seen.emptyTexts, QStringList{"Zatím žádná odehraná sezóna"});
    // The text is drawn over the bands, not hidden under them.
    int letters = 0;
    // If no text was found the rectangle is empty: its bottom is above its top, nothing is
    // counted, and 0 > 0 fails the check. With a text 200 pixels wide, more than 400 light pixels
    // are needed, two a column on average.
    for (int y = seen.emptyTextRect.top(); y <= seen.emptyTextRect.bottom(); ++y)
        for (int x = seen.emptyTextRect.left(); x <= seen.emptyTextRect.right(); ++x)
            letters += light(x, y) ? 1 : 0;
    EXPECT_GT(letters, seen.emptyTextRect.width() * 2) << "the text shows";
    // The x axis is drawn along the bottom of the plot: a light line there
    // (the bands alone are dark green).
    const int bottom = qRound(seen.plot.bottom());
    // Five rows are searched in each column, since rounding can move the line by a pixel or so.
    // The break counts a column once, so the sum can be compared with the plot's width: for 500
    // columns more than 450 must be light.
    int axis = 0;
    for (int x = qRound(seen.plot.left()); x < qRound(seen.plot.right()); ++x)
        for (int y = bottom - 2; y <= bottom + 2; ++y)
            if (light(x, y)) {
                ++axis;
                break;
            }
    EXPECT_GT(axis, seen.plot.width() * 0.9) << "the season axis along the plot's bottom";
}

// A single season gives a line of one point, which draws no stroke, so the marker has to show the
// place by itself.
TEST(Charts, CareerOfOneSeasonShowsItsPointAndALegendAsDrawn) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 6, 8);
    (void)testing::moveToSeasonEnd(fx.program, 0, 3);
    {
        GameRandom rnd(3);
        HeadlessUi ui;
        ui.keepBoards = false;
        // The session ends with this block, before careerOf() opens the same slot in a window.
        Session s(fx.program, rnd, ui);
        s.loadSlot(0);
        s.playDay();
    }
    const CareerSeen seen = careerOf(fx);
    EXPECT_TRUE(seen.emptyTexts.isEmpty());
    ASSERT_FALSE(seen.firstPlace.isNull());
    // A point one can see: a gold marker, not a dot of the line's width.
    EXPECT_GE(pixelsNear(seen.picture, seen.firstPlace.toPoint(), 6, QColor("#ffd84a")), 40);
    // The legend draws each entry as its series: the points as a dashed
    // line, as the line under the chart says.
    EXPECT_EQ(seen.legendShape, QLegend::MarkerShapeFromSeries);
    EXPECT_EQ(seen.pointsLegendPen, Qt::DashLine);
    EXPECT_TRUE(seen.note.contains("čárkovaná")) << seen.note.toStdString();
    // Both leagues' boxes stand out of the window's dark green.
    ASSERT_EQ(seen.bandLegendColours.size(), 2);
    // #174d31 has the lightness (77 + 23) / 2 = 50, half the sum of its largest and smallest
    // channel, so each box must be lighter than 110.
    for (const QColor& c : seen.bandLegendColours)
        EXPECT_GT(c.lightness(), QColor("#174d31").lightness() + 60) << c.name().toStdString();
}

// Enter after a chart window closes: the keyboard is back on the button
// that opened the chart, and Enter closes the window under it instead of
// opening the chart again.
TEST(Charts, EnterAfterAChartClosesDoesNotOpenItAgain) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 3, 4);
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    const struct {
        int entry;
        const char *window, *button;
    } cases[] = {{0, "finform", "balance"}, {5, "histform", "career"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        int charts = 0;
        bool onButton = false, stillOpen = true;
        testing::whenModal(c.window, [&](QWidget* w) {
            auto* button = w->findChild<QPushButton*>(c.button);
            button->setFocus();
            testing::whenOpen<Tchartform>([&](Tchartform* chart) {
                ++charts;
                testing::press(chart, Qt::Key_Return);
            });
            // Space on the focused button opens the chart, whose handler closes it with Return. By
            // the next line the chart is gone, and the focus shows where the keyboard came back
            // to.
            testing::press(w, Qt::Key_Space);
            onButton = w->focusWidget() == button;
            // Armed just before the second Return and in force to the end of the handler, so a
            // chart opened late by the events run below is caught too.
            testing::MustNotOpen again("chartform");
            testing::press(w, Qt::Key_Return);
            QApplication::processEvents();
            stillOpen = w->isVisible();
            // A window that stayed open would hold the click on the menu entry for good; it is
            // closed by hand so that the checks below can report the failure.
            if (stillOpen)
                static_cast<QDialog*>(w)->reject();
        });
        QTest::mouseClick(main.menuEntry(c.entry), Qt::LeftButton);
        EXPECT_EQ(charts, 1);
        EXPECT_TRUE(onButton) << "the keyboard came back to the button";
        EXPECT_FALSE(stillOpen) << "Enter closed the window";
    }
    testing::expectEveryWindowAnswered();
}

} // namespace
} // namespace dravelin::screens
