// The players' identities: carried along by every unit of work through a
// re-sorted squad, a transfer, a season end and a retirement, namesakes kept
// apart, an older slot numbered in file order, a damaged file refused.
#include "records/playerids.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace dravelin {
namespace {

struct Loaded {
    explicit Loaded(testing::ProgramFixture& fx, int slot = 0, std::uint64_t seed = 3)
        : rnd(seed), s(fx.program, rnd, ui) {
        ui.keepBoards = false;
        s.loadSlot(slot);
    }
    Store& files() { return s.game().files(); }
    GameRandom rnd;
    HeadlessUi ui;
    Session s;
};

// Every player of the world has an identity of his own.
void expectOneIdentityEach(Store& files) {
    std::set<PlayerId> seen;
    for (int n = 1; n <= kLeagues; ++n)
        for (int r = 1; r <= clubCount(files, n); ++r)
            for (const PlayerId id : squadIds(files, n, r)) {
                EXPECT_NE(id, 0u) << n << "/" << r;
                EXPECT_TRUE(seen.insert(id).second) << "identity " << id << " twice";
            }
}

TEST(PlayerIds, FollowTheSquadsThroughMatchDaysAndATransfer) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 4, 21);
    Loaded g(fx);
    Store& files = g.files();
    const TGameState st = g.s.game().state;
    // The players of every club of the first league, by identity and name.
    std::map<PlayerId, std::string> names;
    for (int r = 1; r <= 16; ++r) {
        const std::vector<TPlayer> squad =
            readSquad(files, 1, r, readClub(files, 1, r).playerCount);
        const std::vector<PlayerId> ids = squadIds(files, 1, r);
        ASSERT_EQ(ids.size(), squad.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            names[ids[i]] = squad[i].firstName.str() + " " + squad[i].surname.str();
    }
    // A few match days, and a squad turned upside down.
    for (int d = 0; d < 6; ++d)
        g.s.playDay();
    {
        SlotTransaction unit(files);
        std::vector<TPlayer> squad = readSquad(files, 1, 3, readClub(files, 1, 3).playerCount);
        std::reverse(squad.begin(), squad.end());
        writeSquad(files, 1, 3, squad);
        unit.commit();
    }
    for (const auto& [id, name] : names) {
        const std::optional<PlayerPlace> at = findPlayer(files, id);
        ASSERT_TRUE(at) << name;
        const TPlayer p = readSquad(files, at->league, at->club, at->slot).back();
        EXPECT_EQ(p.firstName.str() + " " + p.surname.str(), name);
    }
    expectOneIdentityEach(files);

    // Bought from another club, he keeps his identity at the end of the
    // manager's squad.
    g.ui.answerYes = true;
    TradeWindow w(files, g.ui);
    w.activate();
    const int seller = st.clubIndex == 1 ? 2 : 1;
    PlayerId bought = 0;
    for (int slot = 1; slot <= readClub(files, 1, seller).playerCount && bought == 0; ++slot) {
        const PlayerId id = playerId(files, 1, seller, slot);
        if (w.buyPlayer(1, seller, slot).result == TradeResult::Done)
            bought = id;
    }
    ASSERT_NE(bought, 0u);
    g.s.confirmTrade(w);
    const std::optional<PlayerPlace> at = findPlayer(files, bought);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->league, st.league);
    EXPECT_EQ(at->club, st.clubIndex);
    EXPECT_EQ(names.at(bought), [&] {
        const TPlayer p = readSquad(files, at->league, at->club, at->slot).back();
        return p.firstName.str() + " " + p.surname.str();
    }());
    expectOneIdentityEach(files);
}

// Two namesakes of one club (the same names, position, nationality, talent
// and wage group) swap their slots: each keeps his own identity, told apart
// by the rest of his record.
TEST(PlayerIds, NamesakesWhoSwapSlotsKeepTheirOwn) {
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 5, 9);
    const fs::path dir = fx.program.slotDir(0);
    std::vector<TPlayer> squad = readSquad(dir, 1, 1, readClub(dir, 1, 1).playerCount);
    TPlayer twin = squad[1];
    const TPlayer& first = squad[0];
    twin.firstName = first.firstName;
    twin.surname = first.surname;
    twin.position = first.position;
    twin.nationality = first.nationality;
    twin.talent = first.talent;
    twin.countryGroup = first.countryGroup;
    twin.age = static_cast<std::uint8_t>(first.age + 3);
    squad[1] = twin;
    {
        Store files(dir);
        SlotTransaction unit(files);
        writeSquad(files, 1, 1, squad);
        unit.commit();
    }
    Loaded g(fx);
    Store& files = g.files();
    const PlayerId a = playerId(files, 1, 1, 1), b = playerId(files, 1, 1, 2);
    ASSERT_NE(a, b);
    std::swap(squad[0], squad[1]);
    squad[0].fitness = static_cast<std::uint8_t>(squad[0].fitness + 1); // a day's change
    {
        SlotTransaction unit(files);
        writeSquad(files, 1, 1, squad);
        unit.commit();
    }
    EXPECT_EQ(playerId(files, 1, 1, 1), b);
    EXPECT_EQ(playerId(files, 1, 1, 2), a);
}

// The identities of every club of the world, as the game knows them.
std::vector<std::vector<PlayerId>> worldIds(Store& files) {
    std::vector<std::vector<PlayerId>> ids;
    for (int n = 1; n <= kLeagues; ++n)
        for (int r = 1; r <= clubCount(files, n); ++r)
            ids.push_back(squadIds(files, n, r));
    return ids;
}

// A namesake sold to a third club takes his own identity along, and his
// twin, who stays and has had a day, keeps his: his own club's namesake
// comes first. The clubs whose squads changed lie side by side in the file,
// and reading it back gives what the game knew.
TEST(PlayerIds, ANamesakeWhoChangesClubsTakesHisOwn) {
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 5, 9);
    const fs::path dir = fx.program.slotDir(0);
    {
        Store files(dir);
        const TPlayer first = readSquad(files, 1, 1, 1).front();
        TPlayer twin = readSquad(files, 1, 2, 1).front();
        twin.firstName = first.firstName;
        twin.surname = first.surname;
        twin.position = first.position;
        twin.nationality = first.nationality;
        twin.talent = first.talent;
        twin.countryGroup = first.countryGroup;
        twin.age = static_cast<std::uint8_t>(first.age + 3);
        SlotTransaction unit(files);
        writePlayer(files, 1, 2, 1, twin);
        unit.commit();
    }
    std::vector<std::vector<PlayerId>> known;
    {
        Loaded g(fx);
        Store& files = g.files();
        const PlayerId stays = playerId(files, 1, 1, 1), moves = playerId(files, 1, 2, 1);
        ASSERT_NE(stays, moves);
        {
            SlotTransaction unit(files);
            TClub from = readClub(files, 1, 2), to = readClub(files, 1, 3);
            ASSERT_LT(to.playerCount, kSquadSlots);
            std::vector<TPlayer> squad = readSquad(files, 1, 2, from.playerCount);
            const TPlayer twin = squad.front();
            squad.erase(squad.begin());
            writeSquad(files, 1, 2, squad);
            from.playerCount = static_cast<std::uint8_t>(from.playerCount - 1);
            writeClub(files, 1, 2, from);
            to.playerCount = static_cast<std::uint8_t>(to.playerCount + 1);
            writePlayer(files, 1, 3, to.playerCount, twin);
            writeClub(files, 1, 3, to);
            TPlayer p = readSquad(files, 1, 1, 1).front();
            p.fitness = static_cast<std::uint8_t>(p.fitness ^ 1); // a day's change
            writePlayer(files, 1, 1, 1, p);
            unit.commit();
        }
        EXPECT_EQ(playerId(files, 1, 1, 1), stays);
        EXPECT_EQ(playerId(files, 1, 3, readClub(files, 1, 3).playerCount), moves);
        expectOneIdentityEach(files);
        known = worldIds(files);
    }
    Loaded again(fx);
    EXPECT_EQ(worldIds(again.files()), known);
}

// The season end moves clubs between leagues: the manager's promoted club
// keeps its players' identities; a retired player's slot gets a new one and
// his own is gone for good.
TEST(PlayerIds, FollowAPromotionAndEndWithARetirement) {
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 6, 5);
    const TGameState st = testing::moveToSeasonEnd(fx.program, 0, 1);
    Loaded g(fx);
    Store& files = g.files();
    const std::vector<PlayerId> before = squadIds(files, 2, st.clubIndex);
    ASSERT_FALSE(before.empty());
    g.s.playDay(); // the season end
    ASSERT_EQ(g.s.game().state.league, 1) << "promoted";
    for (const PlayerId id : before) {
        const std::optional<PlayerPlace> at = findPlayer(files, id);
        ASSERT_TRUE(at) << id;
        EXPECT_EQ(at->league, 1);
        EXPECT_EQ(at->club, g.s.game().state.clubIndex);
    }
    expectOneIdentityEach(files);

    const int league = g.s.game().state.league, club = g.s.game().state.clubIndex;
    const PlayerId leaving = playerId(files, league, club, 1);
    PlayerId highest = 0;
    for (int n = 1; n <= kLeagues; ++n)
        for (int r = 1; r <= clubCount(files, n); ++r)
            for (const PlayerId id : squadIds(files, n, r))
                highest = std::max(highest, id);
    {
        SlotTransaction unit(files);
        TPlayer p = readSquad(files, league, club, 1).front();
        p.status = 255;
        writePlayer(files, league, club, 1, p);
        unit.commit();
    }
    g.s.playDay();
    EXPECT_FALSE(findPlayer(files, leaving)) << "retired";
    std::optional<PlayerPlace> successor;
    for (int slot = 1; slot <= readClub(files, league, club).playerCount; ++slot)
        if (playerId(files, league, club, slot) > highest)
            successor = PlayerPlace{league, club, slot};
    EXPECT_TRUE(successor) << "the new player has a new identity";
}

// A slot saved before identities existed opens, numbers its players in the
// order of the files, and writes them with its first day. A damaged file is
// refused when the slot is loaded, naming the file; one that only no longer
// fits (an identity held twice) gives the second holder a new one.
TEST(PlayerIds, AnOlderSlotIsNumberedAndADamagedFileRefused) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 2, 17);
    const fs::path dir = fx.program.slotDir(0);
    fs::remove(dir / kPlayerIdsFileName);
    {
        Loaded g(fx);
        EXPECT_EQ(playerId(g.files(), 1, 1, 1), 1u);
        EXPECT_EQ(playerId(g.files(), 1, 1, 2), 2u);
        EXPECT_EQ(playerId(g.files(), 1, 2, 1), 1u + readClub(g.files(), 1, 1).playerCount);
        g.s.playDay();
        expectOneIdentityEach(g.files());
    }
    EXPECT_TRUE(fs::exists(dir / kPlayerIdsFileName));

    const std::vector<char> good = testing::bytesOf(dir / kPlayerIdsFileName);
    const auto damage = [&](const std::function<void(std::vector<char>&)>& how) {
        std::vector<char> bytes = good;
        how(bytes);
        std::ofstream(dir / kPlayerIdsFileName, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    const std::vector<std::function<void(std::vector<char>&)>> damages = {
        [](std::vector<char>& b) { b.resize(b.size() - 2); },       // cut short
        [](std::vector<char>& b) { b[4] = 15; },                    // 15 clubs in league 1
        [](std::vector<char>& b) { b.push_back(0); },               // too long
        [](std::vector<char>& b) { std::fill_n(b.begin(), 4, 0); }, // no next identity
        // a next identity that the world's new players would run past
        [](std::vector<char>& b) { std::fill_n(b.begin(), 4, static_cast<char>(0xff)); },
    };
    for (std::size_t k = 0; k < damages.size(); ++k) {
        SCOPED_TRACE("damage " + std::to_string(k));
        damage(damages[k]);
        GameRandom rnd(1);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        try {
            s.loadSlot(0);
            ADD_FAILURE() << "a damaged ids.sav was accepted";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find("ids.sav"), std::string::npos) << e.what();
        }
    }
    damage([](std::vector<char>& b) { std::copy_n(b.begin() + 8, 4, b.begin() + 12); });
    Loaded g(fx);
    EXPECT_EQ(playerId(g.files(), 1, 1, 1), 1u);
    EXPECT_GT(playerId(g.files(), 1, 1, 2), playerId(g.files(), kLeagues, 1, 1));
    expectOneIdentityEach(g.files());
}

} // namespace
} // namespace dravelin
