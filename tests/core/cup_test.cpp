// The domestic cup and the finals on a small hand-made domestic world: every
// club plays with an empty squad, so each match ends 0:0 after its two crowd
// draws and the scripted lots decide every tie.
#include "calendar/board.h"
#include "competitions/cup.h"
#include "competitions/finals.h"
#include "records/cp1250.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace dravelin {
namespace {

// Leagues 1..3 of slot 0 with `perLeague` clubs each; the manager runs club
// `managerClub` of league `managerLeague`.
class CupWorld {
public:
    // Builds the world in memory, apart from the slot folder it creates. Tests adjust clubs and
    // state afterwards and then call write(), since the code under test works on the files.
    CupWorld(int managerLeague, int managerClub, std::array<int, 3> perLeague = {4, 4, 8})
        : program(tmp.path()) {
        fs::create_directories(program.slotDir(0));
        // N is the league number counted from 1 while the arrays count from 0, hence the N - 1 in
        // each index.
        for (int N = 1; N <= 3; ++N) {
            auto& clubs = leagues[static_cast<std::size_t>(N - 1)];
            clubs.resize(static_cast<std::size_t>(perLeague[static_cast<std::size_t>(N - 1)]));
            for (std::size_t r = 0; r < clubs.size(); ++r) {
                TClub& c = clubs[r];
                const std::string id = std::to_string(N) + "-" + std::to_string(r + 1);
                c.name.set("Klub " + id);
                c.shortName.set("K" + id);
                c.formation.set("4-4-2");
                c.country.set("CZE");
                c.money = 1'000'000;
                // The crest number equals the club code, league * 100 + club number, so club 5 of
                // league 3 gets 305. The board checks rely on this when they ask for
                // crestPicture(201).
                c.crest = N * 100 + static_cast<int>(r) + 1;
            }
        }
        state.slotName.set("0");
        state.league = static_cast<std::uint8_t>(managerLeague);
        // The club number counts from 1 like the codes: CupWorld(2, 1) makes 2-1, code 201, the
        // manager's club.
        state.clubIndex = static_cast<std::uint8_t>(managerClub);
        state.leagueRound = 1;
        history.year = 2000;
        // The result text of a cup still running. Tests compare against it to show that a day left
        // the manager's history alone.
        history.cupResult.set("hraje se");
    }
    // Splits a code into array positions: 305 gives league index 305 / 100 - 1 = 2 and club index
    // 305 % 100 - 1 = 4. Nothing is range-checked, so pass codes of existing clubs only. A change
    // made here reaches the disk only through a later write().
    TClub& club(std::int32_t code) {
        return leagues[static_cast<std::size_t>(code / 100 - 1)]
                      [static_cast<std::size_t>(code % 100 - 1)];
    }
    // Puts the whole world on disk: clubs and players of each league, the history and the saved
    // state. Call it after the last change to the setup and before the day is played.
    void write() {
        for (int N = 1; N <= 3; ++N) {
            const auto& clubs = leagues[static_cast<std::size_t>(N - 1)];
            writeAllRecords<TClub>(clubFile(dir(), N), clubs);
            // Each club gets kSquadSlots default player records, which is what makes its squad
            // empty. The player file must grow with the number of clubs.
            writeAllRecords<TPlayer>(playerFile(dir(), N),
                                     std::vector<TPlayer>(clubs.size() * kSquadSlots));
        }
        // The current season goes last because cupResult() reads the last entry. The blank entry
        // before it makes the history longer than one record.
        writeAllRecords<THistoryEntry>(dir() / "main.hst",
                                       std::vector<THistoryEntry>{THistoryEntry{}, history});
        saveGameState(dir() / "main.sav", state);
    }
    fs::path dir() const { return program.slotDir(0); }
    Game game(RandomSource& rnd, UserInterface& ui) const { return Game(program, state, rnd, ui); }
    // Reads the club back from its file, so it shows what the played day wrote. club() still
    // returns the values of the setup.
    TClub stored(std::int32_t code) const { return readClub(dir(), code / 100, code % 100); }
    std::string cupResult() const {
        // The history text is held in code page 1250, so it is converted before being compared
        // with the UTF-8 literals of the tests.
        return cp1250ToUtf8(readLastHistory(dir() / "main.hst").cupResult.str());
    }

    // Must stay declared before program: members are initialised in declaration order, and program
    // is built from the path of this folder.
    testing::TempDir tmp;
    ProgramFolder program;
    TGameState state;
    THistoryEntry history;
    std::array<std::vector<TClub>, 3> leagues;
};

// Each empty-squad match asks for two crowd draws.
void pushMatches(ScriptedRandom& rnd, int matches) {
    // Two zeros per match, so 48 matches take 96 draws. They have to be pushed before the lots,
    // because a round asks for the crowds of its matches first and for the lots afterwards.
    for (int i = 0; i < 2 * matches; ++i)
        rnd.push(0);
}

// The scripted draws first, then a seeded generator: for rounds whose draw
// is too long to script but whose results must be forced.
class ScriptThenSeeded final : public RandomSource {
public:
    ScriptedRandom script;
    int Random(int n) override {
        // The switch happens when the script runs dry, so its length must match the scripted part
        // exactly. A number too many would be used up by the following cup draw, and one too few
        // would leave the last lot to the generator.
        return script.remaining() > 0 ? script.Random(n) : rest_.Random(n);
    }

private:
    // The fixed seed makes the unscripted part of a round the same sequence in each run.
    GameRandom rest_{2024};
};

TEST(SingleMatch, DecidedByGoalsOrByTheLot) {
    struct Case {
        const char* what;
        int home, away;
        std::vector<int> lot; // scripted draws
        bool homeWins;
        int homeAfter, awayAfter;
    };
    // The lots cover both ends of each half: 0 and 4 give the tie to the home side, 5 and 9 to the
    // away side. The lot also adds one goal to the winner, so 1:1 with lot 4 becomes 2:1, while a
    // match decided on goals keeps its score.
    const Case cases[] = {
        {"home win, no lot", 3, 1, {}, true, 3, 1},
        {"away win, no lot", 0, 2, {}, false, 0, 2},
        {"level, lot 4 for the home side", 1, 1, {4}, true, 2, 1},
        {"level, lot 5 for the away side", 1, 1, {5}, false, 1, 2},
        {"goalless, lot 0", 0, 0, {0}, true, 1, 0},
        {"goalless, lot 9", 0, 0, {9}, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRandom rnd;
        rnd.push(c.lot.begin(), c.lot.end());
        TCupTie t;
        t.homeGoals = static_cast<std::uint8_t>(c.home);
        t.awayGoals = static_cast<std::uint8_t>(c.away);
        EXPECT_EQ(decideSingleMatch(t, rnd), c.homeWins);
        EXPECT_EQ(t.homeGoals, c.homeAfter);
        EXPECT_EQ(t.awayGoals, c.awayAfter);
        // Catches a level tie that was decided without asking for its lot.
        EXPECT_EQ(rnd.remaining(), 0u);
    }
}

// The cup final of day 73 between 2-1 (home) and 3-5 (away).
class CupFinal : public ::testing::Test {
protected:
    // Plays the final in a world the test has built, since each test puts the manager at a
    // different club. Three draws are scripted: two zeros for the crowd, then the lot. A lot below
    // 5 lets 2-1 win 1:0, a higher one lets 3-5 win 0:1.
    void play(CupWorld& w, int lot) {
        w.state.day = 73;
        w.state.cupTies[0] = TCupTie{201, 305, 0, 0, {}};
        // Both finalists have to stand at stage 8. The winner keeps that value and the loser is
        // moved to 99.
        w.club(201).cupStage = 8;
        w.club(305).cupStage = 8;
        w.write();
        pushMatches(rnd, 1);
        rnd.push(lot);
        Game game = w.game(rnd, ui);
        ResultsBoard board(w.program);
        playFinal(game, board, cupFinalRules());
        // The final must use up its three draws and not leave the lot behind.
        EXPECT_EQ(rnd.remaining(), 0u);
        // Kept in the fixture because game ends with this function and the tests check the goals
        // afterwards.
        tie = game.state.cupTies[0];
    }
    ScriptedRandom rnd;
    HeadlessUi ui;
    TCupTie tie;
};

TEST_F(CupFinal, ManagerWinsADrawnFinalByLot) {
    CupWorld w(2, 1);
    play(w, 3);
    EXPECT_EQ(tie.homeGoals, 1);
    EXPECT_EQ(tie.awayGoals, 0);
    const TClub winner = w.stored(201), loser = w.stored(305);
    EXPECT_EQ(winner.cupStage, 8);
    // Winning the cup also enters the club in the European stage field. The loser's field stays at
    // 0.
    EXPECT_EQ(winner.euroStage, 2);
    EXPECT_EQ(loser.cupStage, 99);
    EXPECT_EQ(loser.euroStage, 0);
    EXPECT_EQ(winner.money, 1'000'000 + 5'000'000);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Za vitězství v poháru ČMFS získáváš 5,000,000 Kč!");
    EXPECT_EQ(ui.messages[0].title, "Informace");
    ASSERT_EQ(ui.moneyShown.size(), 1u);
    // The amount shown is the new balance, 1 000 000 + 5 000 000, whereas the message names the
    // prize alone.
    EXPECT_EQ(ui.moneyShown[0], "6 000 000 Kč");
    EXPECT_EQ(w.cupResult(), "vítěz");

    // The board: only the first row, the manager in red, the empty crest elsewhere.
    ASSERT_EQ(ui.boards.size(), 1u);
    const BoardView& b = ui.boards[0];
    EXPECT_EQ(b.title, "Finále poháru ČMFS");
    EXPECT_EQ(b.rows[0].home.name, "K2-1");
    EXPECT_EQ(b.rows[0].home.colour, NameColour::Red);
    EXPECT_EQ(b.rows[0].home.goals, "1");
    EXPECT_EQ(b.rows[0].away.name, "K3-5");
    EXPECT_EQ(b.rows[0].away.colour, NameColour::Default);
    EXPECT_EQ(b.rows[0].away.goals, "0");
    // Row 0 shows the club's own crest. The seven unused rows below must show picture 0 with blank
    // names and goals.
    EXPECT_EQ(b.rows[0].home.crest, w.program.crestPicture(201));
    for (std::size_t r = 1; r < 8; ++r) {
        EXPECT_EQ(b.rows[r].home.name, "");
        EXPECT_EQ(b.rows[r].away.goals, "");
        EXPECT_EQ(b.rows[r].away.crest, w.program.crestPicture(0));
    }
}

// The manager's club is now the away side, so his result must be found from either side of the
// tie. Lot 2 sends the cup to 2-1.
TEST_F(CupFinal, ManagerLosesAtTheAwaySideByLot) {
    CupWorld w(3, 5);
    play(w, 2);
    EXPECT_EQ(tie.homeGoals, 1);
    EXPECT_EQ(w.stored(305).cupStage, 99);
    EXPECT_EQ(w.stored(305).euroStage, 0);
    EXPECT_EQ(w.stored(305).money, 1'000'000);
    EXPECT_EQ(w.stored(201).cupStage, 8);
    EXPECT_EQ(w.stored(201).euroStage, 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Byl jsi vyřazen až ve finále poháru ČMFS!");
    EXPECT_TRUE(ui.moneyShown.empty());
    EXPECT_EQ(w.cupResult(), "finále");
}

// The manager runs 1-2, which is not in the final. The stages of both finalists are still written,
// but he gets no message, no prize and no history entry. Lot 7 also covers an away win, so 8 and
// 99 change places.
TEST_F(CupFinal, ManagerOutsideTheFinalHearsNothing) {
    CupWorld w(1, 2);
    play(w, 7);
    EXPECT_EQ(tie.awayGoals, 1);
    EXPECT_EQ(w.stored(305).cupStage, 8);
    EXPECT_EQ(w.stored(201).cupStage, 99);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w.cupResult(), "hraje se");
    EXPECT_EQ(w.stored(102).money, 1'000'000);
}

TEST(Final, EuropeanRulesUseTheirOwnCodesAndNoCupExtras) {
    CupWorld w(1, 1);
    w.state.day = 71;
    // European codes have three digits for the club: 1001 is club 1 of league 1 and 3002 is club 2
    // of league 3, the same clubs as the domestic codes 101 and 302 used below.
    w.state.uefaTies[0].first = TCupTie{1001, 3002, 0, 0, {}};
    w.club(101).euroStage = 9;
    w.club(302).euroStage = 9;
    w.club(101).cupStage = 8; // the domestic cup is not touched
    w.write();
    FinalRules rules;
    rules.caption = "finále poháru UEFA";
    // Returns a reference, so the goals of the final land in the game state itself, where they are
    // checked below.
    rules.tie = [](TGameState& s) -> TCupTie& { return s.uefaTies[0].first; };
    rules.kind = Competition::UefaCup;
    rules.codes = kEuropeanCodes;
    // The pointers to members choose which club field and which history field the final writes.
    // This lets the test check that cupStage and cupResult stay as they were.
    rules.stage = &TClub::euroStage;
    // The loser drops from 9 to 0 and the winner ends at 9, the value he already had, unlike the
    // domestic pair of 99 and 8.
    rules.loserValue = 0;
    rules.winnerValue = 9;
    rules.history = &THistoryEntry::uefaResult;
    ScriptedRandom rnd;
    pushMatches(rnd, 1);
    rnd.push(8);
    HeadlessUi ui;
    Game game = w.game(rnd, ui);
    ResultsBoard board(w.program);
    playFinal(game, board, rules);
    EXPECT_EQ(game.state.uefaTies[0].first.awayGoals, 1);
    EXPECT_EQ(w.stored(101).euroStage, 0);
    EXPECT_EQ(w.stored(101).cupStage, 8);
    EXPECT_EQ(w.stored(302).euroStage, 9);
    EXPECT_EQ(cp1250ToUtf8(readLastHistory(w.dir() / "main.hst").uefaResult.str()), "finále");
    EXPECT_EQ(w.cupResult(), "hraje se");
    // The manager runs 1-1 and loses this final, yet he is told nothing. His exit appears in the
    // history alone.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w.stored(101).money, 1'000'000) << "no prize outside the domestic cup";
    ASSERT_EQ(ui.boards.size(), 1u);
    EXPECT_EQ(ui.boards[0].title, "finále poháru UEFA");
}

TEST(Final, RefusesACodeOutsideTheLeagues) {
    CupWorld w(1, 1);
    // 905 would be club 5 of league 9, and only leagues 1 to 3 exist. The other code is valid, so
    // one bad side is enough for a refusal.
    w.state.cupTies[0] = TCupTie{201, 905, 0, 0, {}};
    w.write();
    ScriptedRandom rnd;
    HeadlessUi ui;
    Game game = w.game(rnd, ui);
    ResultsBoard board(w.program);
    EXPECT_THROW(playFinal(game, board, cupFinalRules()), IoError);
    EXPECT_EQ(rnd.drawn(), 0u) << "nothing played";
}

// --- The rounds before the final ---------------------------------------

int countStage(const CupWorld& w, int stage) {
    int n = 0;
    for (int N = 1; N <= 3; ++N)
        for (const TClub& c : readAllRecords<TClub>(clubFile(w.dir(), N)))
            n += c.cupStage == stage;
    return n;
}

// Every drawn tie holds two different clubs that now stand at `stage`.
void expectDrawnTies(const CupWorld& w, const TGameState& st, int ties, int stage) {
    // One set serves both sides of all ties, so it catches a club drawn into two ties as well as a
    // club drawn against itself.
    std::set<std::int32_t> seen;
    for (int i = 0; i < ties; ++i) {
        const TCupTie& t = st.cupTies[static_cast<std::size_t>(i)];
        for (const std::int32_t code : {t.home, t.away}) {
            EXPECT_TRUE(seen.insert(code).second) << "club " << code << " drawn twice";
            EXPECT_EQ(w.stored(code).cupStage, stage) << "club " << code;
        }
    }
}

// Day 2 with the real sizes: 16 first-league clubs waiting at stage 2 and 48
// ties between the 16 second-league and 80 lower-league clubs; tie 1 is
// 2-1 against 2-2. Tie i (from 0) is decided by lot `lot(i)`.
class FirstRound : public ::testing::Test {
protected:
    CupWorld w{2, 1, {16, 16, 80}};
    ScriptThenSeeded rnd;
    HeadlessUi ui;
    std::vector<std::int32_t> drawnClubs;

    // Fills the world in memory only. play() writes it, which leaves a test free to change the
    // manager first.
    void SetUp() override {
        w.state.day = 2;
        for (int r = 1; r <= 16; ++r)
            w.club(100 + r).cupStage = 2;
        for (int r = 1; r <= 16; ++r)
            drawnClubs.push_back(200 + r);
        for (int r = 1; r <= 80; ++r)
            drawnClubs.push_back(300 + r);
        // Pairs neighbours in the list: tie 0 is 201-202, tie 8 is 301-302 and tie 47 is 379-380.
        // The 16 first-league clubs share stage 2 but have no tie.
        for (std::size_t i = 0; i < 48; ++i) {
            w.state.cupTies[i] = TCupTie{drawnClubs[2 * i], drawnClubs[2 * i + 1], 0, 0, {}};
            w.club(drawnClubs[2 * i]).cupStage = 2;
            w.club(drawnClubs[2 * i + 1]).cupStage = 2;
        }
    }
    // Plays the day; tie 1 gets `firstLot`, the others alternate.
    TGameState play(int firstLot) {
        w.write();
        // The script holds 96 crowd draws and 48 lots, 144 numbers in all. The draw of the next
        // round then runs on the seeded generator.
        pushMatches(rnd.script, 48);
        rnd.script.push(firstLot);
        // Even ties go to the home side with lot 2, odd ones to the away side with lot 7. Tie 1,
        // 203-204, is therefore won by 204.
        for (int i = 1; i < 48; ++i)
            rnd.script.push(i % 2 == 0 ? 2 : 7);
        Game game = w.game(rnd, ui);
        ResultsBoard board(w.program);
        playCupRound(game, board);
        return game.state;
    }
};

TEST_F(FirstRound, SecondLeagueWinnerIsPaidAndThe64ClubsAreDrawn) {
    const TGameState st = play(4);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The money format puts a space before every complete group of three.
    EXPECT_EQ(ui.messages[0].text, "Za postup do dalšího kola poháru ČMFS získáváš  100 000 Kč!");
    EXPECT_EQ(w.stored(201).money, 1'100'000);
    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(ui.moneyShown.empty());
    EXPECT_EQ(ui.moneyShown.back(), "1 100 000 Kč");
    EXPECT_EQ(w.cupResult(), "hraje se");

    // Losers out, winners and the waiting first league drawn one stage up.
    for (std::size_t i = 0; i < 48; ++i) {
        const std::int32_t winner = drawnClubs[2 * i + (i % 2 == 0 ? 0 : 1)];
        const std::int32_t loser = drawnClubs[2 * i + (i % 2 == 0 ? 1 : 0)];
        EXPECT_EQ(w.stored(winner).cupStage, 3) << winner;
        EXPECT_EQ(w.stored(loser).cupStage, 0) << loser;
    }
    EXPECT_EQ(countStage(w, 2), 0);
    // 48 winners and the 16 waiting first-league clubs make 64, which fill the 32 ties checked
    // next.
    EXPECT_EQ(countStage(w, 3), 64);
    expectDrawnTies(w, st, 32, 3);

    // Six pages of eight; the manager's club in red, nobody green.
    ASSERT_EQ(ui.boards.size(), 6u);
    for (std::size_t p = 0; p < 6; ++p) {
        EXPECT_EQ(ui.boards[p].title, "1.kolo poháru ČMFS");
        EXPECT_EQ(ui.boards[p].button, p < 5 ? "Další" : "OK");
    }
    const BoardRow& first = ui.boards[0].rows[0];
    EXPECT_EQ(first.home.name, "K2-1");
    EXPECT_EQ(first.home.colour, NameColour::Red);
    EXPECT_EQ(first.home.goals, "1");
    EXPECT_EQ(first.away.goals, "0");
    // Tie 47 is the last row of the last page, 5 * 8 + 7, and its away side is 380. This shows
    // that the pages keep the order of the ties.
    EXPECT_EQ(ui.boards[5].rows[7].away.name, "K3-80");
    for (const BoardView& b : ui.boards)
        for (const BoardRow& r : b.rows)
            for (const BoardSide* side : {&r.home, &r.away})
                EXPECT_NE(side->colour, NameColour::Green);
}

// Lot 5 is the lowest that favours the away side, so 2-1 loses to 2-2 by the narrowest lot.
TEST_F(FirstRound, SecondLeagueLoserIsToldAndTheHistorySaysFirstRound) {
    play(5);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Byl jsi vyřazen z poháru ČMFS!");
    EXPECT_EQ(w.stored(201).money, 1'000'000);
    EXPECT_EQ(w.stored(201).cupStage, 0);
    EXPECT_EQ(w.cupResult(), "1.kolo");
}

TEST_F(FirstRound, FirstLeagueManagerHearsNothingAndIsDrawnIntoRoundTwo) {
    // Moves the manager to 1-3 before play() writes the world. His club waits at stage 2 without a
    // tie, so it moves to stage 3 with no win, no prize and no message.
    w.state.league = 1;
    w.state.clubIndex = 3;
    const TGameState st = play(4);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w.stored(103).money, 1'000'000);
    EXPECT_EQ(w.stored(103).cupStage, 3);
    EXPECT_EQ(w.cupResult(), "hraje se");
    int appearances = 0;
    for (std::size_t i = 0; i < 32; ++i)
        appearances += (st.cupTies[i].home == 103) + (st.cupTies[i].away == 103);
    // Summing over both sides shows that his club was drawn, and drawn once.
    EXPECT_EQ(appearances, 1);
}

// The semi-final of day 66, every draw scripted: 1-1 v 3-5 and 2-3 v 3-2.
TEST(CupRound, SemiFinalPaysAndDrawsTheFinalByFileWeights) {
    CupWorld w(3, 5);
    w.state.day = 66;
    w.state.cupTies[0] = TCupTie{101, 305, 0, 0, {}};
    w.state.cupTies[1] = TCupTie{203, 302, 0, 0, {}};
    // The four semi-finalists stand at stage 7. The two winners are drawn at stage 8 and the
    // losers fall to 0.
    for (const std::int32_t c : {101, 305, 203, 302})
        w.club(c).cupStage = 7;
    w.write();
    ScriptedRandom rnd;
    pushMatches(rnd, 2);
    rnd.push({9, 0}); // lots: 3-5 and 2-3 go through
    // The draw: file 1 (Random(7) = 0), club 1 is out: again. Files 3 and 2
    // from 6 and 1; a draw of 2 also means the lower leagues.
    rnd.push({0, 0, 6, 4, 2, 0, 1, 2});
    HeadlessUi ui;
    Game game = w.game(rnd, ui);
    ResultsBoard board(w.program);
    playCupRound(game, board);
    EXPECT_EQ(rnd.remaining(), 0u);
    // The eight draws go in pairs, file then club counted from 0: 0, 0 is 101, just knocked out;
    // 6, 4 is 305; 2, 0 is 301, not in the cup; 1, 2 is 203. The first club accepted becomes the
    // home side.
    EXPECT_EQ(game.state.cupTies[0].home, 305);
    EXPECT_EQ(game.state.cupTies[0].away, 203);
    EXPECT_EQ(w.stored(305).cupStage, 8);
    EXPECT_EQ(w.stored(203).cupStage, 8);
    EXPECT_EQ(w.stored(101).cupStage, 0);
    EXPECT_EQ(w.stored(302).cupStage, 0);
    EXPECT_EQ(w.stored(301).cupStage, 0) << "a club of another stage is passed over, not drawn";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Za postup do dalšího kola poháru ČMFS získáváš 3 000 000 Kč!");
    EXPECT_EQ(w.stored(305).money, 4'000'000);
    ASSERT_EQ(ui.boards.size(), 1u);
    const BoardView& b = ui.boards[0];
    EXPECT_EQ(b.title, "semifinále poháru ČMFS");
    EXPECT_EQ(b.rows[0].away.goals, "1");
    // The manager's club is the away side here, so the red name must follow the club and not the
    // column.
    EXPECT_EQ(b.rows[0].away.colour, NameColour::Red);
    EXPECT_EQ(b.rows[1].home.goals, "1");
    EXPECT_EQ(b.rows[2].home.name, "");
    EXPECT_EQ(b.rows[7].away.crest, w.program.crestPicture(0));
}

// A quarter-final exit is written once; the semi-final and the final that
// follow bring neither message nor prize nor another history entry.
TEST(CupRound, QuarterFinalExitIsRecordedOnceAndLaterDaysAreSilent) {
    CupWorld w(2, 2);
    w.state.day = 60;
    // Neighbours form the ties: 202-101, 301-302, 303-304 and 201-102. With the lots 7, 7, 2, 2
    // the winners are 101, 302, 303 and 201.
    const std::int32_t clubs[8] = {202, 101, 301, 302, 303, 304, 201, 102};
    for (std::size_t i = 0; i < 4; ++i)
        w.state.cupTies[i] = TCupTie{clubs[2 * i], clubs[2 * i + 1], 0, 0, {}};
    for (const std::int32_t c : clubs)
        w.club(c).cupStage = 6;
    w.write();
    ScriptThenSeeded rnd;
    pushMatches(rnd.script, 4);
    rnd.script.push({7, 7, 2, 2}); // the manager (2-2, at home) loses the first tie
    HeadlessUi ui;
    Game game = w.game(rnd, ui);
    ResultsBoard board(w.program);
    playCupRound(game, board);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Byl jsi vyřazen z poháru ČMFS!");
    EXPECT_EQ(w.cupResult(), "čtvrtfinále");
    expectDrawnTies(w, game.state, 2, 7);

    // The same game goes on, so the semi-final uses the ties just drawn into its state. The script
    // is used up by now and the seeded generator decides the rest, so the checks below name no
    // winner.
    game.state.day = 66;
    playCupRound(game, board);
    expectDrawnTies(w, game.state, 1, 8);
    game.state.day = 73;
    playFinal(game, board, cupFinalRules());
    // ui collects the messages of all three days, so a count of 1 means the quarter-final message
    // is still the only one.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(w.cupResult(), "čtvrtfinále");
    EXPECT_EQ(w.stored(202).money, 1'000'000);
    // After the final one club is left at stage 8, the winner, and one at 99, the beaten finalist.
    EXPECT_EQ(countStage(w, 8), 1);
    EXPECT_EQ(countStage(w, 99), 1);
}

// A world whose stages do not add up is refused before anything is played.
TEST(CupRound, RefusesInconsistentStagesBeforePlaying) {
    struct Case {
        const char* what;
        std::function<void(CupWorld&)> damage;
        const char* says;
    };
    // Each case breaks a sound world in one way and names the text expected in the error. 112 has
    // a valid league but lies past its four clubs, while 450 has no domestic league at all. The
    // extra club 309 turns 16 clubs at the stage into 17.
    const Case cases[] = {
        {"a tie's club at another stage", [](CupWorld& w) { w.club(302).cupStage = 4; },
         "klub 302 není ve stupni 5"},
        {"a club in two ties", [](CupWorld& w) { w.state.cupTies[7].away = 101; }, "dvakrát"},
        {"an extra club at the stage", [](CupWorld& w) { w.club(309).cupStage = 5; },
         "17 klubů ve stupni 5"},
        {"a code outside the domestic leagues", [](CupWorld& w) { w.state.cupTies[3].home = 450; },
         "neplatný kód klubu 450"},
        {"a record past the file", [](CupWorld& w) { w.state.cupTies[3].home = 112; },
         "neplatný kód klubu 112"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Day 32: eight ties of stage 5 from four clubs of each file, four of league 3 extra.
        CupWorld w(2, 1, {4, 4, 9});
        w.state.day = 32;
        const std::int32_t order[16] = {101, 102, 103, 104, 201, 202, 203, 204,
                                        301, 302, 303, 304, 305, 306, 307, 308};
        for (std::size_t i = 0; i < 8; ++i) {
            w.state.cupTies[i] = TCupTie{order[2 * i], order[2 * i + 1], 0, 0, {}};
            w.club(order[2 * i]).cupStage = 5;
            w.club(order[2 * i + 1]).cupStage = 5;
        }
        // The damage must come before write(), so that the files and the state carry the same
        // fault.
        c.damage(w);
        w.write();
        const auto before = testing::bytesOf(clubFile(w.dir(), 3));
        ScriptedRandom rnd;
        HeadlessUi ui;
        Game game = w.game(rnd, ui);
        ResultsBoard board(w.program);
        try {
            playCupRound(game, board);
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "played";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find("4.kolo poháru ČMFS"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // No draw, no board and an unchanged league 3 file together show that the check ran before
        // the first match.
        EXPECT_EQ(rnd.drawn(), 0u);
        EXPECT_TRUE(ui.boards.empty());
        EXPECT_EQ(testing::bytesOf(clubFile(w.dir(), 3)), before);
    }
}

// The draw never hangs: without enough clubs it gives up, names the round
// and the stage, and writes nothing.
TEST(CupDraw, GivesUpWhenTheClubsOfTheStageRunOut) {
    CupWorld w(2, 1, {4, 4, 8});
    // Two ties need four clubs and only three stand at stage 4, one in each file, so the draw can
    // start but cannot finish.
    for (const std::int32_t c : {101, 204, 303})
        w.club(c).cupStage = 4;
    // 999 and 998 are no club codes and serve as markers: if the failed draw had stored its first
    // tie, the home code would have changed.
    w.state.cupTies[0] = TCupTie{999, 998, 1, 2, {}};
    w.write();
    std::vector<std::vector<char>> before;
    for (int N = 1; N <= 3; ++N)
        before.push_back(testing::bytesOf(clubFile(w.dir(), N)));
    // A seeded generator instead of a script, because the number of tries before the draw gives up
    // is not fixed here.
    GameRandom rnd(5);
    HeadlessUi ui;
    Game game = w.game(rnd, ui);
    try {
        drawCupRound(game, 4, 2);
        ADD_FAILURE() << "drawn";
    } catch (const IoError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("4.kolo poháru ČMFS"), std::string::npos) << what;
        EXPECT_NE(what.find("ve stupni 4"), std::string::npos) << what;
    }
    // All three files are compared byte for byte, since each holds one club that could have been
    // moved up before the draw failed.
    for (int N = 1; N <= 3; ++N)
        EXPECT_EQ(testing::bytesOf(clubFile(w.dir(), N)), before[static_cast<std::size_t>(N - 1)]);
    EXPECT_EQ(game.state.cupTies[0].home, 999);
}

} // namespace
} // namespace dravelin
