// The player finder: its filters and sorting over the whole world, the
// shortlist that follows a player through a purchase and a season end, the
// scout's notebook, and the checks of their side files.
#include "core/money.h"
#include "records/cp1250.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/finder.h"
#include "transfers/scout.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace dravelin {
namespace {

using testing::makePlayer;

// A new game (the manager runs a club of the first league) with one player
// of our own making in club 2 of "Cizina 1".
class FinderTest : public ::testing::Test {
protected:
    // The world must exist before the crafted player can be written into it. He overwrites whoever
    // held slot 1 of club 2 in league 4, and the club is read back last, for the tests that need
    // its name, country or player count.
    void SetUp() override {
        fx.newGame(0, 1, 4, 77);
        crafted = makePlayer(Line::Midfielder, 70, 90, "Šťastný");
        crafted.firstName.set(cp("Řehoř"));
        crafted.nationality.set("SVK");
        crafted.age = 19;
        // The three match counts add up to 5 + 1 + 2 = 8, and the goals set below to 3 + 1 = 4,
        // the totals that the filter test expects the finder to show.
        crafted.leagueMatches = 5;
        crafted.cupMatches = 1;
        crafted.euroMatches = 2;
        crafted.leagueGoals = 3;
        crafted.euroGoals = 1;
        writePlayer(dir(), 4, 2, 1, crafted);
        seller = readClub(dir(), 4, 2);
    }
    // The slot number must stay the one given to newGame in SetUp.
    fs::path dir() const { return fx.program.slotDir(0); }

    testing::ProgramFixture fx;
    // The same record that SetUp wrote to the slot. Tests take their expected names, price and
    // figures from it, so a test that changes the player on disk has to keep this copy in step.
    TPlayer crafted;
    TClub seller;
};

// Runs a table of filters over the whole world. Each row says whether the crafted player must be
// found and gives a condition that every found player must meet, so both a missed player and a
// wrongly passed one fail.
TEST_F(FinderTest, EachFilterFindsWhatItNamesAndNothingElse) {
    Store files(dir());
    const TGameState state = loadGameState(files);
    const PlayerFinder finder(files, state);
    // A negative index means that no such player was found, so the assertion has to stop the test
    // before the value is used as a vector subscript.
    const int mine = finder.indexOf(4, 2, 1);
    ASSERT_GE(mine, 0);
    const FoundPlayer& me = finder.players()[static_cast<std::size_t>(mine)];
    EXPECT_EQ(me.name, "Šťastný Řehoř");
    EXPECT_EQ(me.matches, 8);
    EXPECT_EQ(me.goals, 4);
    // The expected price is worked out from the crafted record and the seller's country, so the
    // finder and the transfer window cannot drift apart unnoticed.
    EXPECT_EQ(me.price, TradeWindow::price(crafted, seller.country.str()))
        << "the transfer window's own price";
    EXPECT_EQ(finder.cell(me, FinderColumn::Price), zobraz(me.price) + " Kč");
    EXPECT_EQ(finder.cell(me, FinderColumn::Fitness), "?") << "hidden without a report";

    // The expected number of players is counted from the club files themselves, independently of
    // the finder, so a skipped club or a player listed twice shows up as a different size.
    std::size_t world = 0;
    for (int n = 1; n <= kLeagues; ++n)
        for (const TClub& c : readAllRecords<TClub>(files, clubFileName(n)))
            world += c.playerCount;
    ASSERT_EQ(finder.players().size(), world);
    ASSERT_EQ(finder.search({}).size(), world) << "an empty filter passes everybody";

    using Pass = std::function<bool(const FoundPlayer&)>;
    // The pass condition is written out separately from the finder's own matching. It may be
    // looser than the filter, but it must hold for every index that the search returns.
    struct Case {
        const char* what;
        FinderFilter filter;
        bool findsMine;
        Pass pass; // what every player found must be
    };
    // Builds a filter from a default one, which passes everybody, so each row of the table sets
    // only the fields it is about.
    const auto with = [](auto set) {
        FinderFilter f;
        set(f);
        return f;
    };
    // Four bytes starting from the second, so that the club filter has to match inside a name and
    // not just at its beginning. Folding comes before the cut because a letter with diacritics
    // takes more than one byte in UTF-8 and could be split. The result can then be searched for
    // directly in other folded names.
    const std::string clubPart = foldForSearch(cp1250ToUtf8(seller.name.str())).substr(1, 4);
    const Case cases[] = {
        {"name without diacritics, any case", with([](FinderFilter& f) { f.name = "STASTN"; }),
         true,
         [](const FoundPlayer& p) {
             return foldForSearch(p.name).find("stastn") != std::string::npos;
         }},
        {"name with diacritics", with([](FinderFilter& f) { f.name = "Řehoř Š"; }), true,
         [](const FoundPlayer& p) {
             // The filter gives the first name before the surname, while the shown name is
             // "Šťastný Řehoř". He must be found in either order, and the next row tries the other
             // one. The condition here checks only the first name.
             return foldForSearch(p.name).find("rehor") != std::string::npos;
         }},
        {"surname first", with([](FinderFilter& f) { f.name = "šťastný ř"; }), true,
         [](const FoundPlayer&) { return true; }},
        {"position", with([](FinderFilter& f) { f.position = Line::Midfielder; }), true,
         [](const FoundPlayer& p) { return lineOf(p.player) == Line::Midfielder; }},
        {"another position", with([](FinderFilter& f) { f.position = Line::Forward; }), false,
         [](const FoundPlayer& p) { return lineOf(p.player) == Line::Forward; }},
        {"age range", with([](FinderFilter& f) {
             // He is 19, equal to the upper bound, so this row fails if that bound is treated as
             // exclusive.
             f.ageMin = 18;
             f.ageMax = 19;
         }),
         true, [](const FoundPlayer& p) { return p.player.age >= 18 && p.player.age <= 19; }},
        {"too young for the range", with([](FinderFilter& f) { f.ageMin = 20; }), false,
         [](const FoundPlayer& p) { return p.player.age >= 20; }},
        {"nationality in lower case", with([](FinderFilter& f) { f.nationality = "svk"; }), true,
         [](const FoundPlayer& p) { return p.player.nationality.str() == "SVK"; }},
        {"league", with([](FinderFilter& f) { f.league = 4; }), true,
         [](const FoundPlayer& p) { return p.league == 4; }},
        {"another league", with([](FinderFilter& f) { f.league = 5; }), false,
         [](const FoundPlayer& p) { return p.league == 5; }},
        {"part of the club's name", with([&](FinderFilter& f) { f.club = clubPart; }), true,
         [&](const FoundPlayer& p) {
             return foldForSearch(p.clubName).find(clubPart) != std::string::npos;
         }},
        {"price range around his price", with([&](FinderFilter& f) {
             // Both bounds equal his price, which passes only when both ends of the range are
             // inclusive. The next row lowers the maximum by one and must lose him.
             f.priceMin = me.price;
             f.priceMax = me.price;
         }),
         true, [&](const FoundPlayer& p) { return p.price == me.price; }},
        {"price below his", with([&](FinderFilter& f) { f.priceMax = me.price - 1; }), false,
         [&](const FoundPlayer& p) { return p.price < me.price; }},
        {"all together", with([&](FinderFilter& f) {
             // Fields set together must all hold at once. He meets each of them, so combining them
             // must not lose him.
             f.name = "rehor";
             f.league = 4;
             f.position = Line::Midfielder;
             f.nationality = "SVK";
             f.ageMax = 19;
             f.priceMin = 1;
         }),
         true, [](const FoundPlayer&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> found = finder.search(c.filter);
        // Counting, rather than just looking for him, also catches a search that returns the same
        // player twice.
        EXPECT_EQ(std::count(found.begin(), found.end(), mine), c.findsMine ? 1 : 0);
        // Rows that must not find him still have to find somebody. With an empty result the loop
        // below would check nothing and the row would pass without proving anything.
        EXPECT_FALSE(found.empty());
        for (const int i : found)
            EXPECT_TRUE(c.pass(finder.players()[static_cast<std::size_t>(i)]))
                << finder.players()[static_cast<std::size_t>(i)].name;
        // Indexes into players() follow the order of the world, so an ascending list means that
        // the search has not reordered it.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end())) << "in the order of the world";
    }
    // A position may be typed as a whole word or as a single letter. Text that names no position
    // gives nullopt rather than some default line.
    EXPECT_EQ(positionFilter("brankář"), Line::Goalkeeper);
    EXPECT_EQ(positionFilter("u"), Line::Forward);
    EXPECT_EQ(positionFilter("x"), std::nullopt);
}

// Sorts the players of one league by each column in both directions and compares neighbours
// through a key built here. It is enough to check neighbours: if each pair is in order, so is the
// whole list.
TEST_F(FinderTest, SortingByEveryColumnKeepsTiesInTheirOrder) {
    Store files(dir());
    const PlayerFinder finder(files, loadGameState(files));
    FinderFilter f;
    f.league = 4;
    for (int c = 0; c < kFinderColumns; ++c) {
        const auto column = static_cast<FinderColumn>(c);
        if (column == FinderColumn::Fitness || column == FinderColumn::Technique)
            continue; // nobody has a report here: see the notebook's test
        SCOPED_TRACE(kFinderColumnNames[static_cast<std::size_t>(c)]);
        // The heading must lead back to its own column. This fails if the array of names and the
        // enumeration get out of step.
        EXPECT_EQ(finderColumn(kFinderColumnNames[static_cast<std::size_t>(c)]), column);
        for (const bool descending : {false, true}) {
            // A fresh search for each direction starts the sort from the world's order. Sorting
            // the previous result again would leave its ties in an order that depends on the last
            // pass.
            std::vector<int> found = finder.search(f);
            finder.sort(found, column, descending);
            for (std::size_t k = 1; k < found.size(); ++k) {
                const FoundPlayer& a = finder.players()[static_cast<std::size_t>(found[k - 1])];
                const FoundPlayer& b = finder.players()[static_cast<std::size_t>(found[k])];
                // Turns the value of the column into text whose alphabetical order is the order
                // wanted from the sort, so one string comparison serves all the columns.
                const auto key = [&](const FoundPlayer& p) -> std::string {
                    switch (column) {
                    case FinderColumn::Price:
                        // The large addend gives prices the same number of digits. As plain text
                        // "900" would come after "1000", but 1000000000900 comes before
                        // 1000000001000. This holds for prices from zero up to just under nine
                        // million million.
                        return std::to_string(p.price + 1'000'000'000'000LL);
                    case FinderColumn::Age:
                    case FinderColumn::Matches:
                    case FinderColumn::Goals:
                    case FinderColumn::Slot:
                        // The same padding for small counts: 9 and 10 become "1009" and "1010",
                        // which compare correctly, while "9" would come after "10". It works for
                        // values from 0 to 8999.
                        return std::to_string(1000 + std::stoi(finder.cell(p, column)));
                    case FinderColumn::Position:
                        // Positions are expected in the order of the Line enumerators, not in the
                        // alphabetical order of their names.
                        return std::to_string(static_cast<int>(lineOf(p.player)));
                    default:
                        return foldForSearch(finder.cell(p, column));
                    }
                };
                const std::string ka = key(a), kb = key(b);
                // Equal keys must keep ascending indexes in the descending sort too, so that sort
                // cannot simply be the ascending result reversed. When the keys differ, the first
                // must be the greater one exactly when the sort is descending.
                if (ka == kb)
                    EXPECT_LT(found[k - 1], found[k]) << "a tie keeps the world's order";
                else
                    EXPECT_EQ(descending, ka > kb) << a.name << " before " << b.name;
            }
        }
    }
    EXPECT_EQ(finderColumn("Cena"), FinderColumn::Price);
    EXPECT_EQ(finderColumn("nic"), std::nullopt);
}

// Sends the scout out three times, then checks the stored notes, what the finder shows from them,
// how reported players sort and how two players compare.
TEST_F(FinderTest, TheNotebookKeepsEveryReportAndTheFinderShowsTheLatest) {
    // Two reports on the crafted player, the task's copy changed between
    // them, and one on another player.
    HeadlessUi ui;
    ScriptedRandom rnd{0, 0, 0};
    Game g = fx.load(0, rnd, ui);
    // The loop below moves the day on after each report, so the three notes carry days 5, 6 and 7.
    g.state.day = 5;
    const TPlayer other = readSquad(dir(), 5, 3, 1)[0];
    // Only the task's copy gets fitness 40; the player's file still says 70. The first note must
    // therefore hold 40, which shows that a note keeps what the scout saw and not a later reading
    // of the file.
    TPlayer firstLook = crafted;
    firstLook.fitness = 40;
    // The club number carries the league in its thousands: 4002 is club 2 of league 4, and 5003 is
    // club 3 of league 5. The notes' leagues and player identities are checked against this below.
    const std::pair<int, TPlayer> tasks[] = {{4002, firstLook}, {5003, other}, {4002, crafted}};
    for (const auto& [club, seen] : tasks) {
        g.state.scoutClub = static_cast<std::uint16_t>(club);
        g.state.scoutPlayer = seen;
        scoutDay(g);
        // A finished report clears the task, which is why the loop sets both the club and the
        // player anew each time.
        EXPECT_EQ(g.state.scoutClub, 0);
        ++g.state.day;
    }
    ASSERT_EQ(ui.messages.size(), 3u);

    Store files(dir());
    const std::vector<TScoutNote> notes = readNotebook(files);
    ASSERT_EQ(notes.size(), 3u);
    // A note stores the year of its season, and the expected value comes from the latest history
    // entry instead of a fixed number.
    const THistoryEntry season = readLastHistory(files);
    EXPECT_EQ(notes[0].player, playerId(files, 4, 2, 1));
    EXPECT_EQ(notes[1].player, playerId(files, 5, 3, 1));
    EXPECT_EQ(notes[0].year, season.year);
    EXPECT_EQ(notes[0].day, 5);
    EXPECT_EQ(notes[2].day, 7);
    EXPECT_EQ(notes[0].league, 4);
    EXPECT_EQ(notes[0].club.str(), seller.name.str());
    EXPECT_EQ(notes[0].seen.fitness, 40);
    // The text is put together again from the stored note, so it matches the message only if the
    // note holds everything that the report mentioned.
    EXPECT_EQ(noteText(notes[1]), ui.messages[1].text) << "the report as it was told";
    EXPECT_EQ(noteDate(notes[2]),
              std::to_string(season.year) + "/" + std::to_string(season.year + 1) + ", den 7");

    const PlayerFinder finder(files, g.state);
    // He has two notes, from days 5 and 7. The later one must win, so the cells show fitness 70
    // from the second look and not 40 from the first.
    const FoundPlayer& me = finder.players()[static_cast<std::size_t>(finder.indexOf(4, 2, 1))];
    ASSERT_NE(finder.reportOf(me), nullptr);
    EXPECT_EQ(finder.reportOf(me)->day, 7) << "the latest";
    EXPECT_EQ(finder.cell(me, FinderColumn::Fitness), "70");
    EXPECT_EQ(finder.cell(me, FinderColumn::Technique), "90");
    // A sort by a reported figure puts the reported players first, either way.
    FinderFilter f;
    for (const bool descending : {false, true}) {
        std::vector<int> found = finder.search(f);
        finder.sort(found, FinderColumn::Technique, descending);
        // Two players have reports, so a third is needed to show where those without one begin.
        ASSERT_GE(found.size(), 3u);
        EXPECT_GE(finder.players()[static_cast<std::size_t>(found[0])].report, 0);
        EXPECT_GE(finder.players()[static_cast<std::size_t>(found[1])].report, 0);
        EXPECT_LT(finder.players()[static_cast<std::size_t>(found[2])].report, 0);
        const bool mineHigher = crafted.technique > other.technique;
        // The two reported players take places 0 and 1, and the direction decides between them. If
        // his technique is the higher, he comes first in the descending sort and second in the
        // ascending one; if it is the lower, the other way round.
        EXPECT_EQ(found[descending == mineHigher ? 0 : 1], finder.indexOf(4, 2, 1));
    }
    const FoundPlayer& him = finder.players()[static_cast<std::size_t>(finder.indexOf(5, 3, 1))];
    const std::vector<CompareRow> rows = finder.compare(me, him);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].heading, "Liga");
    EXPECT_EQ(rows[0].left, "Cizina 1");
    EXPECT_EQ(rows[0].right, "Cizina 2");
    // The comparison ends with two rows about the reports, the date and then the text. They are
    // addressed from the back, so rows can be added before them without touching these checks.
    EXPECT_EQ(rows[rows.size() - 2].left, noteDate(notes[2]));
    EXPECT_EQ(rows.back().right, noteText(notes[1]));
    EXPECT_EQ(finder.compare(him, him).back().left, noteText(notes[1]));
}

// Puts the player of a squad slot on the shortlist and says who he is.
TPlayer shortlist(Game& g, int league, int club, int slot) {
    // EXPECT is used because the ASSERT macros return without a value and would not compile in a
    // function that returns a player. The call below reads the squad only as far as the slot;
    // slots count from 1, so he is at index slot - 1.
    EXPECT_EQ(addToShortlist(g.files(), league, club, slot), ShortlistResult::Added);
    return readSquad(g.files(), league, club, slot)[static_cast<std::size_t>(slot - 1)];
}

// The first squad slot of the club whose player is too young to retire at
// the next season end.
int youngSlot(Game& g, int league, int club) {
    // The whole squad is read, using the club's own player count. The season-end test needs
    // somebody who will still be playing afterwards, or his row would be marked as retired instead
    // of showing the move between leagues.
    const std::vector<TPlayer> squad =
        readSquad(g.files(), league, club, readClub(g.files(), league, club).playerCount);
    for (std::size_t i = 0; i < squad.size(); ++i)
        if (squad[i].age < 34)
            return static_cast<int>(i) + 1;
    // Reports the failure but still returns slot 1, so that the caller has a usable number and the
    // test can go on to its end.
    ADD_FAILURE() << "club " << club << " of league " << league << " has no young player";
    return 1;
}

// The shortlist's rows with the places and names of the players now.
struct Followed {
    // These stay at zero for a retired player, who has no place in the world any more.
    int league = 0, club = 0, slot = 0;
    std::string surname;
    bool retired = false;
};
std::vector<Followed> followed(Game& g) {
    // A new finder for each call, so that the rows reflect the files as they are now and not as
    // they were before a purchase or a season end.
    const PlayerFinder finder(g.files(), g.state);
    std::vector<Followed> out;
    for (const ShortlistRow& row : finder.shortlist()) {
        Followed& f = out.emplace_back();
        // An entry whose player is no longer found in the world counts as retired. The surname is
        // taken from the entry itself, so it is known even then.
        f.retired = row.found < 0;
        f.surname = row.entry.surname.str();
        if (!f.retired) {
            const FoundPlayer& p = finder.players()[static_cast<std::size_t>(row.found)];
            f.league = p.league;
            f.club = p.club;
            f.slot = p.slot;
            // For a player who is found, the names in the entry must agree with his record. A list
            // that followed the wrong person would fail here, even before the tests check the
            // club.
            EXPECT_EQ(p.player.surname.str(), row.entry.surname.str());
            EXPECT_EQ(p.player.firstName.str(), row.entry.firstName.str());
        }
    }
    return out;
}

TEST_F(FinderTest, TheShortlistFollowsABoughtPlayerAndNotHisNamesake) {
    // The seller has midfielders to spare.
    std::vector<TPlayer> squad = readSquad(dir(), 4, 2, seller.playerCount);
    // The loop changes indexes 2 to 8, that is slots 3 to 9, so the squad must reach at least that
    // far. Slots 1 and 2, which the rest of the test uses, keep their positions.
    ASSERT_GE(squad.size(), 10u);
    for (std::size_t i = 2; i < 9; ++i)
        squad[i].position.set(positionText(Line::Midfielder));
    // Written before the session loads the slot, so the game starts with the changed squad.
    writeSquad(dir(), 4, 2, squad);
    GameRandom rnd(3);
    HeadlessUi ui;
    ui.answerYes = true;
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    Game& g = s.game();
    EXPECT_TRUE(followed(g).empty()) << "a slot without the file follows nobody";

    // The crafted midfielder of "Cizina 1" club 2, and a namesake given his
    // names in the slot after him.
    shortlist(g, 4, 2, 1);
    // Adding the same player again is an ordinary answer, not an exception, and must leave the
    // list with one entry for him.
    EXPECT_EQ(addToShortlist(g.files(), 4, 2, 1), ShortlistResult::AlreadyOn);
    s.asOneUnit([&] {
        TPlayer namesake = readSquad(g.files(), 4, 2, 2)[1];
        // Only the names are copied. The namesake keeps his own identity, and this is what the
        // list has to tell the two apart by. He is put on the list after the change, so that his
        // entry carries the shared names.
        namesake.firstName = crafted.firstName;
        namesake.surname = crafted.surname;
        writePlayer(g.files(), 4, 2, 2, namesake);
    });
    shortlist(g, 4, 2, 2);
    // Both identities are taken before the purchase, because afterwards slot 1 of this club
    // belongs to someone else.
    const PlayerId bought = playerId(g.files(), 4, 2, 1);
    const PlayerId namesake = playerId(g.files(), 4, 2, 2);
    ASSERT_NE(bought, namesake);

    TradeWindow window(g.files(), ui);
    window.activate();
    ASSERT_EQ(window.buyPlayer(4, 2, 1).result, TradeResult::Done) << ui.messages.size();
    s.confirmTrade(window); // re-sorts the manager's squad
    // Looked up by identity, since the slot he gets depends on how the manager's squad is sorted.
    const std::optional<PlayerPlace> now = findPlayer(g.files(), bought);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->league, g.state.league);
    EXPECT_EQ(now->club, g.state.clubIndex);

    // Rows come in the order in which the players were added: the bought player first, his
    // namesake second.
    std::vector<Followed> rows = followed(g);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].league, g.state.league) << "at the manager's club";
    EXPECT_EQ(rows[0].club, g.state.clubIndex);
    EXPECT_EQ(rows[0].slot, now->slot);
    EXPECT_EQ(rows[1].league, 4) << "the namesake stayed";
    EXPECT_EQ(rows[1].club, 2);
    EXPECT_EQ(rows[1].slot, 1) << "he moved up into the bought player's slot";

    // Taken off the list, as one unit of work that reaches the disk.
    EXPECT_EQ(removeFromShortlist(g.files(), 3), ShortlistResult::NoSuch);
    // Rows of the list count from 1. With two players on it, the 3 tried above names nobody, and 1
    // removes the bought player.
    EXPECT_EQ(removeFromShortlist(g.files(), 1), ShortlistResult::Removed);
    // A second session loads the slot from disk, so the removal is checked in the files and not in
    // what the first session holds in memory.
    Session again(fx.program, rnd, ui);
    again.loadSlot(0);
    rows = followed(again.game());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].club, 2);
    // Slot 41 and league 7 lie outside what the world can hold. Such arguments throw, unlike a
    // repeated player or a missing row, which come back as results.
    EXPECT_THROW(addToShortlist(g.files(), 4, 2, 41), std::out_of_range);
    EXPECT_THROW(addToShortlist(g.files(), 7, 1, 1), std::out_of_range);
}

TEST(FinderSeasonEnd, TheShortlistFollowsPromotionRelegationAndMarksARetiredPlayer) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 4, 1234);
    const TGameState state = testing::moveToSeasonEnd(fx.program, 0, 8);
    const fs::path dir = fx.program.slotDir(0);
    // Club 16 of the first league finishes last, club 1 of the second first.
    TPlayer old = readSquad(dir, 6, 9, 1)[0];
    // He has to be on disk before the session loads the slot, for the season end to see his age.
    old.age = 40; // his career ends at this season end
    writePlayer(dir, 6, 9, 1, old);

    GameRandom rnd(5);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    Game& g = s.game();
    ASSERT_EQ(g.state.clubIndex, state.clubIndex);
    // Both clubs are read before the season end, because afterwards these league and club numbers
    // belong to other clubs. Their names are what identifies them in their new leagues.
    const TClub relegated = readClub(g.files(), 1, 16);
    const TClub promoted = readClub(g.files(), 2, 1);
    const TPlayer down = shortlist(g, 1, 16, youngSlot(g, 1, 16));
    const TPlayer up = shortlist(g, 2, 1, youngSlot(g, 2, 1));
    shortlist(g, 6, 9, 1);
    // The control case: his club changes neither league nor number, so his row must still point to
    // league 5, club 7.
    const TPlayer stays = shortlist(g, 5, 7, youngSlot(g, 5, 7));

    // The slot already stands at the season end, so one day played carries out promotion,
    // relegation and retirements and starts the new season at day 0.
    ASSERT_EQ(s.playDay(), DayOutcome::Played);
    ASSERT_EQ(g.state.day, 0) << "a new season";
    const std::vector<Followed> rows = followed(g);
    ASSERT_EQ(rows.size(), 4u);
    // Reads the club at the place that the row gives now, so a row with an outdated league or club
    // number shows the wrong name.
    const auto clubOf = [&](const Followed& f) { return readClub(g.files(), f.league, f.club); };
    EXPECT_EQ(rows[0].league, 2);
    EXPECT_EQ(clubOf(rows[0]).name.str(), relegated.name.str());
    EXPECT_EQ(rows[0].surname, down.surname.str());
    EXPECT_EQ(rows[1].league, 1);
    EXPECT_EQ(clubOf(rows[1]).name.str(), promoted.name.str());
    EXPECT_EQ(rows[1].surname, up.surname.str());
    EXPECT_TRUE(rows[2].retired);
    EXPECT_EQ(rows[2].surname, old.surname.str()) << "named as he was";
    EXPECT_FALSE(rows[3].retired);
    EXPECT_EQ(rows[3].league, 5);
    EXPECT_EQ(rows[3].club, 7);
    // His slot may have changed with the new season, so he is read from the slot in his row. The
    // added year proves that the row leads to his present record.
    const TPlayer now =
        readSquad(g.files(), 5, 7, rows[3].slot)[static_cast<std::size_t>(rows[3].slot - 1)];
    EXPECT_EQ(now.age, stays.age + 1) << "one season older";
}

// Starts from one valid record of each kind and spoils a single thing per case. Both the direct
// check and the loading of the slot must refuse the file, and the direct check must name it.
TEST(FinderFiles, ADamagedShortlistOrNotebookIsRefusedByName) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 4, 5);
    const fs::path dir = fx.program.slotDir(0);
    TShortlistEntry entry;
    entry.player = 12;
    entry.surname.set("Novák");
    TScoutNote note;
    note.player = 12;
    note.day = 30;
    note.league = 3;
    // Joins the encoded records with nothing between them, as the side files store them. It is
    // generic, so it serves shortlist entries and scout notes alike.
    const auto bytesOfRecords = [](const auto& records) {
        std::vector<std::uint8_t> out;
        for (const auto& r : records) {
            const auto b = encodeRecord(r);
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    };
    struct Case {
        const char* what;
        const char* file;
        std::function<std::vector<std::uint8_t>()> bytes;
    };
    const Case cases[] = {
        {"a torn shortlist", kShortlistFileName,
         [&] {
             auto b = bytesOfRecords(std::vector{entry});
             // One byte short, so the length is no longer a whole number of records.
             b.pop_back();
             return b;
         }},
        {"a player without identity", kShortlistFileName,
         [&] {
             TShortlistEntry e = entry;
             e.player = 0;
             return bytesOfRecords(std::vector{e});
         }},
        {"a player twice", kShortlistFileName,
         [&] {
             return bytesOfRecords(std::vector{entry, entry});
         }},
        {"too many players", kShortlistFileName,
         [&] {
             // One more than the list may hold. Each copy gets its own identity, from 1 upwards,
             // because otherwise the file could be refused for a repeated player and the limit
             // would go untested.
             std::vector<TShortlistEntry> many(kShortlistMost + 1, entry);
             for (std::size_t i = 0; i < many.size(); ++i)
                 many[i].player = static_cast<std::uint32_t>(i + 1);
             return bytesOfRecords(many);
         }},
        {"a name longer than its field", kShortlistFileName,
         [&] {
             auto b = bytesOfRecords(std::vector{entry});
             // The damage is done to the encoded bytes. The offset depends on the layout of the
             // record, so a change to the fields of TShortlistEntry means finding it again, or the
             // case will spoil something else.
             b[20] = 16;
             return b;
         }},
        {"a torn notebook", kNotebookFileName,
         [&] {
             auto b = bytesOfRecords(std::vector{note});
             // The remaining length must not be a whole number of records, or the file would no
             // longer be torn. Keep this in mind if the size of TScoutNote changes.
             b.resize(100);
             return b;
         }},
        {"a day past the season", kNotebookFileName,
         [&] {
             TScoutNote n = note;
             // Days count from 0 and a season has 77 of them, so 76 is the last valid day and 77
             // the first one past the end.
             n.day = 77;
             return bytesOfRecords(std::vector{n});
         }},
        {"no league", kNotebookFileName,
         [&] {
             TScoutNote n = note;
             // Leagues count from 1, so 0 names none.
             n.league = 0;
             return bytesOfRecords(std::vector{n});
         }},
        {"a seen player's name too long", kNotebookFileName,
         [&] {
             auto b = bytesOfRecords(std::vector{note});
             b[48] = 200;
             return b;
         }},
    };
    // Every case starts again from this state. Without the restore, a broken shortlist left by an
    // earlier case could be refused in place of the notebook under test, and the error would name
    // the wrong file.
    const testing::Files prepared = testing::snapshot(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::restore(dir, prepared);
        const std::vector<std::uint8_t> bytes = c.bytes();
        rawfile::replace(dir / c.file, bytes);
        try {
            checkSideFiles(dir);
            ADD_FAILURE() << "accepted";
        } catch (const IoError& e) {
            // Any IoError would end the check, so the message is searched for the file's name to
            // show that the right file was refused.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
        GameRandom rnd(1);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        EXPECT_THROW(s.loadSlot(0), IoError) << "the slot is not loaded";
    }
    // Whole files load, and a slot without them follows nobody.
    testing::restore(dir, prepared);
    // The unspoiled records must pass. This shows that each refusal above came from its own damage
    // and not from the records that all the cases start with.
    rawfile::replace(dir / kShortlistFileName, bytesOfRecords(std::vector{entry}));
    rawfile::replace(dir / kNotebookFileName, bytesOfRecords(std::vector{note}));
    EXPECT_NO_THROW(checkSideFiles(dir));
    // A new game in the slot follows nobody and has no reports.
    GameRandom rnd(2);
    HeadlessUi ui;
    // Builds a new game over slot 0 while both side files still hold a record, so the lists read
    // below are empty only if the new game does away with the old contents.
    buildNewGame(fx.program, {0, true, "Znovu", "Jan Tester", 1, 2}, rnd, ui);
    Store files(dir);
    EXPECT_TRUE(readShortlist(files).empty());
    EXPECT_TRUE(readNotebook(files).empty());
}

} // namespace
} // namespace dravelin
