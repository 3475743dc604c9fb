// New players and the roster update.
#include "players/lifecycle.h"
#include "players/salary.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

using testing::makePlayer;

// Creates 400 players of level 15 from one fixed seed and keeps the extremes of both skills,
// because the ends of a range only show over many draws.
TEST(CreatePlayer, YouthOfLevelFifteen) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 1, 3);
    const fs::path F = fx.program.slotDir(0);
    GameRandom rnd(12);
    int minF = 255, maxF = 0, minT = 255, maxT = 0;
    for (int i = 0; i < 400; ++i) {
        const TPlayer p = CreatePlayer(F, rnd, "CZE", cp("obránce"), 3, 15);
        minF = std::min<int>(minF, p.fitness);
        maxF = std::max<int>(maxF, p.fitness);
        minT = std::min<int>(minT, p.technique);
        maxT = std::max<int>(maxT, p.technique);
        EXPECT_GE(p.age, 15);
        EXPECT_LE(p.age, 18);
        EXPECT_EQ(p.form, 5);
        EXPECT_EQ(p.position.str(), cp("obránce"));
        EXPECT_TRUE(p.talent >= 1 && p.talent <= 120);
        const std::uint8_t c = p.surname.at(0);
        EXPECT_FALSE(c >= '1' && c <= '6') << "never a placeholder surname";
        EXPECT_EQ(p.countryGroup, kurs(p.nationality.str()));
        EXPECT_EQ(p.salary, plat(p) * p.countryGroup);
        // One sum stands for several fields that must all start at zero in a new player.
        EXPECT_EQ(p.status + p.selected + p.leagueGoals + p.euroReds + p.saleListNo, 0);
    }
    // Exact ends, not bounds: the test fails when a range grows and also when it shrinks. It
    // relies on seed 12 reaching both ends within the 400 players.
    EXPECT_EQ(minF, 5);
    EXPECT_EQ(maxF, 12);
    EXPECT_EQ(minT, 6);
    EXPECT_EQ(maxT, 14);
}

TEST(CreatePlayer, ScriptedDrawsGiveTheExactPlayer) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 1, 3);
    const fs::path F = fx.program.slotDir(0);
    // Donors: league 1, club 1, its first player, made Czech, twice.
    TPlayer donor = readSquad(F, 1, 1, 1)[0];
    // The nationality matches the one asked for below, so the zero draws can settle on this player
    // as donor of both names.
    donor.nationality.set("CZE");
    writePlayer(F, 1, 1, 1, donor);
    // The order of the draws is part of what is tested: six for the two donors, then age, fitness,
    // technique and talent. Age is 15 + 3 = 18 and talent 119 + 1 = 120.
    ScriptedRandom rnd{0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       /*age*/ 3,
                       /*fitness*/ 49,
                       /*technique*/ 0,
                       /*talent*/ 119};
    const TPlayer p = CreatePlayer(F, rnd, "CZE", cp("útočník"), 4, 100);
    EXPECT_EQ(p.firstName.str(), donor.firstName.str());
    EXPECT_EQ(p.surname.str(), donor.surname.str());
    EXPECT_EQ(p.age, 18);
    EXPECT_EQ(p.fitness, 84);
    EXPECT_EQ(p.technique, 45);
    EXPECT_EQ(p.talent, 120);
    EXPECT_EQ(p.form, 100);
    EXPECT_EQ(p.countryGroup, 1);
}

// New players created one after another through NewPlayers, each written into
// a slot before the next, are the players that CreatePlayer creates alone,
// from the same draws; a club record changed meanwhile is checked again.
TEST(CreatePlayer, OneAfterAnotherAsEachAlone) {
    // Both slots start from the same seed and both generators from 21. Players already written can
    // become donors for later ones, so every write must reach both stores or the draws part ways.
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 1, 3);
    fx.newGame(1, 1, 1, 3);
    Store one(fx.program.slotDir(0)), alone(fx.program.slotDir(1));
    one.hold();
    GameRandom a(21), b(21);
    NewPlayers newPlayers(one);
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE("player " + std::to_string(k + 1));
        const int league = k % kLeagues + 1, slot = k % 10 + 1;
        const TPlayer p = newPlayers.create(a, "CZE", cp("záložník"), league, 60);
        const TPlayer q = CreatePlayer(alone, b, "CZE", cp("záložník"), league, 60);
        ASSERT_EQ(encodeRecord(p), encodeRecord(q));
        newPlayers.writePlayer(league, 1, slot, p);
        writePlayer(alone, league, 1, slot, q);
        // This write goes past newPlayers, straight to the store. The 19 players still to come (k
        // = 21 to 39) must be drawn with the smaller squad in view, as CreatePlayer draws them.
        if (k == 20) {
            // A change beside the new players' own: every club is compared again.
            TClub club = readClub(one, 2, 3);
            club.playerCount = static_cast<std::uint8_t>(club.playerCount - 1);
            writeClub(one, 2, 3, club);
            writeClub(alone, 2, 3, club);
        }
    }
    EXPECT_EQ(a.Random(1'000'000), b.Random(1'000'000)) << "the same number of draws";

    // A club record that no longer passes its check is refused when a draw
    // meets it, though an earlier draw found it whole.
    ScriptedRandom first{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TPlayer donor = readSquad(one, 1, 1, 1)[0];
    donor.nationality.set("CZE");
    newPlayers.writePlayer(1, 1, 1, donor);
    // This creation meets club 1 of league 1 while its record is still valid, so the refusal below
    // cannot come from a first reading.
    newPlayers.create(first, "CZE", cp("záložník"), 1, 60);
    TClub club = readClub(one, 1, 1);
    // One more player than a squad has slots for, which makes the record invalid.
    club.playerCount = kSquadSlots + 1;
    writeClub(one, 1, 1, club);
    ScriptedRandom again{0, 0};
    EXPECT_THROW(newPlayers.create(again, "CZE", cp("záložník"), 1, 60), IoError);
}

// Here r is the roll that decides whether and how far a player changes, and draws are the amounts
// taken afterwards. The cases sit on both sides of each limit: at 25, 29 gives a step and 30 none;
// at 34, 80 declines and 81 does not.
TEST(UpdateRosters, DevelopmentAndDeclineByAge) {
    struct Case {
        const char* what;
        int age, r;
        std::vector<int> draws;
        int fitness, technique;
    };
    // In the first case the draws 0, 1, 0 add 2, 1 and 2 to technique, and the last draw, 4, goes
    // to fitness. In a decline the first draw is taken from fitness and the second from technique,
    // so {4, 2} leaves 96 and 98.
    const Case cases[] = {
        // k = 30 - 20 = 10: r = 5 < 10 gives three steps; under 22 also Random(5).
        {"three steps", 20, 5, {0, 1, 0, 4}, 101 + 4, 100 + 2 + 1 + 2},
        {"one step", 25, 29, {1}, 101, 101}, // k = 5: 29 < 30 only
        {"no step", 25, 30, {}, 100, 100},
        {"thirty stands still", 30, 1, {}, 100, 100},
        {"thirty-three stands still", 33, 1, {}, 100, 100},
        {"thirty-four declines", 34, 80, {4, 2}, 96, 98}, // 80 < 9 * 9 = 81
        {"thirty-four may not", 34, 81, {}, 100, 100},
        {"thirty-seven always", 37, 100, {3, 1}, 97, 99}, // 9 * 12 = 108
    };
    for (const Case& c : cases) {
        TPlayer p = makePlayer(Line::Defender, 100, 100);
        p.age = static_cast<std::uint8_t>(c.age);
        // A wrong salary on purpose: it must be worked out again even when no skill changes.
        p.salary = 1;
        ScriptedRandom rnd;
        rnd.push(c.draws.begin(), c.draws.end());
        updatePlayer(p, c.r, rnd);
        EXPECT_EQ(p.fitness, c.fitness) << c.what;
        EXPECT_EQ(p.technique, c.technique) << c.what;
        // Nothing left over shows that a player who stands still uses no draws, which keeps later
        // players' draws in place.
        EXPECT_EQ(rnd.remaining(), 0u) << c.what;
        EXPECT_EQ(p.salary, plat(p) * p.countryGroup) << c.what;
    }
}

TEST(UpdateRosters, SkillsStopGrowingAtTwoHundred) {
    // The limit is looked at before a step is added, not after, so a skill just under 200 can pass
    // it by one.
    TPlayer p = makePlayer(Line::Forward, 200, 199);
    p.age = 18;
    ScriptedRandom rnd{0, 0}; // r = 1 < 12: three steps; each Random(2) = 0 -> technique + 2
    rnd.push({0, 0});
    updatePlayer(p, 1, rnd);
    EXPECT_EQ(p.technique, 201) << "199 can reach 201, then it stops";
    EXPECT_EQ(p.fitness, 200);
}

// A loss not smaller than the skill is skipped whole, not cut down to fit: fitness 2 stays 2
// instead of falling to 0.
TEST(UpdateRosters, DeclineNeverTakesASkillBelowZero) {
    TPlayer p = makePlayer(Line::Forward, 2, 0);
    p.age = 38;
    ScriptedRandom rnd{4, 2};
    updatePlayer(p, 1, rnd);
    EXPECT_EQ(p.fitness, 2) << "x = 4 is not below 2";
    EXPECT_EQ(p.technique, 0);
}

TEST(UpdateRosters, TouchesEveryOccupiedSlotOfAllLeagues) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 1, 3);
    const fs::path F = fx.program.slotDir(0);
    // A nonsense salary everywhere shows which records were rewritten.
    for (int n = 1; n <= 6; ++n) {
        auto players = readAllRecords<TPlayer>(playerFile(F, n));
        for (TPlayer& p : players)
            p.salary = -1;
        writeAllRecords<TPlayer>(playerFile(F, n), players);
    }
    GameRandom rnd(5);
    updrosters(F, rnd);
    for (int n = 1; n <= 6; ++n) {
        const auto clubs = readAllRecords<TClub>(clubFile(F, n));
        const auto players = readAllRecords<TPlayer>(playerFile(F, n));
        for (std::size_t i = 0; i < players.size(); ++i) {
            // Player files hold kSquadSlots records per club, so i / kSquadSlots is the club
            // counted from zero and the remainder its slot. Slots from playerCount on are empty
            // and must keep the -1.
            const bool occupied = i % kSquadSlots < clubs[i / kSquadSlots].playerCount;
            EXPECT_EQ(players[i].salary != -1, occupied) << n << "/" << i;
        }
    }
}

} // namespace
} // namespace dravelin
