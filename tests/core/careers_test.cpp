// The players' careers: one line for each player of both leagues at every
// season end, kept by his identity through a promotion, a transfer and a
// namesake; read back as his career card; checked when a slot is loaded.
#include "day/careers.h"
#include "players/positions.h"
#include "records/chronicle.h"
#include "records/cp1250.h"
#include "records/playerids.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dravelin {
namespace {

// A session opened on slot 0 of the fixture's program, together with the generator and the
// interface it works with. The tests build one wherever they need the slot read afresh from the
// disk, and let it go out of scope before they change the slot's files behind it.
struct Loaded {
    explicit Loaded(testing::ProgramFixture& fx, std::uint64_t seed = 3)
        : rnd(seed), s(fx.program, rnd, ui) {
        ui.keepBoards = false;
        ui.answerYes = true;
        s.loadSlot(0);
    }
    Store& files() { return s.game().files(); }
    // The session is built from the generator and the interface, so both stand before it: members
    // are constructed in the order declared, whatever the initializer list says, and destroyed in
    // reverse.
    GameRandom rnd;
    HeadlessUi ui;
    Session s;
};

// Player records hold their names in cp1250 while the chronicle gives UTF-8, so the name is
// converted before the two are compared. The space is put in even when the first name is empty,
// which leaves it at the front.
std::string nameOf(const TPlayer& p) {
    return cp1250ToUtf8(p.firstName.str() + " " + p.surname.str());
}

// A player of leagues 1 and 2 as the season end found him.
struct Before {
    // A copy, not a place in the files: the season end clears the numbers and moves clubs between
    // the leagues, and the checks need the player as he was before that.
    TPlayer player;
    int league = 0;
    std::string club;
};

// Walks the 16 clubs of each league and pairs squad and identities by index, both lists being in
// slot order. An identity given to two players would overwrite the first entry, so the map would
// come out smaller than the number of players.
std::map<PlayerId, Before> playersOfBothLeagues(Store& files) {
    std::map<PlayerId, Before> out;
    for (int n = 1; n <= 2; ++n)
        for (int r = 1; r <= 16; ++r) {
            const TClub c = readClub(files, n, r);
            const std::vector<TPlayer> squad = readSquad(files, n, r, c.playerCount);
            const std::vector<PlayerId> ids = squadIds(files, n, r);
            // An EXPECT, because the ASSERT macros return without a value and do not compile in a
            // function that returns one. The loop below therefore stops at the shorter of the two
            // lists.
            EXPECT_EQ(ids.size(), squad.size());
            for (std::size_t k = 0; k < squad.size() && k < ids.size(); ++k)
                out[ids[k]] = {squad[k], n, cp1250ToUtf8(c.name.str())};
        }
    return out;
}

// A new game of the 2nd league whose manager's club wins it (and goes up),
// with two namesakes in the two leagues and a few numbers of the season set.
class Careers : public ::testing::Test {
protected:
    // The squads are changed and committed first, then the identities are read, and the move to
    // the season end comes last, so that it works on the slot that already holds the namesakes.
    void SetUp() override {
        fx.newGame(0, 2, 6, 5);
        const fs::path dir = fx.program.slotDir(0);
        Store files(dir);
        SlotTransaction unit(files);
        std::vector<TPlayer> first = readSquad(files, 1, 1, readClub(files, 1, 1).playerCount);
        std::vector<TPlayer> second = readSquad(files, 2, 3, readClub(files, 2, 3).playerCount);
        TPlayer& a = first.at(0);
        TPlayer& twin = second.at(1);
        // With name, position, nationality, talent and country group all equal, these fields
        // cannot tell the two players apart; the tests rely on their identities for that.
        twin.firstName = a.firstName;
        twin.surname = a.surname;
        twin.position = a.position;
        twin.nationality = a.nationality;
        twin.talent = a.talent;
        twin.countryGroup = a.countryGroup;
        // The ten numbers come back as 7, 3, 2, 1, 4, 2, 3, 1, 2, 1 in
        // NamesakesKeepCareersOfTheirOwn. Change them in both places.
        a.leagueMatches = 7;
        a.leagueGoals = 3;
        a.cupMatches = 2;
        a.cupGoals = 1;
        a.euroMatches = 4;
        a.euroGoals = 2;
        a.domesticYellows = 3;
        a.domesticReds = 1;
        a.euroYellows = 2;
        a.euroReds = 1;
        // Different from the other player's 7 and 3, so a card that mixed up the two would show
        // it.
        twin.leagueMatches = 11;
        twin.leagueGoals = 5;
        writeSquad(files, 1, 1, first);
        writeSquad(files, 2, 3, second);
        unit.commit();
        // Slots count from 1 and the vectors from 0: first.at(0) is slot 1 of its club,
        // second.at(1) is slot 2.
        firstTwin = playerId(files, 1, 1, 1);
        secondTwin = playerId(files, 2, 3, 2);
        // The last argument is the place the manager's club finishes in; the first place of the
        // 2nd league is what sends it up.
        state = testing::moveToSeasonEnd(fx.program, 0, 1);
    }

    testing::ProgramFixture fx;
    // The state from before the season end, so its clubIndex is a place in the 2nd league. After
    // the promotion the tests take the index from the session's state instead.
    TGameState state;
    PlayerId firstTwin = 0, secondTwin = 0;
};

TEST_F(Careers, TheSeasonEndWritesALineForEveryPlayerOfBothLeagues) {
    Loaded g(fx);
    // Has to be read before the day is played: afterwards the numbers are cleared and some clubs
    // stand in another league.
    const std::map<PlayerId, Before> before = playersOfBothLeagues(g.files());
    g.s.playDay();
    ASSERT_EQ(g.s.game().state.day, 0) << "a new season";
    const ChronicleView v(g.files());
    const std::vector<TCareerLine>& lines = v.files().careers;
    // Equal counts, together with the two checks in the loop that each line's player is known and
    // not seen before, mean that no player is left out.
    ASSERT_EQ(lines.size(), before.size());
    std::set<PlayerId> seen;
    for (const TCareerLine& l : lines) {
        SCOPED_TRACE("player " + std::to_string(l.player));
        ASSERT_TRUE(before.count(l.player));
        EXPECT_TRUE(seen.insert(l.player).second) << "twice";
        const Before& b = before.at(l.player);
        const TPlayer& p = b.player;
        EXPECT_EQ(l.year, 2000);
        EXPECT_EQ(l.league, b.league);
        EXPECT_EQ(v.clubName(l.club), b.club);
        EXPECT_EQ(l.age, p.age);
        // Compared as lists so that a failure prints all ten numbers at once. Both sides must name
        // the fields in the same order.
        EXPECT_EQ(std::vector<int>({l.leagueMatches, l.leagueGoals, l.cupMatches, l.cupGoals,
                                    l.euroMatches, l.euroGoals, l.domesticYellows, l.domesticReds,
                                    l.euroYellows, l.euroReds}),
                  std::vector<int>({p.leagueMatches, p.leagueGoals, p.cupMatches, p.cupGoals,
                                    p.euroMatches, p.euroGoals, p.domesticYellows, p.domesticReds,
                                    p.euroYellows, p.euroReds}));
        EXPECT_EQ(v.playerName(l.player), nameOf(p));
    }
    // Each player is named once, the goalkeepers marked.
    EXPECT_EQ(v.files().players.size(), before.size());
    // Comparing the two conditions with each other catches a goalkeeper left unmarked as well as a
    // field player marked. A name for an unknown identity makes at() throw, which fails the test
    // too.
    for (const TPlayerName& n : v.files().players)
        EXPECT_EQ(n.keeper == 1,
                  positionText(Line::Goalkeeper) == before.at(n.player).player.position.str());
}

// The manager's club goes up with its players: each card, opened from his
// slot in the 1st league, holds his 2nd league season; a second season end
// adds the 1st league's line, and the totals sum both.
TEST_F(Careers, APromotedPlayerKeepsHisCareer) {
    // Declared outside the block because the identity and the club's name must outlast the first
    // session and be found again in the second.
    PlayerId id = 0;
    std::string club;
    {
        Loaded g(fx);
        id = playerId(g.files(), 2, state.clubIndex, 1);
        club = cp1250ToUtf8(readClub(g.files(), 2, state.clubIndex).name.str());
        g.s.playDay();
        const TGameState& now = g.s.game().state;
        ASSERT_EQ(now.league, 1) << "promoted";
        const std::optional<PlayerPlace> at = findPlayer(g.files(), id);
        ASSERT_TRUE(at);
        // The card is opened through the slot at the manager's new club, not through the known
        // identity, so this also checks that the slot still leads to the same player.
        const CareerCard card =
            careerCard(g.files(), playerId(g.files(), 1, now.clubIndex, at->slot));
        ASSERT_EQ(card.seasons.size(), 1u);
        EXPECT_EQ(card.seasons[0].league, 2);
        EXPECT_EQ(card.seasons[0].club, club);
        ASSERT_TRUE(card.running);
        EXPECT_EQ(card.running->league, 1);
        EXPECT_EQ(card.running->club, club);
        // The rest of the test opens the slot from the disk again, so the state is saved before
        // this session closes.
        g.s.saveState();
    }
    // Third place keeps the club in the 1st league, so the second line must name the same league
    // as the running season did.
    const TGameState second = testing::moveToSeasonEnd(fx.program, 0, 3);
    Loaded g(fx);
    const std::optional<PlayerPlace> at = findPlayer(g.files(), id);
    ASSERT_TRUE(at);
    // Reading as many players as the slot's number makes him the last one read: for slot 5 five
    // players are read and back() is the fifth. It is done before the day is played, as the season
    // end clears his matches.
    const TPlayer p = readSquad(g.files(), 1, second.clubIndex, at->slot).back();
    g.s.playDay();
    const CareerCard card = careerCard(g.files(), id);
    ASSERT_EQ(card.seasons.size(), 2u);
    EXPECT_EQ(card.seasons[1].year, 2001);
    EXPECT_EQ(card.seasons[1].league, 1);
    EXPECT_EQ(card.seasons[1].club, club);
    EXPECT_EQ(card.seasons[1].leagueMatches, p.leagueMatches);
    ASSERT_TRUE(card.running);
    EXPECT_EQ(card.total.leagueMatches, card.seasons[0].leagueMatches +
                                            card.seasons[1].leagueMatches +
                                            card.running->leagueMatches);
    EXPECT_EQ(card.total.season, "Celkem");
}

// Bought by the manager after the season end, a player's card at his new
// slot holds the season he played at his old club.
TEST_F(Careers, ABoughtPlayerKeepsHisCareer) {
    Loaded g(fx);
    g.s.playDay();
    Store& files = g.files();
    const TGameState st = g.s.game().state;
    // Any 1st league club but the manager's own will do: club 2, or club 3 when the manager holds
    // 2.
    const int seller = st.clubIndex == 2 ? 3 : 2;
    const std::string sellerName = cp1250ToUtf8(readClub(files, 1, seller).name.str());
    TradeWindow w(files, g.ui);
    w.activate();
    PlayerId bought = 0;
    for (int slot = 1; slot <= readClub(files, 1, seller).playerCount && bought == 0; ++slot) {
        // The identity is taken before the purchase is tried, while the slot is sure to be his. A
        // zero in bought means that nobody has been sold yet and keeps the loop going.
        const PlayerId id = playerId(files, 1, seller, slot);
        if (w.buyPlayer(1, seller, slot).result == TradeResult::Done)
            bought = id;
    }
    ASSERT_NE(bought, 0u);
    g.s.confirmTrade(w);
    const std::optional<PlayerPlace> at = findPlayer(files, bought);
    ASSERT_TRUE(at);
    ASSERT_EQ(at->club, st.clubIndex);
    const CareerCard card = careerCard(files, playerId(files, at->league, at->club, at->slot));
    ASSERT_EQ(card.seasons.size(), 1u);
    // The finished season keeps the club he played it for, while the running one below already
    // names the buyer.
    EXPECT_EQ(card.seasons[0].club, sellerName);
    ASSERT_TRUE(card.running);
    EXPECT_EQ(card.running->club, cp1250ToUtf8(readClub(files, 1, st.clubIndex).name.str()));
}

// Two players of one name in the two leagues: each card holds his own season.
TEST_F(Careers, NamesakesKeepCareersOfTheirOwn) {
    ASSERT_NE(firstTwin, secondTwin);
    Loaded g(fx);
    // Both names are read before the season end, which may put other clubs at these two places.
    const std::string first = cp1250ToUtf8(readClub(g.files(), 1, 1).name.str());
    const std::string second = cp1250ToUtf8(readClub(g.files(), 2, 3).name.str());
    g.s.playDay();
    const CareerCard a = careerCard(g.files(), firstTwin);
    const CareerCard b = careerCard(g.files(), secondTwin);
    EXPECT_EQ(a.name, b.name);
    ASSERT_EQ(a.seasons.size(), 1u);
    ASSERT_EQ(b.seasons.size(), 1u);
    EXPECT_EQ(a.seasons[0].club, first);
    EXPECT_EQ(b.seasons[0].club, second);
    const PlayerSeasonRow& r = a.seasons[0];
    EXPECT_EQ(std::vector<int>({r.leagueMatches, r.leagueGoals, r.cupMatches, r.cupGoals,
                                r.euroMatches, r.euroGoals, r.domesticYellows, r.domesticReds,
                                r.euroYellows, r.euroReds}),
              std::vector<int>({7, 3, 2, 1, 4, 2, 3, 1, 2, 1}));
    EXPECT_EQ(b.seasons[0].leagueMatches, 11);
    EXPECT_EQ(b.seasons[0].leagueGoals, 5);
}

// Damaged career files refuse the slot naming the file; a new game over the
// slot empties them.
TEST_F(Careers, DamagedFilesAreRefusedAndANewGameEmptiesThem) {
    {
        Loaded g(fx);
        g.s.playDay();
    }
    const fs::path dir = fx.program.slotDir(0);
    const testing::Files good = testing::snapshot(dir);
    ASSERT_TRUE(good.count(kCareersFile));
    ASSERT_TRUE(good.count(kPlayerNamesFile));
    // Byte offset of the line with index k, counted from 0; line(1) is the start of the second.
    const auto line = [&](std::size_t k) { return k * TCareerLine::kSize; };
    // One damage: bytes written over the file at offset, and the text that the refusal has to
    // contain. Empty bytes stand for the first record's identity, which turns another record into
    // a duplicate.
    struct Case {
        const char* file;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        const char* why;
        std::size_t alsoAt = 0; // a second place the same bytes go, if not 0
    };
    const std::size_t second = line(1);
    // Numbers are stored low byte first: 0xD1, 0x07 is 0x07D1, that is 2001, and 0xCF, 0x07 is
    // 1999.
    const std::vector<Case> cases = {
        {kCareersFile, 0, {0, 0, 0, 0}, "bez identity"},
        {kCareersFile, 8, {3}, "neplatná liga"},
        {kCareersFile, 6, {0xFF, 0xFF}, "neznámý klub"},
        {kCareersFile, 4, {0xD1, 0x07}, "neznámou sezónu"},      // 2001: not archived
        {kCareersFile, second + 4, {0xCF, 0x07}, "nenásleduje"}, // 1999 after 2000
        {kCareersFile, second, {}, "dvakrát"},                   // the first line's player
        // one identity far beyond any the game gives, twice
        {kCareersFile, 0, {0xF0, 0xFF, 0xFF, 0xFF}, "dvakrát", second},
        {kPlayerNamesFile, 40, {2}, "brankáře"},
        {kPlayerNamesFile, TPlayerName::kSize, {}, "dvakrát"},
        {kPlayerNamesFile, 4, {16}, "delší"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        // A fresh copy for each case, so one damage does not add to the next and the refusal can
        // be put down to this one.
        testing::Files damaged = good;
        std::vector<char>& b = damaged[c.file];
        std::vector<std::uint8_t> bytes = c.bytes;
        if (bytes.empty()) // the first record's identity, copied
            bytes.assign(b.begin(), b.begin() + 4);
        ASSERT_LE(c.offset + bytes.size(), b.size());
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(c.offset));
        if (c.alsoAt != 0)
            std::copy(bytes.begin(), bytes.end(),
                      b.begin() + static_cast<std::ptrdiff_t>(c.alsoAt));
        testing::restore(dir, damaged);
        GameRandom rnd(5);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        try {
            s.loadSlot(0);
            ADD_FAILURE() << "the slot loaded";
        } catch (const IoError& e) {
            // The file and the reason are both looked for, since a refusal for some other cause
            // would prove nothing about this case.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
    // The last damage is undone first, so that the new game is built over a slot with sound and
    // filled career files.
    testing::restore(dir, good);
    GameRandom rnd(1);
    HeadlessUi ui;
    buildNewGame(fx.program, {0, true, "Znovu", "Jan Tester", 1, 1}, rnd, ui);
    // A missing file and an empty one both count as emptied.
    for (const ChronicleFileInfo& f : kChronicleFiles)
        EXPECT_FALSE(fs::exists(dir / f.name) && fs::file_size(dir / f.name) > 0) << f.name;
    Loaded again(fx);
    EXPECT_TRUE(careerCard(again.files(), playerId(again.files(), 1, 1, 1)).seasons.empty());
}

} // namespace
} // namespace dravelin
