#include "players/lifecycle.h"

#include "players/positions.h"
#include "players/salary.h"
#include "records/recordfile.h"

#include <array>
#include <cstring>
#include <span>
#include <vector>

namespace dravelin {

// The six leagues' club and player files as the donor searches read them. A
// league's files are viewed once, when it is first drawn, and again only
// after the store has changed; a draw then reads its club's squad size and
// its player's record straight from their bytes: a few array reads where
// each draw had looked the files up and read the records again. Every check
// of reading the records one by one still holds, in the same order (the club
// file's size, the club record, the player record): a club's record is
// checked when a draw first meets it and again whenever its bytes are no
// longer those checked; anything outside the files goes to the record
// functions, which refuse it as they always did.
class DonorFiles {
public:
    explicit DonorFiles(Store& files) : files_(files), seen_(files.changes()) {}

    // Views the files anew if the store has changed since they were viewed;
    // each club record is then compared with the bytes checked before.
    void refresh() {
        if (files_.changes() == seen_)
            return;
        seen_ = files_.changes();
        ++epoch_;
        for (League& l : leagues_) {
            l.clubCount = -1;
            l.playersViewed = false;
        }
    }

    // Writes a player into his slot. When nothing else has changed the store
    // since the files were viewed, only that league's player file is viewed
    // anew: the club files are as they were.
    void writePlayer(int league, int r, int i, const TPlayer& player) {
        const bool current = files_.changes() == seen_;
        dravelin::writePlayer(files_, league, r, i, player);
        if (current && league >= 1 && league <= kLeagues) {
            seen_ = files_.changes();
            at(league).playersViewed = false;
        }
    }

    int clubCount(int league) {
        League& l = at(league);
        if (l.clubCount < 0) {
            l.clubCount = dravelin::clubCount(files_, league);
            l.clubs = files_.view(clubFileName(league), l.clubHolder);
            l.checked.resize(static_cast<std::size_t>(l.clubCount));
        }
        return l.clubCount;
    }

    // The squad size of club `c` (from 0) of a league whose clubs were counted.
    int playerCount(int league, int c) {
        League& l = at(league);
        if (c < 0 || c >= l.clubCount)
            return readClub(files_, league, c + 1).playerCount;
        CheckedClub& checked = l.checked[static_cast<std::size_t>(c)];
        return checked.epoch == epoch_ ? checked.playerCount : checkClub(league, c);
    }

    // True when the player's record names the nationality `country`,
    // read from its bytes alone: a donor of another country is passed over
    // without reading his record whole. The records were checked when the
    // slot was read and every write since was a checked one; the donor
    // taken is read and checked whole.
    bool ofCountry(int league, std::size_t index, const std::string& country) {
        static const std::size_t nationalityAt = fieldOffset(&TPlayer::nationality);
        const std::uint8_t* record = viewedPlayer(league, index);
        if (record == nullptr)
            return player(league, index).nationality.sameText(country);
        PStr<3> nationality;
        std::memcpy(nationality.raw.data(), record + nationalityAt, nationality.raw.size());
        return nationality.sameText(country);
    }
    TPlayer player(int league, std::size_t index) {
        const std::uint8_t* record = viewedPlayer(league, index);
        if (record == nullptr)
            return readRecord<TPlayer>(files_, at(league).playerFile, index);
        TPlayer p;
        decodeRecord(record, p);
        checkRecordIn(files_, at(league).playerFile, index, p);
        return p;
    }

private:
    // The bytes of a player's record in the league's viewed file; none past
    // its end, where the record functions refuse the read.
    const std::uint8_t* viewedPlayer(int league, std::size_t index) {
        League& l = at(league);
        if (!l.playersViewed)
            viewPlayers(league);
        if (index >= l.players.size() / TPlayer::kSize)
            return nullptr;
        return l.players.data() + index * TPlayer::kSize;
    }

    // Club `c` of a counted league, first met since the store changed:
    // checked unless its bytes are those checked before.
    int checkClub(int league, int c) {
        League& l = at(league);
        const std::size_t index = static_cast<std::size_t>(c);
        const std::uint8_t* bytes = l.clubs.data() + index * TClub::kSize;
        CheckedClub& checked = l.checked[index];
        if (checked.playerCount < 0 ||
            std::memcmp(checked.bytes.data(), bytes, TClub::kSize) != 0) {
            TClub club;
            decodeRecord(bytes, club);
            checkRecordIn(files_, clubFileName(league), index, club);
            std::memcpy(checked.bytes.data(), bytes, TClub::kSize);
            checked.playerCount = club.playerCount;
        }
        checked.epoch = epoch_;
        return checked.playerCount;
    }

    void viewPlayers(int league) {
        League& l = at(league);
        l.playerFile = playerFileName(league);
        l.players = files_.view(l.playerFile, l.playerHolder);
        l.playersViewed = true;
    }

    struct CheckedClub {
        std::array<std::uint8_t, TClub::kSize> bytes{}; // the record as it was checked
        int playerCount = -1;                           // none checked yet
        std::uint64_t epoch = 0; // the bytes were last found the same in this epoch
    };
    struct League {
        int clubCount = -1; // not counted since the last change
        Store::FileBytes clubHolder, playerHolder;
        std::span<const std::uint8_t> clubs, players;
        bool playersViewed = false;
        std::string_view playerFile;
        std::vector<CheckedClub> checked;
    };
    League& at(int league) { return leagues_[static_cast<std::size_t>(league - 1)]; }

    Store& files_;
    std::uint64_t seen_;
    std::uint64_t epoch_ = 1; // moves with every change of the store not known to leave the clubs
    std::array<League, kLeagues> leagues_;
};

namespace {

TPlayer findDonor(DonorFiles& files, RandomSource& rnd, std::string& country) {
    int attempts = 0;
    for (;;) {
        const int L = rnd.Random(6) + 1;
        const int clubs = files.clubCount(L);
        const int c = rnd.Random(clubs);
        const int slot = rnd.Random(files.playerCount(L, c));
        const std::size_t index =
            static_cast<std::size_t>(c) * kSquadSlots + static_cast<std::size_t>(slot);
        ++attempts;
        if (attempts <= 150 && !files.ofCountry(L, index, country))
            continue;
        const TPlayer donor = files.player(L, index);
        if (hasUnnamedSurname(donor))
            continue;
        if (attempts > 150)
            country = donor.nationality.str();
        return donor;
    }
}

// A skill of 200 or more stays as it is, but the last step may pass that mark: 199 grown by 4
// becomes 203.
void grow(std::uint8_t& skill, int by) {
    if (skill < 200)
        skill = static_cast<std::uint8_t>(std::min(255, skill + by));
}

} // namespace

NewPlayers::NewPlayers(Store& files) : donors_(std::make_unique<DonorFiles>(files)) {}

NewPlayers::~NewPlayers() = default;

void NewPlayers::writePlayer(int league, int r, int i, const TPlayer& player) {
    donors_->writePlayer(league, r, i, player);
}

TPlayer NewPlayers::create(RandomSource& rnd, const std::string& countryIn,
                           const std::string& position, int league, int level) {
    std::string country = countryIn;
    donors_->refresh();
    const TPlayer first = findDonor(*donors_, rnd, country);
    const TPlayer second = findDonor(*donors_, rnd, country);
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

TPlayer CreatePlayer(Store& files, RandomSource& rnd, const std::string& country,
                     const std::string& position, int league, int level) {
    return NewPlayers(files).create(rnd, country, position, league, level);
}

void updatePlayer(TPlayer& p, int r, RandomSource& rnd) {
    if (p.age <= 30) {
        const int k = 30 - p.age;
        // Up to three steps, likelier the younger he is. At 20, k is 10: a draw below 60 gives one
        // step, below 20 two, below 10 three. At 30, k is 0 and no draw gives a step.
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
        // Decline is certain from 37, where the limit 9 * 12 = 108 exceeds every draw; at 34 it
        // takes a draw below 81. A loss that would bring the skill to zero or lower is dropped
        // whole.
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
