// The chronicle: one seeded season played through a session, then held
// against what the rules wrote and the screens showed on the way.
#include "calendar/calendar.h"
#include "calendar/tables.h"
#include "day/chronicle.h"
#include "match/hra.h"
#include "records/chronicle.h"
#include "records/sidefiles.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace dravelin {
namespace {

// The number a result record keeps for its competition.
constexpr int number(Competition c) {
    // The value is compared with the kind in the stored results, so the enumerators' numbers
    // belong to the file format: renumbering them would change what existing files mean.
    return static_cast<int>(c);
}

// The headless interface that keeps the match screens and the final tables it
// was shown, and the messages told after each match screen.
class WatchingUi : public HeadlessUi {
public:
    // One match screen and the messages that came after it, up to the next match screen. They may
    // include messages that have nothing to do with the match, so the test that uses them filters
    // by their wording.
    struct Shown {
        MatchReport report;
        std::vector<std::string> toldAfter;
    };
    std::vector<Shown> matches;
    std::vector<LeagueTables> tables;
    void showMatch(const MatchReport& r) override {
        HeadlessUi::showMatch(r);
        matches.push_back({r, {}});
    }
    void message(const std::string& text, const std::string& title) override {
        HeadlessUi::message(text, title);
        // A message before the first match has no screen to belong to and is not kept here; the
        // base class still gets it.
        if (!matches.empty() && title == "Informace")
            matches.back().toldAfter.push_back(text);
    }
    void showTables(const LeagueTables& t) override {
        HeadlessUi::showTables(t);
        tables.push_back(t);
    }
};

// What the season left on the way: every league round's fixtures with the
// clubs' names, and the cup winners' names, before the season end moved them.
struct SeasonTrail {
    std::map<int, std::vector<std::tuple<std::string, std::string, int, int>>> leagueRounds;
    std::string cupWinner, cupFinalist;
    long managerMatches = 0;
    int careerPlayers = 0;                          // players of leagues 1 and 2 at the season end
    std::map<std::string, std::uint32_t> idsBefore; // "league/club/slot" -> identity
};

// Plays a whole season once for the suite and lets the tests compare the slot's chronicle with
// what the interface and the trail caught on the way. The objects are shared, so a test must not
// play further days: the others count on the slot standing right after its first season end.
class ChronicleSeason : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fx = new testing::ProgramFixture;
        // Slot 1, a club of the 1st league. The expectations below are those of this game with the
        // generator's seed 31, so a change of either plays a different season.
        fx->newGame(1, 1, 5, 2024);
        ui = new WatchingUi;
        ui->answerYes = true;
        rnd = new GameRandom(31);
        session = new Session(fx->program, *rnd, *ui);
        session->loadSlot(1);
        trail = new SeasonTrail;
        // A season takes 77 calls, days 0 to 76, and the last one is the season end.
        for (int day = 0; day <= 76; ++day) {
            if (day == 76) {
                Game& g = session->game();
                for (int n = 1; n <= 2; ++n)
                    for (int r = 1; r <= 16; ++r)
                        trail->careerPlayers += readClub(g.files(), n, r).playerCount;
                // The cup winner may come from any of the three leagues, and the number of clubs
                // is asked for each league. A cupStage of 8 marks the winner and 99 the beaten
                // finalist.
                for (int N = 1; N <= 3; ++N)
                    for (int r = 1; r <= clubCount(g.files(), N); ++r) {
                        const TClub c = readClub(g.files(), N, r);
                        if (c.cupStage == 8)
                            trail->cupWinner = cp1250ToUtf8(c.name.str());
                        if (c.cupStage == 99)
                            trail->cupFinalist = cp1250ToUtf8(c.name.str());
                    }
            }
            session->playDay();
        }
        trail->managerMatches = session->game().managerMatches;
    }
    // The session goes first, as it was built on the program, the generator and the interface.
    static void TearDownTestSuite() {
        delete session;
        delete rnd;
        delete ui;
        delete trail;
        delete fx;
    }
    Store& files() { return session->game().files(); }

    // Pointers, so that the objects are made in SetUpTestSuite and gone in TearDownTestSuite and
    // do not live from program start to exit.
    static testing::ProgramFixture* fx;
    static WatchingUi* ui;
    static GameRandom* rnd;
    static Session* session;
    static SeasonTrail* trail;
};

// Null until the suite is set up; deleting a null pointer does nothing, so the teardown copes with
// a setup that stopped half way.
testing::ProgramFixture* ChronicleSeason::fx = nullptr;
WatchingUi* ChronicleSeason::ui = nullptr;
GameRandom* ChronicleSeason::rnd = nullptr;
Session* ChronicleSeason::session = nullptr;
SeasonTrail* ChronicleSeason::trail = nullptr;

TEST_F(ChronicleSeason, KeepsEveryMatchOfEveryCompetitionWithItsDecision) {
    const ChronicleView v(files());
    std::map<int, int> perKind;
    for (const TResult& r : v.files().results) {
        EXPECT_EQ(r.year, 2000);
        ++perKind[r.kind];
        // Only the part of the decision that tells how a tie was settled is compared; the mask
        // drops the rest of the value.
        const int how = r.decision & kTieHowMask;
        const CalendarDay* day = calendarDay(r.day);
        ASSERT_NE(day, nullptr);
        // Second legs are sorted out first, because even one with unequal goals must carry a
        // decision. Of the other matches a cup match at 1:1 needs lots, while a cup match at 2:1
        // or a league match at 1:1 must carry none.
        const bool secondLeg =
            day->kind == DayKind::UefaSecondLeg || day->kind == DayKind::ChampionsSecondLeg;
        const bool single = r.kind == number(Competition::Cup);
        if (secondLeg) {
            EXPECT_NE(how, kTieNone) << "every second leg tells who went through";
        } else if (single && r.homeGoals == r.awayGoals) {
            EXPECT_EQ(how, kTieLots) << "a level cup match is decided by lot";
        } else if (!(r.kind == number(Competition::ChampionsLeague) && r.day == 74) &&
                   !(r.kind == number(Competition::UefaCup) && r.day == 71)) {
            EXPECT_EQ(how, kTieNone) << roundCaption(r);
        }
    }
    // Both leagues' 30 rounds, the board of the other league included.
    EXPECT_EQ(perKind[number(Competition::FirstLeague)], 240);
    EXPECT_EQ(perKind[number(Competition::SecondLeague)], 240);
    EXPECT_GT(perKind[number(Competition::Cup)], 100);
    EXPECT_GT(perKind[number(Competition::UefaCup)], 100);
    EXPECT_GT(perKind[number(Competition::ChampionsLeague)], 100);
    for (int league = 1; league <= 2; ++league)
        for (int round = 1; round <= 30; ++round) {
            // Asked round by round as well, since a total of 240 could hide a round with too many
            // matches and another with too few.
            ResultFilter f;
            f.league = league;
            f.round = round;
            EXPECT_EQ(filterResults(v, 2000, f).size(), 8u) << league << "/" << round;
        }
}

TEST_F(ChronicleSeason, TheManagersMatchesAreKeptAsTheirScreenShowedThem) {
    const ChronicleView v(files());
    const std::vector<ClubMatch> kept = managerMatches(v, std::nullopt, std::nullopt, 0);
    // The kept matches and the shown screens are paired by index below, so the counts must agree
    // and both must run in the order played. An ASSERT keeps the loop from reading past the
    // shorter list.
    ASSERT_EQ(kept.size(), ui->matches.size());
    EXPECT_EQ(static_cast<long>(kept.size()), trail->managerMatches);
    int halfTimes = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const MatchReport& shown = ui->matches[i].report;
        // The text is put together again from the stored records, with club and player names
        // looked up in the chronicle, and must equal what the screen said.
        const ReportText t = reportText(v, kept[i]);
        SCOPED_TRACE(t.homeName + " - " + t.awayName);
        EXPECT_EQ(t.title, shown.title);
        EXPECT_EQ(t.stadium, shown.stadium);
        EXPECT_EQ(t.crowd, shown.crowd);
        EXPECT_EQ(t.homeName, shown.homeName);
        EXPECT_EQ(t.awayName, shown.awayName);
        EXPECT_EQ(t.homeCoach, shown.homeCoach);
        EXPECT_EQ(t.awayCoach, shown.awayCoach);
        EXPECT_EQ(t.homeLineup, shown.homeLineup);
        EXPECT_EQ(t.awayLineup, shown.awayLineup);
        // The screen's goals go through the same sorting as the kept report's, so the order in
        // which the match produced them does not matter.
        std::vector<std::string> home, away;
        for (const GoalLine& g : sortedGoalLines(shown.homeScorers))
            home.push_back(g.text);
        for (const GoalLine& g : sortedGoalLines(shown.awayScorers))
            away.push_back(g.text);
        EXPECT_EQ(t.homeScorers, home);
        EXPECT_EQ(t.awayScorers, away);
        // The half-time score is worked out from the goals' minutes, with minute 45 still in the
        // first half. Home goals at 12, 45 and 60 and an away goal at 46 give (2:0).
        int h = 0, a = 0;
        for (const GoalLine& g : shown.homeScorers)
            h += g.minute <= 45;
        for (const GoalLine& g : shown.awayScorers)
            a += g.minute <= 45;
        EXPECT_EQ(t.halfTime, "(" + std::to_string(h) + ":" + std::to_string(a) + ")");
        halfTimes += h + a;
        // The cards and injuries told after the screen, in their order.
        std::vector<std::string> told;
        // Keeps the messages that someone was shown a card or got injured and drops others that
        // came before the next match.
        for (const std::string& m : ui->matches[i].toldAfter)
            if (m.find(" dostal ") != std::string::npos ||
                m.find(" se zranil ") != std::string::npos)
                told.push_back(m);
        EXPECT_EQ(t.told, told);
    }
    // Without a single first-half goal in the season the comparisons above would have passed on
    // (0:0) alone.
    EXPECT_GT(halfTimes, 0);
}

TEST_F(ChronicleSeason, TheSeasonEndArchivesItsTablesListsAndWinners) {
    const ChronicleView v(files());
    ASSERT_EQ(v.files().seasons.size(), 1u);
    const TChronicleSeason& s = v.files().seasons[0];
    EXPECT_EQ(s.year, 2000);
    // The final tables and lists as the season end showed them.
    ASSERT_EQ(ui->tables.size(), 2u);
    for (std::size_t n = 0; n < 2; ++n) {
        const LeagueTables& shown = ui->tables[n];
        for (std::size_t k = 0; k < 16; ++k) {
            EXPECT_EQ(v.clubName(s.tables[n][k].club), shown.clubs[0][k].club);
            EXPECT_EQ(s.tables[n][k].points, shown.clubs[0][k].points);
            EXPECT_EQ(s.tables[n][k].goalsFor, shown.clubs[0][k].goalsFor);
            const TStatRow& scorer = s.scorers[n][k];
            // The screen shows " - " where the list has fewer than 16 scorers. The archive holds
            // club 0 there, and with no player to look up the career check is skipped.
            if (shown.scorers[k].name == " - ") {
                EXPECT_EQ(scorer.club, 0);
                continue;
            }
            EXPECT_EQ(v.name(scorer.name), shown.scorers[k].name);
            EXPECT_EQ(v.clubName(scorer.club), shown.scorers[k].club);
            EXPECT_EQ(std::to_string(scorer.goals), shown.scorers[k].value);
            // The scorer's identity leads to his career: that season's line
            // holds his league goals.
            const auto line = std::find_if(
                v.files().careers.begin(), v.files().careers.end(),
                [&](const TCareerLine& c) { return c.player == scorer.player && c.year == 2000; });
            // The line is used right below, so the test has to stop here if there is none.
            ASSERT_NE(line, v.files().careers.end()) << v.name(scorer.name);
            EXPECT_EQ(line->leagueGoals, scorer.goals) << v.name(scorer.name);
        }
        for (std::size_t k = 0; k < 16; ++k) {
            if (shown.keepers[k].name != " - ") {
                EXPECT_EQ(v.name(s.keepers[n][k].name), shown.keepers[k].name);
            }
        }
    }
    EXPECT_EQ(v.clubName(s.finals[kCupFinal].winner), trail->cupWinner);
    EXPECT_EQ(v.clubName(s.finals[kCupFinal].finalist), trail->cupFinalist);
    EXPECT_GT(s.finals[kCupFinal].winnerGoals, s.finals[kCupFinal].finalistGoals);
    // Club number 0 means no club, so these two only ask that a winner was archived.
    EXPECT_NE(s.finals[kUefaFinal].winner, 0);
    EXPECT_NE(s.finals[kChampionsFinal].winner, 0);
    // Promotion and relegation: the tables' ends.
    EXPECT_EQ(s.downFromFirst[0], s.tables[0][14].club);
    EXPECT_EQ(s.downFromFirst[1], s.tables[0][15].club);
    EXPECT_EQ(s.upToFirst[0], s.tables[1][0].club);
    EXPECT_EQ(s.downFromSecond[1], s.tables[1][15].club);
    for (std::uint16_t up : s.upToSecond) {
        EXPECT_NE(up, 0);
        // The clubs that come up must not stand in the 2nd league's final table, since they did
        // not play in it that season.
        EXPECT_EQ(std::count_if(s.tables[1].begin(), s.tables[1].end(),
                                [&](const TTableRow& r) { return r.club == up; }),
                  0)
            << "a club of the lower leagues";
    }
    EXPECT_EQ(v.clubName(s.managerClub), cp1250ToUtf8(session->club().name.str()));
    // The history's first entry is the season that has just ended.
    EXPECT_EQ(s.managerPlace, readHistory(files()).front().place);
    const std::vector<SeasonRow> rows = seasonRows(v);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].seasonText, "2000/2001");
    EXPECT_EQ(rows[0].champion1, ui->tables[0].clubs[0][0].club);
}

TEST_F(ChronicleSeason, RecordsComeFromTheKeptMatches) {
    const ChronicleView v(files(), session->club().name.str());
    const RecordsView r = recordsView(v, files());
    // The largest crowd is worked out straight from the stored results, independently of the view
    // under test, and then looked for in its text as plain digits without grouping.
    int margin = 0, crowd = 0;
    for (const TResult& x : v.files().results) {
        margin = std::max(margin, std::abs(x.homeGoals - x.awayGoals));
        crowd = std::max(crowd, x.attendance);
    }
    EXPECT_NE(r.recordAttendance.find(std::to_string(crowd) + " diváků"), std::string::npos)
        << r.recordAttendance;
    // A dash is the text of a record that nothing has set.
    EXPECT_NE(r.biggestWin, "–");
    EXPECT_NE(r.unbeatenRun, "–");
}

TEST_F(ChronicleSeason, TheSlotWithItsChronicleLoadsAgain) {
    // The slot is copied into a second program, so the load starts from the files alone and not
    // from anything the playing session still holds.
    testing::ProgramFixture other;
    const fs::path dir = other.program.slotDir(1);
    fs::create_directories(dir);
    // The session's state is written out before the copying, so that the copied files belong
    // together.
    session->saveState();
    for (const fs::directory_entry& e : fs::directory_iterator(fx->program.slotDir(1)))
        if (e.is_regular_file())
            fs::copy_file(e.path(), dir / e.path().filename());
    GameRandom r(1);
    HeadlessUi quiet;
    Session again(other.program, r, quiet);
    EXPECT_NO_THROW(again.loadSlot(1));
}

// A slot of an older build has no chronicle: it opens and starts one.
TEST(Chronicle, AnOlderSlotOpensAndStartsItsChronicleThatDay) {
    testing::ProgramFixture fx;
    fx.newGame(2, 2, 3, 77);
    const fs::path dir = fx.program.slotDir(2);
    // A new game writes no chronicle files, so its slot can stand for one that never had them.
    for (const char* f : {kChronicleClubsFile, kResultsFile, kSeasonsFile})
        EXPECT_FALSE(fs::exists(dir / f)) << f;
    GameRandom rnd(5);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(2);
    s.playDay(); // day 0: a cup round and the European qualifiers
    {
        const ChronicleView v(s.game().files());
        EXPECT_FALSE(v.files().results.empty());
        for (const TResult& r : v.files().results)
            EXPECT_EQ(r.day, 0);
    }
    // A new game over the slot starts a chronicle of its own.
    {
        GameRandom again(78);
        HeadlessUi quiet;
        buildNewGame(fx.program, {2, true, "Znovu", "Jan Tester", 1, 4}, again, quiet);
    }
    // Read through a store of its own, after the old session has played a day into the same slot:
    // nothing of that day may be left.
    Store files(dir);
    const ChronicleFiles c = readChronicle(files);
    EXPECT_TRUE(c.clubs.empty());
    EXPECT_TRUE(c.names.empty());
    EXPECT_TRUE(c.results.empty());
}

// A chronicle file that does not hold what it must refuses the slot with a
// message naming the file; the game's own files are not touched.
TEST(Chronicle, ADamagedChronicleRefusesTheSlotNamingTheFile) {
    testing::ProgramFixture fx;
    fx.newGame(1, 1, 2, 11);
    {
        GameRandom rnd(5);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        s.loadSlot(1);
        // Up to the manager's first match, and that one.
        while (!fs::exists(fx.program.slotDir(1) / kReportsFile))
            s.playDay();
    }
    const fs::path dir = fx.program.slotDir(1);
    const testing::Files good = testing::snapshot(dir);
    // Overwrites bytes in place and restores the whole directory with that one file changed, which
    // also undoes the damage of the case before. The ASSERT leaves the lambda, not the test.
    const auto patch = [&](const char* file, std::size_t offset, std::vector<std::uint8_t> bytes) {
        std::vector<char> b = good.at(file);
        ASSERT_LE(offset + bytes.size(), b.size());
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
        testing::Files damaged = good;
        damaged[file] = b;
        testing::restore(dir, damaged);
    };
    // The damage is a function because not every case overwrites bytes: the first cuts one off. It
    // runs in the loop, after the check that the game holds the file at all.
    struct Case {
        const char* file;
        std::function<void()> damage;
        const char* why;
    };
    const std::size_t results = good.at(kResultsFile).size();
    const std::vector<Case> cases = {
        {kResultsFile,
         [&] {
             // One byte less leaves a size that is no multiple of a record's.
             testing::Files d = good;
             d[kResultsFile].pop_back();
             testing::restore(dir, d);
         },
         "není násobkem"},
        {kResultsFile, [&] { patch(kResultsFile, 3, {9}); }, "neplatná soutěž"},
        {kResultsFile,
         [&] {
             patch(kResultsFile, 6, {0xFF, 0xFF});
         },
         "neznámý klub"},
        {kResultsFile, [&] { patch(kResultsFile, 5, {0x33}); }, "rozhodnutí"},
        {kResultsFile, [&] { patch(kResultsFile, 10, {11}); }, "gólů"},
        {kReportsFile,
         [&] {
             // Results are counted from 0, so their number is the first index that does not exist:
             // with 40 results the last is 39, and a report of match 40 belongs to none.
             const auto n = static_cast<std::uint32_t>(results / TResult::kSize);
             patch(kReportsFile, 0,
                   {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0, 0});
         },
         "neznámý zápas"},
        {kReportsFile, [&] { patch(kReportsFile, 36, {9}); }, "10 hráčů"},
        {kReportsFile,
         [&] {
             patch(kReportsFile, 28, {0xFF, 0xFF, 0xFF, 0x7F});
         },
         "jméno"},
        {kChronicleClubsFile, [&] { patch(kChronicleClubsFile, 0, {31}); }, "delší"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        // Such a case is reported and skipped, so that the remaining ones still run.
        if (!good.count(c.file)) {
            ADD_FAILURE() << "the game holds no " << c.file;
            continue;
        }
        c.damage();
        GameRandom rnd(5);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        try {
            s.loadSlot(1);
            ADD_FAILURE() << "the slot loaded";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
        // The refused load may not have written anything. A file it had added would be missing
        // from the good snapshot and make at() throw.
        for (const auto& [name, bytes] : testing::snapshot(dir)) {
            if (name != c.file) {
                EXPECT_TRUE(bytes == good.at(name)) << name;
            }
        }
    }
}

// A day that fails half way leaves the chronicle as it was before the day:
// the archive is written in the day's unit of work or not at all.
// A day that fails after some of its matches is played again from its start.
// The chronicle keeps what it knows of its clubs and names from day to day;
// it must not keep the clubs and names of a day that failed. Each day fails
// once here, and the chronicle ends as that of the same game played without
// a failure.
TEST(Chronicle, ADayPlayedAgainAfterAFailureIsKeptOnce) {
    testing::ProgramFixture fx;
    // Two slots with the same game: slot 2 is played without failures as the model, slot 1 with
    // them.
    fx.newGame(1, 1, 4, 19);
    fx.newGame(2, 1, 4, 19);
    struct FailingOnce : HeadlessUi {
        void showBoard(const BoardView& board) override {
            HeadlessUi::showBoard(board);
            // The exchange disarms the interface as it throws, so the same day can be played
            // through at the second try.
            if (std::exchange(armed, false))
                throw IoError(fs::path("test"), "selhání po zápasech dne");
        }
        bool armed = false;
    };
    const int days = 14;
    {
        GameRandom rnd(3);
        HeadlessUi ui;
        ui.answerYes = true;
        Session s(fx.program, rnd, ui);
        s.loadSlot(2);
        for (int d = 0; d < days; ++d)
            s.playDay();
    }
    // The same seed as in the clean run, or the two games would part from the first day.
    GameRandom rnd(3);
    FailingOnce ui;
    ui.answerYes = true;
    Session s(fx.program, rnd, ui);
    s.loadSlot(1);
    int failed = 0;
    for (int d = 0; d < days; ++d) {
        // A copy of the generator, since the failed attempt has already used some of its draws.
        const GameRandom atStart = rnd;
        ui.armed = true;
        try {
            s.playDay();
        } catch (const IoError&) {
            ++failed;
            // The day counter must not have moved, or the second try would play the next day.
            ASSERT_EQ(s.game().state.day, d);
            // Played again with the draws it had: as the clean game played it.
            rnd = atStart;
            s.playDay();
        }
    }
    // A day that shows no board does not fail. At least 8 of the 14 have to, or the comparison
    // below would say little.
    EXPECT_GT(failed, days / 2);
    for (const ChronicleFileInfo& f : kChronicleFiles) {
        SCOPED_TRACE(f.name);
        const fs::path once = fx.program.slotDir(1) / f.name;
        const fs::path clean = fx.program.slotDir(2) / f.name;
        ASSERT_EQ(fs::exists(once), fs::exists(clean));
        if (fs::exists(clean)) {
            // The bytes are compared inside EXPECT_TRUE, so a difference does not print both files
            // in full.
            EXPECT_TRUE(testing::bytesOf(once) == testing::bytesOf(clean));
        }
    }
}

TEST(Chronicle, AFailedSeasonEndLeavesNoHalfArchive) {
    testing::ProgramFixture fx;
    fx.newGame(1, 1, 4, 19);
    const fs::path dir = fx.program.slotDir(1);
    struct Failing : HeadlessUi {
        void showTables(const LeagueTables& t) override {
            HeadlessUi::showTables(t);
            // The first league's tables pass and the second's throw, which stops the season end
            // when part of its work is done.
            if (++shown == 2)
                throw IoError(fs::path("test"), "selhání uprostřed konce sezóny");
        }
        int shown = 0;
    };
    GameRandom rnd(3);
    Failing ui;
    ui.answerYes = true;
    Session s(fx.program, rnd, ui);
    s.loadSlot(1);
    // Plays days 0 to 75; the next call is the season end.
    for (int d = 0; d < 76; ++d)
        s.playDay();
    const testing::Files before = testing::snapshot(dir);
    EXPECT_THROW(s.playDay(), IoError);
    const testing::Files after = testing::snapshot(dir);
    // The whole slot is compared, not just the chronicle, so a change to any of its files by the
    // failed day shows up.
    EXPECT_EQ(after, before);
    EXPECT_EQ(after.count(kSeasonsFile), 0u);
}

} // namespace
} // namespace dravelin
