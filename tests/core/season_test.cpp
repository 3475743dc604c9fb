// The calendar caption, the league day, the end of the day and the tables.
#include "calendar/calendar.h"
#include "calendar/caption.h"
#include "calendar/tables.h"
#include "core/money.h"
#include "day/day.h"
#include "players/salary.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/forced_sale.h"
#include "transfers/scout.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace dravelin {
namespace {

using testing::ProgramFixture;

// GoogleTest builds a new object for each test, so the generator starts from 17 and the recorded
// messages are empty every time. Tests that loop over cases create their own ProgramFixture inside
// the loop.
class SeasonTest : public ::testing::Test {
protected:
    ProgramFixture fx;
    GameRandom rnd{17};
    HeadlessUi ui;

    // A new game of the manager with club `club` of `league`, loaded.
    Game start(int league = 1, int club = 2) {
        // The game is written to slot 0 and loaded from there, so the tests work on files they can
        // read, change and read again.
        fx.newGame(0, league, club, 23);
        return fx.load(0, rnd, ui);
    }
};

TEST(Calendar, DaysHoldTheirEvents) {
    int league = 0, cup = 0, u1 = 0, u2 = 0, m1 = 0, m2 = 0, groups = 0;
    for (int d = 0; d < kSeasonDays; ++d) {
        // The result is used without a null check, so this loop also needs an entry for every day
        // below kSeasonDays.
        switch (calendarDay(d)->kind) {
        case DayKind::League:
            ++league;
            break;
        case DayKind::Cup:
            ++cup;
            break;
        case DayKind::UefaFirstLeg:
            ++u1;
            break;
        case DayKind::UefaSecondLeg:
            ++u2;
            break;
        case DayKind::ChampionsFirstLeg:
            ++m1;
            break;
        case DayKind::ChampionsSecondLeg:
            ++m2;
            break;
        case DayKind::Group:
            ++groups;
            break;
        default:
            break;
        }
    }
    // The counted kinds add up to 30 + 7 + 8 + 7 + 6 + 5 + 12 = 75 days. With the break on day 42
    // and the season end on day 76 that makes the 77 days from 0 to 76.
    EXPECT_EQ(league, 30);
    EXPECT_EQ(cup, 7);
    EXPECT_EQ(u1, 8);
    EXPECT_EQ(u2, 7);
    EXPECT_EQ(m1, 6);
    EXPECT_EQ(m2, 5);
    EXPECT_EQ(groups, 12);
    EXPECT_EQ(calendarDay(42)->kind, DayKind::Break);
    EXPECT_EQ(calendarDay(76)->kind, DayKind::SeasonEnd);
    // Both sides of the range give null rather than the nearest day, which lets a caller tell that
    // there is no event.
    EXPECT_EQ(calendarDay(77), nullptr);
    EXPECT_EQ(calendarDay(-1), nullptr);
    // The league caption takes its number from the second argument, not from the day. The cup
    // caption on day 13 does not show that number at all.
    EXPECT_EQ(dayCaption(19, 7), "7.ligové kolo");
    EXPECT_EQ(dayCaption(75, 30), "30.ligové kolo");
    EXPECT_EQ(dayCaption(13, 5), "odvety předkola poháru UEFA");
    EXPECT_EQ(calendarDay(33)->matchday, 6);
    EXPECT_EQ(calendarDay(37)->groups, 4);
}

TEST_F(SeasonTest, CaptionOnTheEdgeDays) {
    Game g = start(1, 2);
    const TClub mine = g.managerClub();
    const fs::path clubs = fx.program.clubsDir();

    g.state.day = 2; // first cup round: first-league clubs enter later
    NextEvent ev = popisek(g, mine);
    EXPECT_EQ(*ev.caption, "1.kolo poháru ČMFS");
    // Without a match for the manager the competition's logo takes the left picture, and the right
    // picture and the home or away text stay empty.
    EXPECT_FALSE(ev.managerPlays);
    EXPECT_EQ(ev.left, clubs / "cmfs.gif");
    EXPECT_TRUE(ev.right.empty());
    EXPECT_TRUE(ev.homeAway.empty());

    // The winter and summer breaks differ only in their caption; both use the same picture.
    for (int day : {42, 76}) {
        g.state.day = day;
        ev = popisek(g, mine);
        EXPECT_EQ(*ev.caption, day == 42 ? "zimní přestávka" : "letní přestávka");
        EXPECT_EQ(ev.left, clubs / "0.gif");
        EXPECT_TRUE(ev.homeAway.empty());
    }

    g.state.day = 4; // league round 1: the fixture list decides
    ev = popisek(g, mine);
    EXPECT_EQ(*ev.caption, "1.ligové kolo");
    ASSERT_TRUE(ev.managerPlays);
    // The list is indexed from 0, so round 1 is list[0], the round a new game stands at.
    const FixtureList list = readFixtures(g.folder.fixtureFile(1));
    // The loop finds the manager's match on either side. His own crest is on the left when he
    // plays at home and on the right when he is the visitor.
    for (const TFixtureMatch& m : list[0].matches) {
        if (m.home == g.state.clubIndex) {
            EXPECT_EQ(ev.homeAway,
                      "Doma " +
                          cp1250ToUtf8(readClub(g.folder.dir(), 1, m.away).opponentCaption.str()));
            EXPECT_EQ(ev.left, fx.program.crestPicture(mine.crest));
            EXPECT_EQ(ev.right, fx.program.crestPicture(readClub(g.folder.dir(), 1, m.away).crest));
        } else if (m.away == g.state.clubIndex) {
            EXPECT_EQ(ev.homeAway,
                      "Venku " +
                          cp1250ToUtf8(readClub(g.folder.dir(), 1, m.home).opponentCaption.str()));
            EXPECT_EQ(ev.right, fx.program.crestPicture(mine.crest));
        }
    }
    g.state.day = 75;
    // The day alone would not give the right number: the caption reads the round from the state,
    // so both are set.
    g.state.leagueRound = 30;
    EXPECT_EQ(*popisek(g, mine).caption, "30.ligové kolo");
    g.state.day = 80;
    // A day outside the calendar gives an empty optional, which is different from an empty caption
    // text.
    EXPECT_FALSE(popisek(g, mine).caption.has_value()) << "the caption stays as it was";
}

TEST_F(SeasonTest, SecondLegPutsTheFirstLegsVisitorAtHome) {
    Game g = start(1, 2);
    const TClub mine = g.managerClub();
    // European ties use league * 1000 + record, not the * 100 of the domestic cup: 1002 is record
    // 2 of league 1 and 6005 is record 5 of league 6.
    const std::int32_t me = 1000 + g.state.clubIndex;
    // A UEFA tie in which the manager was the first leg's visitor.
    TTwoLegTie& t = g.state.uefaTies[3];
    t.first.home = 6005;
    t.first.away = me;
    t.second.home = me;
    t.second.away = 6005;
    g.state.day = 13;
    const NextEvent ev = popisek(g, mine);
    ASSERT_TRUE(ev.managerPlays);
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with "Doma ".
    EXPECT_EQ(ev.homeAway.rfind("Doma ", 0), 0u);
    EXPECT_EQ(ev.left, fx.program.crestPicture(mine.crest));
    // The same tie on a first-leg day must be read from t.first, where the manager is the visitor.
    g.state.day = 9;
    EXPECT_EQ(popisek(g, mine).homeAway.rfind("Venku ", 0), 0u);
    // Knocked out: later UEFA days show the logo alone.
    g.state.uefaTies = {};
    g.state.day = 18;
    const NextEvent out = popisek(g, mine);
    EXPECT_FALSE(out.managerPlays);
    EXPECT_EQ(out.left, fx.program.clubsDir() / "uefa.gif");
}

TEST(CaptionLayout, GroupCentredOnVs) {
    // The expected values show the input's order: scale, left offset, left edge and width of the
    // "vs", then the widths of caption, picture, home or away text and crest.
    const CaptionLayout l = layoutCaption({1.0, 0, 380, 40, 200, 30, 120, 80});
    // left of picture = 380 - (15 + 200 + 30 - 40) div 2
    EXPECT_EQ(l.pictureLeft, 380 - 102);
    EXPECT_EQ(l.captionLeft, l.pictureLeft + 30 + 15);
    // The text is centred on the middle of the "vs": 380 + 20 is the middle, and half of the 120
    // wide text goes to the left of it.
    EXPECT_EQ(l.homeAwayLeft, 380 + 20 - 60);
    // Each crest keeps 26 from the "vs". The left one also subtracts its own width of 80, because
    // the position is that of its left edge.
    EXPECT_EQ(l.leftCrestLeft, 380 - 26 - 80);
    EXPECT_EQ(l.rightCrestLeft, 380 + 40 + 26);
    EXPECT_EQ(l.logoLeft, 548 - 40);
    // A half goes to the even neighbour, so 2.5 goes down and 3.5 goes up. Rounding halves upwards
    // would give 3 for the first.
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(3.5), 4);
    EXPECT_EQ(layoutCaption({2.4, 0, 0, 0, 0, 0, 0, 0}).logoLeft, 1315) << "548 * 2.4 = 1315.2";
    // 1920 × 1080: scale 1.8, the design 1440 wide from x = 240.
    EXPECT_EQ(layoutCaption({1.8, 240, 0, 0, 0, 0, 0, 80}).logoLeft, 240 + 986 - 40)
        << "548 * 1.8 = 986.4, after the letterbox's 240";
}

TEST_F(SeasonTest, LeagueDayPlaysRoundOneAndCountsIt) {
    Game g = start(1, 2);
    ResultsBoard board(fx.program);
    // An earlier cup day left green names on the board.
    for (int i = 1; i <= 8; ++i)
        board.fillRow(i, {g.managerClub(), g.managerClub(), 1, 0, true, 1}, "");
    g.state.day = 4;
    // The fixture list must be read before the day is played, because playDay writes the results
    // into the same file.
    const FixtureList before = readFixtures(g.folder.fixtureFile(1));
    std::map<int, TClub> clubsBefore;
    for (int r = 1; r <= 16; ++r)
        clubsBefore[r] = readClub(g.folder.dir(), 1, r);
    // Only boards shown during this day may count, since the size is later expected to be exactly
    // 1.
    ui.boards.clear();
    playDay(g, board);
    EXPECT_EQ(g.state.leagueRound, 2);
    EXPECT_EQ(g.state.day, 5);
    EXPECT_EQ(ui.matchesShown, 1) << "the manager's match";
    EXPECT_EQ(ui.lineupsEdited, 1);
    for (int N = 1; N <= 2; ++N) {
        const FixtureList after = readFixtures(g.folder.fixtureFile(N));
        // The loop starts at index 1, which is round 2. These rounds must stay identical down to
        // the byte.
        for (int r = 1; r < kLeagueRounds; ++r)
            EXPECT_EQ(encodeRecord(after[static_cast<std::size_t>(r)]),
                      encodeRecord(before[static_cast<std::size_t>(r)]))
                << "only round 1 changes";
        int points = 0, goals = 0;
        for (const TFixtureMatch& m : after[0].matches) {
            EXPECT_LE(m.homeGoals, 9);
            const TClub h = readClub(g.folder.dir(), N, m.home),
                        a = readClub(g.folder.dir(), N, m.away);
            // This is the club's first league match, so its season totals must equal the score of
            // this one match.
            EXPECT_EQ(h.goalsFor, m.homeGoals);
            EXPECT_EQ(h.goalsAgainst, m.awayGoals);
            EXPECT_EQ(a.goalsFor, m.awayGoals);
            EXPECT_EQ(h.wins + h.draws + h.losses, 1);
            EXPECT_EQ(h.points, m.homeGoals > m.awayGoals ? 3 : m.homeGoals == m.awayGoals ? 1 : 0);
            EXPECT_EQ(a.points, m.awayGoals > m.homeGoals ? 3 : m.homeGoals == m.awayGoals ? 1 : 0);
            points += h.points + a.points;
            goals += m.homeGoals + m.awayGoals;
        }
        // A draw hands out 2 points and a decided match 3. Eight matches therefore give between 8
        // * 2 = 16 and 8 * 3 = 24.
        EXPECT_GE(points, 16);
        EXPECT_LE(points, 24);
    }
    // The board showed the manager's league: his club red, all others default.
    ASSERT_EQ(ui.boards.size(), 1u);
    // This is the board as recorded when it was shown. It is checked apart from board.view(),
    // which holds what the end of the day left there.
    const BoardView& v = ui.boards[0];
    EXPECT_EQ(v.title, "Ligové výsledky") << "also on a board that has shown nothing before";
    const std::string mineShort = cp1250ToUtf8(g.managerClub().shortName.str());
    const FixtureList after = readFixtures(g.folder.fixtureFile(1));
    int red = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        const TFixtureMatch& m = after[0].matches[k];
        EXPECT_EQ(v.rows[k].home.name,
                  cp1250ToUtf8(readClub(g.folder.dir(), 1, m.home).shortName.str()));
        EXPECT_EQ(v.rows[k].home.goals, std::to_string(m.homeGoals));
        EXPECT_EQ(v.rows[k].away.goals, std::to_string(m.awayGoals));
        for (const BoardSide* s : {&v.rows[k].home, &v.rows[k].away}) {
            const bool isMine = s->name == mineShort;
            // The bool adds 1 for each side that is the manager's. The total must be 1, because
            // his club stands in one of the eight matches; a total of 0 would mean that the colour
            // check never saw it.
            red += isMine;
            EXPECT_EQ(s->colour, isMine ? NameColour::Red : NameColour::Default) << s->name;
        }
    }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(board.view().title, "Ligové výsledky") << "set by the end of the day";
    // The game state on disk is the one in memory.
    EXPECT_EQ(encodeRecord(loadGameState(g.folder.mainSav())), encodeRecord(g.state));
}

TEST_F(SeasonTest, RostersAreUpdatedBeforeTheMatchesOnDay19Only) {
    // A wage of a billion: updrosters recomputes it before the club pays
    // its wages on day 19; on day 21 the club pays it.
    for (int day : {19, 21}) {
        // Each day gets a newly created world, so the wage paid or recomputed in one pass does not
        // reach the other.
        ProgramFixture local;
        local.newGame(0, 1, 2, 23);
        Game g = local.load(0, rnd, ui);
        g.state.day = day;
        const FixtureList list = readFixtures(g.folder.fixtureFile(1));
        // Only the day is moved, not the round, so the day plays round 1. The club is picked from
        // that round to be sure that it plays, at home.
        const int home = list[static_cast<std::size_t>(g.state.leagueRound - 1)].matches[0].home;
        const TClub club = readClub(g.folder.dir(), 1, home);
        std::vector<TPlayer> squad = readSquad(g.folder.dir(), 1, home, club.playerCount);
        // One huge wage makes the two outcomes differ by far more than gate money and the other
        // wages can hide.
        squad.back().salary = 1'000'000'000;
        writeSquad(g.folder.dir(), 1, home, squad);
        ResultsBoard board(local.program);
        playDay(g, board);
        // The difference also contains the day's income, so the limits are wide: under 100 million
        // without the huge wage, over 900 million with it.
        const std::int64_t drop = club.money - readClub(g.folder.dir(), 1, home).money;
        if (day == 19) {
            EXPECT_LT(drop, 100'000'000) << "the wage was recomputed before the match";
        } else {
            EXPECT_GT(drop, 900'000'000) << "no roster update on day 21";
        }
    }
}

TEST_F(SeasonTest, WinterBreakUpdatesRostersAndOtherSectionsWaitForTheirIssue) {
    Game g = start(2, 5);
    ResultsBoard board(fx.program);
    g.state.day = 42;
    auto players = readAllRecords<TPlayer>(playerFile(g.folder.dir(), 6));
    // A wage of -5 serves as a marker. Any recomputed value differs from it, so the test needs no
    // knowledge of the wage formula.
    players[0].salary = -5;
    writeAllRecords<TPlayer>(playerFile(g.folder.dir(), 6), players);
    playDay(g, board);
    EXPECT_NE(readAllRecords<TPlayer>(playerFile(g.folder.dir(), 6))[0].salary, -5);
    EXPECT_EQ(g.state.day, 43);
    // The break is no league day, so the day moves on while the round stays.
    EXPECT_EQ(g.state.leagueRound, 1);
}

TEST_F(SeasonTest, DebtInterestAndForcedSale) {
    struct Case {
        std::int64_t money, after;
        bool sale;
    };
    // Interest is 5 percent with the fraction dropped: 4 700 000 gives 235 000, 20 gives exactly
    // 1, and 19 gives 0.95 and so nothing. The sale happens at 5 000 000 of debt but not at 4 700
    // 000.
    const Case cases[] = {{-5'000'000, -5'250'000, true},
                          {-4'700'000, -4'935'000, false},
                          {-1, -1, false},
                          {-19, -19, false},
                          {-20, -21, false},
                          {1'000'000, 1'000'000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        ProgramFixture local;
        local.newGame(0, 2, 3, 31);
        HeadlessUi localUi;
        Game g = local.load(0, rnd, localUi);
        g.state.day = 9; // UEFA Cup first legs: the manager's second-league club has no match
        TClub mine = g.managerClub();
        mine.money = c.money;
        // managerClub returned a copy, so the new balance counts only once it is written to the
        // club file.
        writeClub(g.folder.dir(), g.state.league, g.state.clubIndex, mine);
        // The squad is kept from before the day, to find out afterwards which slots changed.
        const std::vector<TPlayer> squadBefore =
            readSquad(g.folder.dir(), g.state.league, g.state.clubIndex, mine.playerCount);
        ResultsBoard board(local.program);
        playDay(g, board);
        const TClub now = g.managerClub();
        // Without a sale the balance must match to the crown, which also proves that no gate or
        // wage was booked on this day.
        if (!c.sale) {
            EXPECT_EQ(now.money, c.after);
            EXPECT_TRUE(localUi.messages.empty());
            continue;
        }
        // ASSERT is needed here because both messages are read by index below.
        ASSERT_EQ(localUi.messages.size(), 2u);
        EXPECT_EQ(localUi.messages[0].title, "Prodej hráče");
        EXPECT_NE(localUi.messages[0].text.find(
                      " musel být kvůli velkým dluhům vedením klubu prodán za "),
                  std::string::npos);
        EXPECT_EQ(localUi.messages[1].title, "Informace");
        EXPECT_NE(localUi.messages[1].text.find(": Z dorostu přišel "), std::string::npos);
        EXPECT_GT(now.money, c.after) << "the price is booked";
        // The sold player leaves and a youth takes his slot, so the count stays the same.
        EXPECT_EQ(now.playerCount, mine.playerCount);
        // Exactly one slot holds a youth of 15 to 18 now.
        const auto squadAfter =
            readSquad(g.folder.dir(), g.state.league, g.state.clubIndex, now.playerCount);
        int changed = 0;
        // Whole records are compared, so a change to any field of another player would also count
        // and break the expected total of 1.
        for (std::size_t i = 0; i < squadAfter.size(); ++i)
            if (encodeRecord(squadAfter[i]) != encodeRecord(squadBefore[i])) {
                ++changed;
                EXPECT_LE(squadAfter[i].age, 18);
                EXPECT_EQ(squadAfter[i].form, 5);
            }
        EXPECT_EQ(changed, 1);
    }
}

// The buyer of a forced sale needs a free slot. A world in which every other
// club has 40 players stops the day with an error instead of drawing for
// ever; one club with room among them gets the player.
TEST_F(SeasonTest, ForcedSaleFindsTheOneClubWithRoomOrStops) {
    struct Case {
        const char* what;
        int roomyLeague, roomyRecord; // 0: no club has room
    };
    const Case cases[] = {{"every club full", 0, 0},
                          {"one first-league club with room", 1, 9},
                          {"one club of the manager's league with room", 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFixture local;
        local.newGame(0, 2, 3, 31);
        const fs::path dir = local.program.slotDir(0);
        // A generator made anew for each case keeps the draws of one case independent of how many
        // the earlier ones used.
        GameRandom localRnd(8);
        HeadlessUi localUi;
        Game g = local.load(0, localRnd, localUi);
        ASSERT_EQ(g.state.league, 2);
        for (int n = 1; n <= kLeagues; ++n) {
            std::vector<TClub> clubs = readAllRecords<TClub>(clubFile(dir, n));
            // The index r starts at 0 and records start at 1, hence the + 1. The manager's club is
            // skipped because it is the seller and needs its real player count.
            for (std::size_t r = 0; r < clubs.size(); ++r)
                if (n != 2 || static_cast<int>(r) + 1 != g.state.clubIndex)
                    clubs[r].playerCount =
                        n == c.roomyLeague && static_cast<int>(r) + 1 == c.roomyRecord ? 39 : 40;
            writeAllRecords<TClub>(clubFile(dir, n), clubs);
        }
        g.state.day = 9; // no match of the manager's second-league club
        TClub mine = g.managerClub();
        mine.money = -6'000'000;
        writeClub(dir, 2, g.state.clubIndex, mine);
        ResultsBoard board(local.program);
        if (c.roomyLeague == 0) {
            try {
                // endOfDay is called directly, so no match is played with the player counts that
                // were altered in the files.
                endOfDay(g, board, {});
                // This line is reached only if nothing was thrown, which would mean that a buyer
                // was found in a full world.
                ADD_FAILURE() << "the day ended";
            } catch (const IoError& e) {
                EXPECT_NE(std::string(e.what()).find("nucený prodej hráče kvůli dluhům nenašel "
                                                     "ani po 1000 pokusech kupce s volným místem"),
                          std::string::npos)
                    << e.what();
            }
            // The sale may be announced only after a buyer is found, so the failed search leaves
            // no message behind.
            EXPECT_TRUE(localUi.messages.empty());
            continue;
        }
        endOfDay(g, board, {});
        ASSERT_FALSE(localUi.messages.empty());
        EXPECT_NE(localUi.messages[0].text.find(
                      cp1250ToUtf8(readClub(dir, c.roomyLeague, c.roomyRecord).name.str())),
                  std::string::npos)
            << localUi.messages[0].text;
        // The one club with room had 39 players, and the purchase fills its last slot.
        EXPECT_EQ(readClub(dir, c.roomyLeague, c.roomyRecord).playerCount, 40);
    }
}

// Balances at the limits of their type: the day's interest, a home gate and
// the salaries stop at the limit instead of wrapping round (UBSan watches the
// test build).
TEST(Money, AddingStopsAtTheLimits) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t balance, amount, sum;
    };
    // The cases come in pairs around each limit: kMax - 5 takes 5 exactly, and 6 is cut off.
    // Operands of opposite sign cannot overflow, so kMax + kMin is a plain -1.
    const Case cases[] = {
        {100, 23, 123},     {100, -223, -123},    {kMax - 5, 5, kMax},  {kMax - 5, 6, kMax},
        {kMax, kMax, kMax}, {kMin + 5, -5, kMin}, {kMin + 5, -6, kMin}, {kMin, kMin, kMin},
        {kMax, kMin, -1},   {kMin, kMax, -1},     {kMax, -1, kMax - 1}, {kMin, 1, kMin + 1},
    };
    for (const Case& c : cases) {
        std::int64_t b = c.balance;
        // addMoney changes its first argument in place, so a copy is passed and the case stays
        // intact for the failure message.
        addMoney(b, c.amount);
        EXPECT_EQ(b, c.sum) << c.balance << " + " << c.amount;
    }
}

TEST_F(SeasonTest, DebtAtTheLimitOfTheBalance) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    Game g = start(2, 3);
    g.state.day = 9; // no match of the manager's second-league club
    TClub mine = g.managerClub();
    // Five percent of this debt is about 4.6 * 10^17, far more than the 1 000 left above the
    // limit, so the interest must be cut off.
    mine.money = kMin + 1'000;
    writeClub(g.folder.dir(), g.state.league, g.state.clubIndex, mine);
    ResultsBoard board(fx.program);
    endOfDay(g, board, {});
    // The interest takes the balance to the limit; the forced sale then brings
    // the price in.
    ASSERT_FALSE(ui.messages.empty());
    ASSERT_EQ(ui.messages[0].title, "Prodej hráče");
    const std::int64_t after = g.managerClub().money;
    // The price is added after the interest was cut off, so the balance lies above the limit, but
    // only by the price of one player.
    EXPECT_GT(after, kMin);
    EXPECT_LT(after, kMin + 1'000'000'000);
    // The next day's interest stops at the limit again.
    ui.messages.clear();
    // The club is deep in debt again, so the same path runs a second time from a balance that is
    // already near the limit.
    endOfDay(g, board, {});
    EXPECT_LT(g.managerClub().money, kMin + 1'000'000'000);
}

TEST_F(SeasonTest, GateAtTheTopOfTheBalance) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    Game g = start(1, 2);
    // Every club of both leagues is rich to the limit: whoever plays at home
    // on the first league day takes his gate over it.
    for (int n = 1; n <= 2; ++n) {
        std::vector<TClub> clubs = readAllRecords<TClub>(clubFile(g.folder.dir(), n));
        for (TClub& c : clubs)
            c.money = kMax - 10;
        writeAllRecords<TClub>(clubFile(g.folder.dir(), n), clubs);
    }
    g.state.day = 4; // the first league round
    ResultsBoard board(fx.program);
    playDay(g, board);
    for (int n = 1; n <= 2; ++n)
        for (const TClub& c : readAllRecords<TClub>(clubFile(g.folder.dir(), n))) {
            // A balance that wrapped round would be hugely negative, so the lower bound is the
            // check that catches it.
            EXPECT_GT(c.money, kMax - 1'000'000'000) << c.name.str();
            EXPECT_LT(c.money, kMax - 10) << "the limit, less salaries and upkeep";
        }
}

TEST(ForcedSale, PriceFormula) {
    TPlayer p = testing::makePlayer(Line::Defender, 50, 50);
    // A form of 100 leaves the price unchanged, so the base value can be checked on its own first.
    p.form = 100;
    EXPECT_EQ(forcedSalePrice(p), 1'607'000) << "2296 * 700 = 1 607 200, down to the thousand";
    // The rate for "ENG" is 3 here: 1 607 000 * 3 = 4 821 000.
    EXPECT_EQ(forcedSalePrice(p) * kurs("ENG"), 4'821'000);
    // The distance of the form from 100, divided by 1.5, is a percentage d. It is added above 100
    // and taken off below, and the result is then cut to the thousand, not rounded: 1 928 640
    // becomes 1 928 000.
    p.form = 130; // d = 20: 1.2 * 1 607 200 = 1 928 640
    EXPECT_EQ(forcedSalePrice(p), 1'928'000);
    p.form = 85; // d = 10: 0.9 * 1 607 200 = 1 446 480
    EXPECT_EQ(forcedSalePrice(p), 1'446'000);
    p.form = 97; // |97 - 100| / 1.5 = 2: 0.98 * 1 607 200 = 1 575 056
    EXPECT_EQ(forcedSalePrice(p), 1'575'000);
}

TEST(Scout, ReportTextsAndChances) {
    struct Case {
        Line line;
        int fitness, technique, selected;
        const char* text;
    };
    // In these rows the level follows fitness plus technique: 80 is regional, 96 to 130 second
    // league, 184 first league, 200 European and 250 world class. The adjective follows the gap
    // between the two: a forward with 60 and 50 gets none, with 80 and 50 he is "urostlý", with 50
    // and 66 "technický".
    const Case cases[] = {
        {Line::Goalkeeper, 150, 50, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to brankář evropské úrovně."},
        {Line::Forward, 60, 50, 0,
         "Jan Hráč(25) nehraje v základní sestavě klubu FC X. Je to útočník druholigové úrovně."},
        {Line::Forward, 80, 50, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to urostlý útočník druholigové "
         "úrovně."},
        {Line::Forward, 50, 66, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to technický útočník druholigové "
         "úrovně."},
        {Line::Midfielder, 100, 84, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to defenzivní záložník prvoligové "
         "úrovně."},
        {Line::Midfielder, 40, 40, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to universální záložník regionální "
         "úrovně."},
        {Line::Midfielder, 100, 150, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to ofenzivní záložník světové "
         "úrovně."},
        {Line::Defender, 70, 40, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to tvrdý obránce druholigové "
         "úrovně."},
        {Line::Defender, 40, 56, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to šikovný obránce druholigové "
         "úrovně."},
        {Line::Defender, 100, 100, 1,
         "Jan Hráč(25) hraje v základní sestavě klubu FC X. Je to universální obránce evropské "
         "úrovně."},
    };
    for (const Case& c : cases) {
        TPlayer p = testing::makePlayer(c.line, c.fitness, c.technique);
        // This flag decides between "hraje" and "nehraje" in the report.
        p.selected = static_cast<std::uint8_t>(c.selected);
        EXPECT_EQ(scoutReport(p, "FC X"), c.text);
    }
    // A report comes when the draw is below the threshold, so a higher number means a better
    // chance: 90 for league 1 against 30 for league 6.
    EXPECT_EQ(scoutThreshold(1, 1), 90);
    EXPECT_EQ(scoutThreshold(2, 1), 75);
    EXPECT_EQ(scoutThreshold(3, 2), 40);
    EXPECT_EQ(scoutThreshold(4, 1), 80);
    EXPECT_EQ(scoutThreshold(5, 1), 55);
    EXPECT_EQ(scoutThreshold(6, 2), 30);
}

TEST_F(SeasonTest, ScoutReportsWhenTheDrawIsBelowTheThreshold) {
    Game g = start(1, 2);
    g.state.day = 41;
    // The scouted club is stored as league * 1000 + record, so 6001 is record 1 of league 6, the
    // squad read on the next line.
    g.state.scoutClub = 6001;
    g.state.scoutPlayer =
        readSquad(g.folder.dir(), 6, 1, readClub(g.folder.dir(), 6, 1).playerCount).at(0);
    // The scripted value is one less than r: 30 gives 31, which misses, and 28 below gives 29,
    // which is under the threshold of 30.
    ScriptedRandom never{30}; // r = 31 is not below 30 (league 6)
    Game quiet(fx.program, g.state, never, ui);
    ResultsBoard board(fx.program);
    endOfDay(quiet, board, {});
    // A missed draw keeps the order, so the scout can still report on a later day.
    EXPECT_EQ(quiet.state.scoutClub, 6001);
    EXPECT_TRUE(ui.messages.empty());
    ScriptedRandom report{28};
    Game lucky(fx.program, g.state, report, ui);
    endOfDay(lucky, board, {});
    // A delivered report clears the order. Otherwise the same player could be reported again.
    EXPECT_EQ(lucky.state.scoutClub, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Informace o hráči");
    EXPECT_NE(ui.messages[0].text.find(cp1250ToUtf8(readClub(g.folder.dir(), 6, 1).name.str())),
              std::string::npos);
}

TEST_F(SeasonTest, RetiredPlayersAreReplacedAndListed) {
    Game g = start(1, 2);
    const TClub club = readClub(g.folder.dir(), 4, 3);
    // The vector counts from 0 and writePlayer from 1, so index 2 here and player 3 below are the
    // same slot.
    TPlayer old = readSquad(g.folder.dir(), 4, 3, club.playerCount)[2];
    // Status 255 marks the player as retired, which is what the end of the day looks for.
    old.status = 255;
    old.age = 37;
    writePlayer(g.folder.dir(), 4, 3, 3, old);
    ResultsBoard board(fx.program);
    // The end of the day adds one to the day, so starting from -1 it arrives at day 0.
    g.state.day = -1;
    endOfDay(g, board, {});
    ASSERT_EQ(ui.retired.size(), 1u);
    // The list must describe the player who left, with his club and age of 37, although his slot
    // already holds the replacement.
    EXPECT_EQ(ui.retired[0].club, cp1250ToUtf8(club.name.str()));
    EXPECT_EQ(ui.retired[0].age, 37);
    const TPlayer fresh = readSquad(g.folder.dir(), 4, 3, club.playerCount)[2];
    EXPECT_EQ(fresh.status, 0);
    EXPECT_LE(fresh.age, 18);
    // The replacement takes over the position, so the squad does not lose, for example, a
    // goalkeeper.
    EXPECT_EQ(fresh.position.str(), old.position.str());
    EXPECT_EQ(fresh.form, 100) << "created with the reputation of league 4";
    EXPECT_EQ(g.state.day, 0);
    // The count is taken from the files and checked against 338 as well, so that a wrong clubCount
    // cannot pass by agreeing with an equally wrong progress bar.
    int clubs = 0;
    for (int n = 1; n <= kLeagues; ++n)
        clubs += clubCount(g.folder.dir(), n);
    EXPECT_EQ(clubs, 338);
    EXPECT_EQ(ui.progressMaximum, clubs) << "the bar ends full";
    EXPECT_EQ(ui.progressSteps, clubs) << "one step per club of all six leagues";
}

TEST_F(SeasonTest, TablesBeforeTheFirstRound) {
    Game g = start(1, 2);
    const LeagueTables t = tabulka(g, 1, statisticsCaption(1));
    EXPECT_EQ(t.caption, "Statistiky 1. ligy");
    EXPECT_FALSE(t.playersListed);
    // Tables 1 to 4 are the partial ones, whose sums are compared with table 0 in a later test.
    // With nothing played, all rows are equal and ranking must not move them.
    for (std::size_t k = 1; k < 5; ++k)
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(t.clubs[k][i].club,
                      cp1250ToUtf8(readClub(g.folder.dir(), 1, static_cast<int>(i) + 1).name.str()))
                << "file order";
            EXPECT_EQ(t.clubs[k][i].score(), "0:0");
            EXPECT_EQ(t.clubs[k][i].points, 0);
        }
    // The manager runs a club of league 1; the second league's tables are not his.
    EXPECT_EQ(t.managerClub, cp1250ToUtf8(g.managerClub().name.str()));
    // An empty name means that no row of this table belongs to the manager.
    EXPECT_EQ(tabulka(g, 2, statisticsCaption(2)).managerClub, "");
}

TEST(Tables, RankingRuleKeepsEqualClubsInOrder) {
    ClubTable t;
    // Four clubs share 3 points, so the goals set below must decide among them. D has the most
    // points, and P, the last row, must climb over the clubs with none.
    const int pts[16] = {3, 3, 3, 6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (std::size_t i = 0; i < 16; ++i) {
        t[i].club = std::string(1, static_cast<char>('A' + i));
        t[i].points = pts[i];
    }
    t[0].goalsFor = 2;
    t[0].goalsAgainst = 1; // A: +1, 2 scored
    t[1].goalsFor = 3;
    t[1].goalsAgainst = 2; // B: +1, 3 scored
    t[2].goalsFor = 1;
    t[2].goalsAgainst = 0; // C: +1, 1 scored
    t[4].goalsFor = 3;
    t[4].goalsAgainst = 2; // E: as B
    rankTable(t);
    std::string order;
    for (const auto& r : t)
        order += r.club;
    // D leads with 6 points. B, E, A and C all have 3 points and a difference of +1, so goals
    // scored decide: 3, 3, 2, 1. B and E are fully equal and keep their order. P follows with 1
    // point, then the rest as they stood.
    EXPECT_EQ(order, "DBEACPFGHIJKLMNO");
}

TEST_F(SeasonTest, TablesAfterSomeRoundsAgreeWithEachOther) {
    Game g = start(1, 2);
    ResultsBoard board(fx.program);
    ui.keepBoards = false;
    // The loop also plays the cup and European days in between. It ends once the round number is
    // 19, that is, with 18 rounds played.
    while (g.state.leagueRound <= 18)
        playDay(g, board);
    const LeagueTables t = tabulka(g, 1, statisticsCaption(1));
    ASSERT_TRUE(t.playersListed);
    // Each table is ranked on its own, so a club has a different row in each. The maps bring its
    // rows together by name, and a missing entry starts with zeros.
    std::map<std::string, ClubTableRow> sum1, sum2, overall;
    const auto add = [](ClubTableRow& a, const ClubTableRow& b) {
        a.wins += b.wins;
        a.draws += b.draws;
        a.losses += b.losses;
        a.points += b.points;
        a.goalsFor += b.goalsFor;
        a.goalsAgainst += b.goalsAgainst;
    };
    for (const auto& r : t.clubs[0])
        overall[r.club] = r;
    // Tables 1 and 2 split the season in one way, tables 3 and 4 in another. Each pair must add up
    // to the overall table.
    for (const auto& r : t.clubs[1])
        add(sum1[r.club], r);
    for (const auto& r : t.clubs[2])
        add(sum1[r.club], r);
    for (const auto& r : t.clubs[3])
        add(sum2[r.club], r);
    for (const auto& r : t.clubs[4])
        add(sum2[r.club], r);
    for (const auto& [club, o] : overall) {
        for (const auto* s : {&sum1[club], &sum2[club]}) {
            EXPECT_EQ(s->wins, o.wins) << club;
            EXPECT_EQ(s->draws, o.draws) << club;
            EXPECT_EQ(s->losses, o.losses) << club;
            EXPECT_EQ(s->points, o.points) << club;
            EXPECT_EQ(s->goalsFor, o.goalsFor) << club;
            EXPECT_EQ(s->goalsAgainst, o.goalsAgainst) << club;
        }
        EXPECT_EQ(o.wins + o.draws + o.losses, 18);
    }
    // Only the order of points is checked here; ties are covered by the ranking test above.
    for (std::size_t r = 0; r + 1 < 16; ++r)
        EXPECT_GE(t.clubs[0][r].points, t.clubs[0][r + 1].points);
    // Spring has begun: rounds 16 to 18.
    int spring = 0;
    for (const auto& r : t.clubs[4])
        spring += r.wins + r.draws + r.losses;
    // A match counts once for each of its two clubs, so three rounds of 16 clubs give 48.
    EXPECT_EQ(spring, 3 * 16);
    // Scorers ordered by goals; goalkeepers averaged with a comma.
    for (std::size_t r = 0; r + 1 < 16; ++r) {
        // Unused places hold " - ", which std::stoi would reject with an exception. Since filled
        // places come first, a filled next place means that this one is filled too.
        if (t.scorers[r + 1].value != " - ") {
            EXPECT_GE(std::stoi(t.scorers[r].value), std::stoi(t.scorers[r + 1].value));
        }
    }
    EXPECT_NE(t.keepers[0].value.find(','), std::string::npos);
}

TEST_F(SeasonTest, GoalkeeperFilterAndAverage) {
    Game g = start(1, 2);
    g.state.leagueRound = 10; // R div 3 = 3
    // Club 1: a goalkeeper with 5 conceded in 4 matches, one with 0 in 3.
    const TClub c1 = readClub(g.folder.dir(), 1, 1);
    std::vector<TPlayer> s = readSquad(g.folder.dir(), 1, 1, c1.playerCount);
    int keepers = 0;
    for (TPlayer& p : s) {
        // Everybody in the club is reset first, so only the players set up here can enter the
        // lists.
        p.leagueMatches = 0;
        p.leagueGoals = 0;
        if (lineOf(p) == Line::Goalkeeper && keepers < 2) {
            // The first goalkeeper has 4 matches and just passes the limit, the second has 3 and
            // just misses it although he conceded nothing.
            p.leagueMatches = keepers == 0 ? 4 : 3;
            p.leagueGoals = keepers == 0 ? 5 : 0;
            ++keepers;
        }
    }
    // If the squad had fewer than two goalkeepers, the checks below would test something else, so
    // the test stops here.
    ASSERT_EQ(keepers, 2);
    s[5].leagueMatches = 2; // an outfield player with no goal
    writeSquad(g.folder.dir(), 1, 1, s);
    const LeagueTables t = tabulka(g, 1, "x");
    // The average is shown with one decimal, and 1.25 becomes 1,2, not 1,3. The separator is a
    // comma.
    EXPECT_EQ(t.keepers[0].value, "1,2") << "5 / 4 = 1.25";
    EXPECT_EQ(t.keepers[0].matches, "4");
    EXPECT_EQ(t.keepers[1].name, " - ") << "3 matches are not more than 10 div 3";
    EXPECT_EQ(t.scorers[0].name, " - ") << "no goal, no place among the scorers";
    EXPECT_EQ(t.scorers[0].club, " - ");
}

TEST_F(SeasonTest, SessionLoadsAndRefuses) {
    fx.newGame(3, 1, 4, 9);
    Session s(fx.program, rnd, ui);
    s.loadSlot(3);
    EXPECT_TRUE(s.loaded());
    const MainScreenView v = s.view();
    EXPECT_EQ(v.manager, "Jan Tester");
    EXPECT_EQ(v.money, zobrazKc(s.club().money));
    // The optional can be read directly because a new game stands on day 0, which has a caption.
    EXPECT_EQ(*v.next.caption, "1.předkolo Ligy mistrů");
    // A crafted slot name or an empty slot never replaces the loaded game.
    TGameState bad = loadGameState(fx.program.slotDir(3) / "main.sav");
    // The slot name is stored inside the saved game as well as given by the folder. This one
    // contains a path, so loading must refuse it although the rest of the record is valid.
    bad.slotName.set("../3");
    fs::create_directories(fx.program.slotDir(5));
    saveGameState(fx.program.slotDir(5) / "main.sav", bad);
    EXPECT_THROW(s.loadSlot(5), IoError);
    fs::create_directories(fx.program.slotDir(6));
    EXPECT_THROW(s.loadSlot(6), IoError);
    // Both failed loads must leave the session with slot 3. A load that replaced the game step by
    // step would not pass this.
    EXPECT_EQ(s.game().state.slotName.str(), "3");
}

TEST_F(SeasonTest, LoadErrorsNameTheFileThatFailedInCzech) {
    fx.newGame(3, 2, 9, 9);
    Session s(fx.program, rnd, ui);
    // The helper returns the caught error, so that its path and its text can both be checked after
    // the load has failed.
    const auto failure = [&](int slot) -> IoError {
        try {
            s.loadSlot(slot);
        } catch (const IoError& e) {
            return e;
        }
        ADD_FAILURE() << "slot " << slot << " loaded";
        // This is reached only when the load wrongly succeeded. The test has already failed by
        // then, and the lambda still needs a value to return.
        return IoError({}, "");
    };
    // A missing main.sav.
    fs::create_directories(fx.program.slotDir(4));
    const IoError missing = failure(4);
    EXPECT_EQ(missing.path().filename(), "main.sav");
    EXPECT_NE(std::string(missing.what()).find("soubor chybí"), std::string::npos)
        << missing.what();
    // A league file cut short is the league file's fault, not main.sav's.
    const fs::path league = clubFile(fx.program.slotDir(3), 2);
    // Slot 3 keeps a valid main.sav, so the load gets past it and fails on the league file, half
    // of which is gone.
    fs::resize_file(league, fs::file_size(league) / 2);
    const IoError cut = failure(3);
    EXPECT_EQ(cut.path(), league) << cut.what();
}

} // namespace
} // namespace dravelin
