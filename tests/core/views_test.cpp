// The squad view with its column sorts, and the history view.
#include "day/history.h"
#include "players/squad_view.h"
#include "players/status.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace dravelin {
namespace {

using testing::bytesOf;
using testing::makePlayer;
using testing::MiniLeague;
using Cells = std::array<std::string, 7>;

// Surnames in squad order, turned from the stored cp1250 bytes into UTF-8 so that they can be
// compared with the literals written in this source.
std::vector<std::string> surnames(const std::vector<TPlayer>& squad) {
    std::vector<std::string> out;
    for (const TPlayer& p : squad)
        out.push_back(cp1250ToUtf8(p.surname.str()));
    return out;
}

// Every counter gets a nonzero or distinct value, so a cell that reads the wrong field or adds the
// wrong pair shows up as a mismatch.
TEST(SquadView, RowCells) {
    TPlayer p = makePlayer(Line::Goalkeeper, 61, 72, "Čermák");
    p.firstName.set(cp("Jiří"));
    p.age = 31;
    p.nationality.set("SVK");
    p.leagueMatches = 10;
    p.cupMatches = 2;
    p.euroMatches = 3;
    p.leagueGoals = 7;
    p.cupGoals = 1;
    p.euroGoals = 4;
    p.domesticYellows = 2;
    p.euroYellows = 1;
    p.euroReds = 1;
    p.salary = 45'000;
    // League and cup are added together, Europe stands after the slash: matches 10 + 2 = 12 give
    // "12/3", goals 7 + 1 = 8 give "8/4". Cards show yellows with the reds in brackets, domestic
    // first, so two yellows at home and one of each in Europe give "2(0) / 1(1)".
    const SquadRow expected{"brankář", "Jiří", "Čermák", "31",          "SVK",   "61",
                            "72",      "12/3", "8/4",    "2(0) / 1(1)", "45000", ""};
    EXPECT_EQ(squadRow(p), expected);
    // Headings and widths share the index of the cells above: 8 is the goals cell "8/4" and 10 the
    // salary cell. Moving a column means moving all three together.
    EXPECT_EQ(std::string(kSquadHeadings[8]), "Gólů");
    EXPECT_EQ(kSquadWidths[10], 61);
}

// For every column: a player who comes first before one who does not.
TEST(SquadView, ColumnRules) {
    struct Case {
        // Both functions change one copy of the same player, so the fields they touch are the sole
        // difference the column can see.
        SquadColumn column;
        std::function<void(TPlayer&)> first, second;
    };
    // Builds a setter from a pointer to member. The cast to the field's own type lets plain int
    // literals go into narrow counters, so the value given has to fit the field.
    const auto set = [](auto field, auto value) {
        return [field, value](TPlayer& p) {
            p.*field = static_cast<std::remove_reference_t<decltype(p.*field)>>(value);
        };
    };
    // The text is converted to cp1250 before it is stored, so the name cases below compare cp1250
    // bytes and not UTF-8 ones.
    const auto text = [](auto field, const char* utf8) {
        return [field, utf8](TPlayer& p) { (p.*field).set(cp(utf8)); };
    };
    // Texts and age run upwards; fitness, technique, matches, goals, cards and salary put the
    // larger number first. Matches and goals compare across competitions: 3 European matches go
    // before 2 league ones. Capitals precede small letters, 'N' being 0x4E and 'n' 0x6E. For the
    // state, 4 means three matches missed and 202 two, so the injury leads; 255 comes after 207
    // but before a fit player.
    const Case cases[] = {
        {SquadColumn::Position, text(&TPlayer::position, "obránce"),
         text(&TPlayer::position, "záložník")},
        {SquadColumn::Position, text(&TPlayer::position, "brankář"),
         text(&TPlayer::position, "útočník")},
        {SquadColumn::FirstName, text(&TPlayer::firstName, "Petr"),
         text(&TPlayer::firstName, "Čeněk")}, // byte order: Č (0xC8) after P
        {SquadColumn::Surname, text(&TPlayer::surname, "Nov"),
         text(&TPlayer::surname, "Novák")}, // a beginning before the longer text
        {SquadColumn::Surname, text(&TPlayer::surname, "Novak"), text(&TPlayer::surname, "novak")},
        {SquadColumn::Age, set(&TPlayer::age, 19), set(&TPlayer::age, 20)},
        {SquadColumn::Nationality, text(&TPlayer::nationality, "CZE"),
         text(&TPlayer::nationality, "SVK")},
        {SquadColumn::Fitness, set(&TPlayer::fitness, 90), set(&TPlayer::fitness, 89)},
        {SquadColumn::Technique, set(&TPlayer::technique, 70), set(&TPlayer::technique, 10)},
        {SquadColumn::Matches, set(&TPlayer::euroMatches, 3), set(&TPlayer::leagueMatches, 2)},
        {SquadColumn::Goals, set(&TPlayer::cupGoals, 2), set(&TPlayer::leagueGoals, 1)},
        {SquadColumn::Cards,
         [](TPlayer& p) {
             // With a yellow worth 1, the red has to be worth 3 for the score 2 + 3 = 5 to beat
             // four yellows. The next case agrees: one red goes before two yellows.
             p.domesticYellows = 2;
             p.euroReds = 1;
         },
         set(&TPlayer::domesticYellows, 4)}, // card score 5 before 4
        {SquadColumn::Cards, set(&TPlayer::domesticReds, 1), set(&TPlayer::euroYellows, 2)},
        {SquadColumn::Salary, set(&TPlayer::salary, 20'001), set(&TPlayer::salary, 20'000)},
        // Who misses more of his club's matches, then who ends his career.
        {SquadColumn::State, set(&TPlayer::status, 4), set(&TPlayer::status, 202)},
        {SquadColumn::State, set(&TPlayer::status, 207), set(&TPlayer::status, 255)},
        {SquadColumn::State, set(&TPlayer::status, 255), set(&TPlayer::status, 1)},
    };
    for (const Case& c : cases) {
        TPlayer a = makePlayer(Line::Midfielder, 50, 50, "A"), b = a;
        c.first(a);
        c.second(b);
        const int col = static_cast<int>(c.column);
        EXPECT_TRUE(comesFirst(c.column, a, b)) << "column " << col;
        EXPECT_FALSE(comesFirst(c.column, b, a)) << "column " << col;
        // The comparison must be strict. If equal players were reported as coming first, a sort
        // could exchange them and lose the order they had.
        EXPECT_FALSE(comesFirst(c.column, a, a)) << "equal players stay, column " << col;
        // Sorted as a squad the first one moves up.
        std::vector<TPlayer> squad{b, a};
        // The squad starts in the wrong order, so a sort that does nothing fails here.
        sortSquad(squad, c.column);
        // Comparing the encoded records checks that the whole player moved and not just the field
        // of the sorted column.
        EXPECT_EQ(encodeRecord(squad[0]), encodeRecord(a)) << "column " << col;
    }
}

// The column "Stav" counts the matches the messages of the match promise: an
// injury "v přístích n zápasech" leaves status n + 1, a red card "v příštích 2
// ligových zápasech" 202, a 4th yellow 200 and the European cards 205 and 207.
TEST(SquadView, StateCountsTheMatchesHeMisses) {
    // Injuries count down, so 6 means five matches left and 2 means one. Suspensions run the other
    // way, the number rising as fewer matches remain: 202 is two, 203 one, 204 none; likewise 207,
    // 208, 209. The values 201 and 206 follow one-match stops and show nothing. 199 and 200 mark
    // the border between the two schemes.
    const std::pair<int, const char*> cases[] = {
        {0, ""},           {1, ""}, // plays the next match
        {2, "zraněn (1)"}, {6, "zraněn (5)"}, {199, "zraněn (198)"},  {200, "stop (1)"},
        {201, ""},         {202, "stop (2)"}, {203, "stop (1)"},      {204, ""},
        {205, "stop (1)"}, {206, ""},         {207, "stop (2)"},      {208, "stop (1)"},
        {209, ""},         {210, ""},         {255, "konec kariéry"},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(availabilityText(static_cast<std::uint8_t>(status)), text) << status;
    EXPECT_EQ(availability(202).absence, Absence::DomesticSuspension);
    EXPECT_EQ(availability(207).absence, Absence::EuropeanSuspension);
    EXPECT_EQ(availability(5).absence, Absence::Injured);
    TPlayer p = makePlayer(Line::Forward, 50, 50, "A");
    p.status = 3;
    // The row must give the same text as availabilityText: status 3 is an injury with 3 - 1 = 2
    // matches to miss.
    EXPECT_EQ(squadRow(p)[static_cast<std::size_t>(SquadColumn::State)], "zraněn (2)");
}

// A goalkeeper's goal counters hold goals conceded, so they must not rank him among the scorers.
// Even the defender with no goal stands before all three keepers.
TEST(SquadView, GoalsPutEveryGoalkeeperLast) {
    auto player = [](Line line, const char* name, int league, int euro) {
        TPlayer p = makePlayer(line, 50, 50, name);
        p.leagueGoals = static_cast<std::uint8_t>(league);
        p.euroGoals = static_cast<std::uint8_t>(euro);
        return p;
    };
    std::vector<TPlayer> squad{
        player(Line::Goalkeeper, "Brankář1", 9, 0), player(Line::Forward, "Útočník", 3, 0),
        player(Line::Goalkeeper, "Brankář2", 0, 1), player(Line::Defender, "Obránce", 0, 0),
        player(Line::Midfielder, "Záložník", 1, 2), player(Line::Goalkeeper, "Brankář3", 20, 0),
    };
    // The forward (3 + 0) and the midfielder (1 + 2) tie on 3 and keep their order. The keepers'
    // 9, 1 and 20 are in neither rising nor falling order afterwards, which shows that their
    // numbers are not compared at all.
    sortSquad(squad, SquadColumn::Goals);
    EXPECT_EQ(surnames(squad), (std::vector<std::string>{"Útočník", "Záložník", "Obránce",
                                                         "Brankář1", "Brankář2", "Brankář3"}));
}

// Players of the same age must keep their earlier order: B before E at 22, and A, C, F at 30. This
// lets a manager sort by one column and then by another without losing the first order among
// equals.
TEST(SquadView, SortIsStable) {
    std::vector<TPlayer> squad;
    const std::pair<const char*, int> ages[] = {{"A", 30}, {"B", 22}, {"C", 30},
                                                {"D", 19}, {"E", 22}, {"F", 30}};
    for (const auto& [name, age] : ages) {
        squad.push_back(makePlayer(Line::Defender, 50, 50, name));
        squad.back().age = static_cast<std::uint8_t>(age);
    }
    sortSquad(squad, SquadColumn::Age);
    const std::vector<std::string> once = surnames(squad);
    EXPECT_EQ(once, (std::vector<std::string>{"D", "B", "E", "A", "C", "F"}));
    sortSquad(squad, SquadColumn::Age);
    EXPECT_EQ(surnames(squad), once) << "a second sort finds nothing to exchange";
}

TEST(SquadView, SortWritesTheOrderIntoTheClubsSlots) {
    // The squads array counts from 0 while club codes count from 1, so squads[1] is club 102, read
    // back below as squad(2).
    MiniLeague league(2);
    league.squads[0] = {makePlayer(Line::Forward, 40, 40, "Jiný")};
    for (int fitness : {55, 80, 70})
        league.squads[1].push_back(
            makePlayer(Line::Midfielder, fitness, 50, std::to_string(fitness).c_str()));
    // The sort takes a folder and works on its files, so the league has to be on disk first, and
    // the byte snapshots have to be taken between this write and the sort.
    league.write();
    const fs::path dir = league.dir();
    const auto clubsBefore = bytesOf(clubFile(dir, 1));
    const auto playersBefore = bytesOf(playerFile(dir, 1));
    sortClubSquad(dir, 102, SquadColumn::Fitness);
    EXPECT_EQ(surnames(league.squad(2)), (std::vector<std::string>{"80", "70", "55"}));
    EXPECT_EQ(bytesOf(clubFile(dir, 1)), clubsBefore) << "only the slots change";
    const auto playersAfter = bytesOf(playerFile(dir, 1));
    // The first 40 * 80 = 3200 bytes of the player file belong to club 101. They must survive a
    // sort of club 102, since both squads share one file.
    EXPECT_TRUE(
        std::equal(playersBefore.begin(), playersBefore.begin() + 40 * 80, playersAfter.begin()))
        << "another club's block stays";
    const SquadView v = squadView(dir, 102);
    EXPECT_EQ(v.title, "Klub 2");
    ASSERT_EQ(v.rows.size(), 3u);
    EXPECT_EQ(v.rows[0][5], "80");

    // A squad of one: one row, and sorting changes nothing.
    sortClubSquad(dir, 101, SquadColumn::Surname);
    // Compared with the bytes after the first sort, because club 102 already stands in its new
    // order by now.
    EXPECT_EQ(bytesOf(playerFile(dir, 1)), playersAfter);
    EXPECT_EQ(squadView(dir, 101).rows.size(), 1u);

    // The league has just the codes 101 and 102, so 100 and 103 lie directly outside the range. An
    // unknown code has to throw instead of giving an empty view.
    for (int bad : {0, 100, 103, 701, -101})
        EXPECT_THROW(squadView(dir, bad), IoError) << bad;
}

// The running season's best scorer, worked out from the squad in squad order.
TEST(HistoryView, RunningSeasonScorer) {
    auto player = [](Line line, const char* first, const char* last, int league, int cup,
                     int euro) {
        TPlayer p = makePlayer(line, 50, 50, last);
        p.firstName.set(cp(first));
        p.leagueGoals = static_cast<std::uint8_t>(league);
        p.cupGoals = static_cast<std::uint8_t>(cup);
        p.euroGoals = static_cast<std::uint8_t>(euro);
        return p;
    };
    struct Case {
        std::vector<TPlayer> squad;
        const char* shown;
        const char* why;
    };
    // Goals of all three competitions are added: Nedvěd has 3 + 1 + 1 = 5 and Koller 2 + 0 + 3 =
    // 5, so the earlier in the squad wins, while the keeper's 30 are ignored. A field player
    // without a goal is not named. The last full name has 31 characters and loses its final "ý";
    // accented letters count as one character each.
    const Case cases[] = {
        {{}, "neurčeno", "an empty squad"},
        {{player(Line::Goalkeeper, "Petr", "Čech", 12, 0, 0),
          player(Line::Forward, "Jan", "Koller", 0, 0, 0)},
         "neurčeno",
         "goals conceded never count"},
        {{player(Line::Goalkeeper, "Petr", "Čech", 30, 0, 0),
          player(Line::Midfielder, "Pavel", "Nedvěd", 3, 1, 1),
          player(Line::Forward, "Jan", "Koller", 2, 0, 3),
          player(Line::Forward, "Milan", "Baroš", 4, 0, 0)},
         "Pavel Nedvěd - 5",
         "the first of equal scorers"},
        {{player(Line::Forward, "Bartoloměj Miku", "Svatoplukovický", 1, 0, 0)},
         "Bartoloměj Miku Svatoplukovick - 1",
         "cut to 30 characters"},
    };
    // The entry is given no scorer, so the name shown in the row has to come from the squad.
    THistoryEntry running;
    running.year = 2000;
    running.league = 1;
    for (const Case& c : cases) {
        MiniLeague league(2);
        league.squads[1] = c.squad;
        league.write();
        GameRandom rnd(1);
        HeadlessUi ui;
        const Game game = league.game(rnd, ui);
        // Replaces the history file with this single record. It has to happen before historyRows,
        // which reads the seasons from there.
        writeAllRecords<THistoryEntry>(game.folder.mainHst(), std::span(&running, 1));
        const std::vector<HistoryRow> rows = historyRows(game);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cells[6], c.shown) << c.why;
    }
}

TEST(HistoryView, FirstAndFinishedSeasons) {
    MiniLeague league(2);
    TPlayer scorer = makePlayer(Line::Forward, 50, 50, "Šťastný");
    scorer.leagueGoals = 4;
    league.squads[1] = {makePlayer(Line::Goalkeeper, 50, 50, "Brankář"), scorer};
    league.write();
    GameRandom rnd(1);
    HeadlessUi ui;
    const Game game = league.game(rnd, ui);
    // The first season of a new game, before anybody scored.
    THistoryEntry first;
    first.year = 2000;
    first.league = 1;
    first.cupResult.set("hraje se");
    first.uefaResult.set(cp("neúčast"));
    first.clResult.set("hraje se");
    writeAllRecords<THistoryEntry>(game.folder.mainHst(), std::span(&first, 1));
    std::vector<HistoryRow> rows = historyRows(game);
    ASSERT_EQ(rows.size(), 1u);
    // The third cell is the place, shown as "hraje se" while the season runs; cup, UEFA and CL
    // results follow in that order. The scorer's first name "Jan" is the one makePlayer gives, as
    // the test sets none.
    EXPECT_EQ(rows[0].cells, (Cells{"2000/2001", "1.", "hraje se", "hraje se", "neúčast",
                                    "hraje se", "Jan Šťastný - 4"}));
    // A finished season and the next one running.
    THistoryEntry done = first;
    // Copied from the first entry, so the year, league and UEFA result stay as they were and just
    // the fields set here differ.
    done.place = 3;
    done.topScorerGoals = 17;
    done.topScorer.set(cp("Jan Novák"));
    done.cupResult.set(cp("čtvrtfinále"));
    done.clResult.set(cp("zkl. skupina"));
    THistoryEntry next = first;
    next.year = 2001;
    next.league = 2;
    writeAllRecords<THistoryEntry>(game.folder.mainHst(), std::vector<THistoryEntry>{done, next});
    rows = historyRows(game);
    ASSERT_EQ(rows.size(), 2u);
    // A finished season shows its stored scorer with 17 goals, although the present squad's best
    // has 4. Later changes in the squad must not rewrite past seasons.
    EXPECT_EQ(rows[0].cells, (Cells{"2000/2001", "1.", "3. místo", "čtvrtfinále", "neúčast",
                                    "zkl. skupina", "Jan Novák - 17"}));
    EXPECT_EQ(rows[1].cells[0], "2001/2002");
    EXPECT_EQ(rows[1].cells[1], "2.");
    // The running season, now the second row, still takes its scorer from the squad.
    EXPECT_EQ(rows[1].cells[6], "Jan Šťastný - 4");
}

// Here the history comes from starting a game and is not written by the test, so this checks that
// a new game leaves one valid season behind. Nobody has scored yet, hence "neurčeno".
TEST(HistoryView, NewGameShowsOneRunningSeason) {
    testing::ProgramFixture fx;
    fx.newGame(3, 1, 1, 12);
    GameRandom rnd(1);
    HeadlessUi ui;
    const Game game = fx.load(3, rnd, ui);
    const std::vector<HistoryRow> rows = historyRows(game);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells, (Cells{"2000/2001", "1.", "hraje se", "hraje se", "neúčast",
                                    "hraje se", "neurčeno"}));
}

TEST(MainScreenView, MoneyRoundAndPlaceOfTheManagersClub) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 6, 3);
    const fs::path dir = fx.program.slotDir(0);
    GameRandom rnd(1);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    const int club = s.game().state.clubIndex;
    const struct {
        std::int64_t money;
        const char* shown;
    } amounts[] = {
        {714'383, "714 383 Kč"}, {0, "0 Kč"}, {1'500'000, "1 500 000 Kč"}, {-500, "- 500 Kč"}};
    for (const auto& a : amounts) {
        // The club is read, changed in one field and written back, so its other values stay. The
        // session shows what it loaded, so the slot must be loaded again before the view can
        // change.
        TClub c = readClub(dir, 1, club);
        c.money = a.money;
        writeClub(dir, 1, club, c);
        s.loadSlot(0);
        EXPECT_EQ(s.view().money, a.shown);
    }
    // A new game: no round played, the clubs level and in the file's order,
    // which is no place yet.
    EXPECT_EQ(s.view().round, "0 z 30");
    EXPECT_EQ(s.view().place, "–");
    // The last day of the season, third in the table.
    testing::moveToSeasonEnd(fx.program, 0, 3);
    // The season's end was written to the slot's files behind the session's back; without this
    // load the view would still show round 0.
    s.loadSlot(0);
    EXPECT_EQ(s.view().round, "30 z 30");
    EXPECT_EQ(s.view().place, "3. místo");
    // Level on points, the better goal difference ranks higher.
    TClub second = readClub(dir, 1, club);
    second.points = 68; // the runner-up's points
    // Equal points alone would not settle the order. This goal gives the better difference and
    // lifts the club from third to second.
    second.goalsFor = 1;
    writeClub(dir, 1, club, second);
    s.loadSlot(0);
    EXPECT_EQ(s.view().place, "2. místo");
}

} // namespace
} // namespace dravelin
