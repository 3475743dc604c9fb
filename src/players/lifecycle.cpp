#include "players/lifecycle.h"

#include "players/positions.h"
#include "players/salary.h"

namespace dravelin {

namespace {

TPlayer findDonor(Store& files, RandomSource& rnd, std::string& country) {
    int attempts = 0;
    for (;;) {
        const int L = rnd.Random(6) + 1;
        const int clubs = clubCount(files, L);
        const int c = rnd.Random(clubs);
        const TClub club = readClub(files, L, c + 1);
        const int slot = rnd.Random(club.playerCount);
        const TPlayer donor = readRecord<TPlayer>(files, playerFileName(L),
                                                  static_cast<std::size_t>(c) * kSquadSlots +
                                                      static_cast<std::size_t>(slot));
        ++attempts;
        if (attempts <= 150 && !donor.nationality.sameText(country))
            continue;
        if (hasUnnamedSurname(donor))
            continue;
        if (attempts > 150)
            country = donor.nationality.str();
        return donor;
    }
}

void grow(std::uint8_t& skill, int by) {
    if (skill < 200)
        skill = static_cast<std::uint8_t>(std::min(255, skill + by));
}

} // namespace

TPlayer CreatePlayer(Store& files, RandomSource& rnd, const std::string& countryIn,
                     const std::string& position, int league, int level) {
    std::string country = countryIn;
    const TPlayer first = findDonor(files, rnd, country);
    const TPlayer second = findDonor(files, rnd, country);
    TPlayer p;
    p.firstName.set(first.firstName.str());
    p.surname.set(second.surname.str());
    p.position.set(position);
    p.nationality.set(country);
    p.age = static_cast<std::uint8_t>(15 + rnd.Random(4));
    // Fitness 35 % to 84 % of the level, technique 45 % to 94 %, truncated.
    const int fitnessPercent = rnd.Random(50) + 35;
    p.fitness =
        static_cast<std::uint8_t>(static_cast<long double>(fitnessPercent) / 100.0L * level);
    const int techniquePercent = rnd.Random(50) + 45;
    p.technique =
        static_cast<std::uint8_t>(static_cast<long double>(techniquePercent) / 100.0L * level);
    p.talent = static_cast<std::uint8_t>(rnd.Random(120) + 1);
    static constexpr int kForm[6] = {45, 25, 5, 100, 50, 30};
    p.form = static_cast<std::uint8_t>(league >= 1 && league <= 6 ? kForm[league - 1] : 5);
    p.countryGroup = static_cast<std::uint8_t>(kurs(country));
    p.salary = plat(p) * p.countryGroup;
    return p;
}

void updatePlayer(TPlayer& p, int r, RandomSource& rnd) {
    if (p.age <= 30) {
        const int k = 30 - p.age;
        const int steps = (r < 6 * k) + (r < 2 * k) + (r < k);
        for (int s = 0; s < steps; ++s) {
            if (rnd.Random(2) == 0) {
                grow(p.technique, 2);
            } else {
                grow(p.fitness, 1);
                grow(p.technique, 1);
            }
        }
        if (p.age < 22)
            grow(p.fitness, rnd.Random(5));
    } else if (p.age >= 34 && r < 9 * (p.age - 25)) {
        const int x = rnd.Random(5);
        if (x < p.fitness)
            p.fitness = static_cast<std::uint8_t>(p.fitness - x);
        const int y = rnd.Random(3);
        if (y < p.technique)
            p.technique = static_cast<std::uint8_t>(p.technique - y);
    }
    p.salary = plat(p) * p.countryGroup;
}

void updrosters(League& league, RandomSource& rnd) {
    for (int r = 1; r <= league.size(); ++r)
        for (TPlayer& p : league.squad(r))
            updatePlayer(p, rnd.Random(100) + 1, rnd);
}

void updrosters(Leagues& leagues, RandomSource& rnd) {
    for (League& league : leagues)
        updrosters(league, rnd);
}

void updrosters(Store& files, RandomSource& rnd) {
    for (int n = 1; n <= kLeagues; ++n) {
        League league = readLeague(files, n);
        updrosters(league, rnd);
        writeAllRecords<TPlayer>(files, playerFileName(n), league.players);
    }
}

} // namespace dravelin
