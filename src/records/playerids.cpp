#include "records/playerids.h"

#include "records/gamefiles.h"
#include "records/ioerror.h"
#include "records/slotimage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

namespace dravelin {

namespace {

constexpr std::size_t kSlots = kSquadSlots;
constexpr std::size_t kChunk = kSlotImageChunk;

// The identities of one club's 40 player slots.
using ClubIds = std::array<PlayerId, kSlots>;

// The identities of every player slot: league N's clubs are clubs[N - 1],
// each with its 40 slots. A table carried from another shares the clubs
// whose identities it did not change with it: a day changes the squads of a
// few dozen clubs of several hundred.
struct IdTable {
    PlayerId next = 1;
    std::array<std::vector<std::shared_ptr<const ClubIds>>, kLeagues> clubs;
    // Slot k of league n (from 0), counted over the clubs.
    PlayerId at(std::size_t n, std::size_t k) const { return (*clubs[n][k / kSlots])[k % kSlots]; }
    std::size_t slots(std::size_t n) const { return clubs[n].size() * kSlots; }
};

// A club of empty slots.
const std::shared_ptr<const ClubIds>& emptyClub() {
    static const std::shared_ptr<const ClubIds> none = std::make_shared<const ClubIds>();
    return none;
}

// The bytes of one league's two files.
struct LeagueBytes {
    std::span<const std::uint8_t> clubs, players;
    std::size_t clubCount() const { return clubs.size() / TClub::kSize; }
    // The squad size of club c (from 0), never above 40, nor beyond the
    // player file.
    std::size_t squadOf(std::size_t c) const {
        static const std::size_t countAt = fieldOffset(&TClub::playerCount);
        if (c >= clubCount())
            return 0;
        const std::size_t count = std::min<std::size_t>(clubs[c * TClub::kSize + countAt], kSlots);
        const std::size_t room = players.size() / TPlayer::kSize;
        return c * kSlots >= room ? 0 : std::min(count, room - c * kSlots);
    }
    const std::uint8_t* player(std::size_t k) const { return players.data() + k * TPlayer::kSize; }
};
using World = std::array<LeagueBytes, kLeagues>;

// What never changes in a player's record: his names, position and
// nationality (the texts, not what lies behind them), talent and wage group.
constexpr std::size_t kTextsEnd = 52; // names, position, nationality
constexpr std::size_t kTalentAt = 55;
constexpr std::size_t kGroupAt = 76;
bool sameFingerprint(const std::uint8_t* a, const std::uint8_t* b) {
    if (a[kTalentAt] != b[kTalentAt] || a[kGroupAt] != b[kGroupAt])
        return false;
    if (std::memcmp(a, b, kTextsEnd) == 0)
        return true;
    static constexpr std::array<std::pair<std::size_t, std::size_t>, 4> texts = {
        {{0, 15}, {16, 15}, {32, 15}, {48, 3}}};
    for (const auto& [at, capacity] : texts) {
        const std::size_t n = std::min<std::size_t>(a[at], capacity);
        if (b[at] != a[at] || std::memcmp(a + at + 1, b + at + 1, n) != 0)
            return false;
    }
    return true;
}

// A hash of part of the fingerprint (the surname's length and first seven
// characters, and the talent): equal fingerprints hash alike, and
// sameFingerprint() decides.
std::size_t fingerprintHash(const std::uint8_t* p) {
    constexpr std::size_t surnameAt = 16;
    const std::size_t shown = std::min<std::size_t>(p[surnameAt], 7) + 1;
    std::uint64_t head = 0;
    std::memcpy(&head, p + surnameAt, 8);
    if (shown < 8)
        head &= (std::uint64_t{1} << (8 * shown)) - 1;
    return static_cast<std::size_t>((head ^ std::uint64_t{p[kTalentAt]} << 56) *
                                    0x9E3779B97F4A7C15ull);
}

// How many of the two records' bytes agree.
int closeness(const std::uint8_t* a, const std::uint8_t* b) {
    int same = 0;
    for (std::size_t i = 0; i < TPlayer::kSize; ++i)
        same += a[i] == b[i];
    return same;
}

// Every player numbered in the order of the files.
IdTable firstNumbers(const World& world) {
    IdTable t;
    for (std::size_t n = 0; n < kLeagues; ++n) {
        const LeagueBytes& lg = world[n];
        t.clubs[n].reserve(lg.clubCount());
        for (std::size_t c = 0; c < lg.clubCount(); ++c) {
            ClubIds ids{};
            for (std::size_t i = 0; i < lg.squadOf(c); ++i)
                ids[i] = t.next++;
            t.clubs[n].push_back(std::make_shared<const ClubIds>(ids));
        }
    }
    return t;
}

std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8)
        out.push_back(static_cast<std::uint8_t>(v >> s));
}

[[noreturn]] void damaged(const Store& files, const std::string& why) {
    throw IoError(files.path(kPlayerIdsFileName), why);
}

// ids.sav read for the world it numbers. A file that does not hold what its
// own numbers say is refused. One that no longer fits the league files (a
// slot changed by a program that keeps no identities) is fitted to them: a
// player without an identity of his own is given a new one.
IdTable parse(const Store& files, std::span<const std::uint8_t> bytes, const World& world) {
    IdTable t;
    std::array<std::vector<PlayerId>, kLeagues> flat;
    std::size_t at = 0;
    const auto take = [&]() {
        if (bytes.size() - at < 4)
            damaged(files, "neúplný soubor identit hráčů");
        const std::uint32_t v = get32(bytes, at);
        at += 4;
        return v;
    };
    t.next = take();
    for (std::size_t n = 0; n < kLeagues; ++n) {
        const std::uint32_t clubs = take();
        if ((bytes.size() - at) / 4 < std::size_t{clubs} * kSlots)
            damaged(files, "neúplný soubor identit hráčů");
        std::vector<PlayerId>& ids = flat[n];
        ids.resize(std::size_t{clubs} * kSlots);
        if constexpr (std::endian::native == std::endian::little) {
            if (!ids.empty())
                std::memcpy(ids.data(), bytes.data() + at, ids.size() * 4);
            at += ids.size() * 4;
        } else {
            for (PlayerId& id : ids)
                id = take();
        }
    }
    if (at != bytes.size())
        damaged(files, "soubor identit hráčů je delší, než má být");
    if (t.next == 0)
        damaged(files, "neplatné další číslo hráče 0");
    // Every player slot of the world may need a new number: they must all
    // fit below the largest identity.
    std::size_t slots = 0;
    for (std::size_t n = 0; n < kLeagues; ++n)
        slots += world[n].clubCount() * kSlots;
    if (t.next > std::numeric_limits<PlayerId>::max() - slots)
        damaged(files, "neplatné další číslo hráče " + std::to_string(t.next));
    // Fitted to the world. The identities held are at most the world's
    // slots, however large the numbers the file gives.
    const PlayerId limit = t.next;
    std::unordered_set<PlayerId> seen;
    seen.reserve(slots);
    for (std::size_t n = 0; n < kLeagues; ++n) {
        std::vector<PlayerId>& ids = flat[n];
        ids.resize(world[n].clubCount() * kSlots, 0);
        t.clubs[n].reserve(world[n].clubCount());
        for (std::size_t c = 0; c < world[n].clubCount(); ++c) {
            ClubIds club{};
            for (std::size_t i = 0; i < world[n].squadOf(c); ++i) {
                PlayerId& id = ids[c * kSlots + i];
                if (id == 0 || id >= limit || !seen.insert(id).second)
                    id = t.next++;
                club[i] = id;
            }
            t.clubs[n].push_back(std::make_shared<const ClubIds>(club));
        }
    }
    return t;
}

std::vector<std::uint8_t> encode(const IdTable& t) {
    std::vector<std::uint8_t> out;
    std::size_t size = 4;
    for (const auto& clubs : t.clubs)
        size += 4 + 4 * kSlots * clubs.size();
    out.reserve(size);
    put32(out, t.next);
    for (const auto& clubs : t.clubs) {
        put32(out, static_cast<std::uint32_t>(clubs.size()));
        for (const auto& club : clubs)
            for (const PlayerId id : *club)
                put32(out, id);
    }
    return out;
}

// The world's league files as `bytesOf` gives them; a league whose club
// file is missing has no clubs, and so has one not `wanted`.
template <class BytesOf, class Wanted> World worldOf(BytesOf&& bytesOf, Wanted&& wanted) {
    World w;
    for (int n = 1; n <= kLeagues; ++n) {
        if (!wanted(n))
            continue;
        LeagueBytes& lg = w[static_cast<std::size_t>(n - 1)];
        lg.clubs = bytesOf(clubFileName(n));
        lg.players =
            lg.clubs.empty() ? std::span<const std::uint8_t>{} : bytesOf(playerFileName(n));
    }
    return w;
}
template <class BytesOf> World worldOf(BytesOf&& bytesOf) {
    return worldOf(std::forward<BytesOf>(bytesOf), [](int) { return true; });
}

// True when the unit touched one of the bytes of [start, end), as `chunks`
// marks them (kChunk bytes a bit).
bool anyTouched(const std::vector<std::uint64_t>* chunks, std::size_t start, std::size_t end) {
    if (!chunks || start >= end)
        return false;
    const std::size_t first = start / kChunk, last = (end - 1) / kChunk;
    for (std::size_t w = first / 64; w <= last / 64 && w < chunks->size(); ++w) {
        std::uint64_t bits = (*chunks)[w];
        if (w == first / 64)
            bits &= ~std::uint64_t{0} << (first % 64);
        if (w == last / 64)
            bits &= ~std::uint64_t{0} >> (63 - last % 64);
        if (bits != 0)
            return true;
    }
    return false;
}

// How two records of a slot compare: byte for byte, by fingerprint only,
// or not even so. A day compares a thousand of them, most alike: the
// fingerprint's texts (bytes 0 to 51) are compared by their bytes first, and
// only where those differ does sameFingerprint() decide (a text ends at its
// length).
enum class Likeness { Same, SameFingerprint, Other };
Likeness likeness(const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(TPlayer::kSize == 80 && kTextsEnd == 52 && kTalentAt > kTextsEnd &&
                  kGroupAt > kTextsEnd);
    // Whole constant lengths, which the compiler compares a word at a time.
    if (std::memcmp(a, b, 48) == 0 && std::memcmp(a + 48, b + 48, 4) == 0) {
        if (std::memcmp(a + 52, b + 52, 28) == 0)
            return Likeness::Same;
        if (a[kTalentAt] == b[kTalentAt] && a[kGroupAt] == b[kGroupAt])
            return Likeness::SameFingerprint;
        return Likeness::Other;
    }
    return sameFingerprint(a, b) ? Likeness::SameFingerprint : Likeness::Other;
}

// The fingerprint hashes met in one carry, each given the number of its
// group (from 0) in the order first met: an open table, kept at most two
// thirds full.
class Groups {
public:
    Groups() { resize(1024); }
    std::uint32_t of(std::size_t hash) {
        // A free place holds the key 0: the hash 0 has a group of its own.
        if (hash == 0) {
            if (zero_ == 0)
                zero_ = ++count_;
            return zero_ - 1;
        }
        if (3 * (used_ + 1) > 2 * keys_.size())
            resize(2 * keys_.size());
        std::size_t at = place(hash);
        if (keys_[at] == 0) {
            keys_[at] = hash;
            groups_[at] = count_++;
            ++used_;
        }
        return groups_[at];
    }

private:
    // Where the hash is, or the free place where it goes. The hash is a
    // product with an odd constant: its top bits are its best mixed.
    std::size_t place(std::size_t hash) const {
        const std::size_t mask = keys_.size() - 1;
        std::size_t at = static_cast<std::size_t>(std::uint64_t{hash} >> shift_);
        while (keys_[at] != 0 && keys_[at] != hash)
            at = (at + 1) & mask;
        return at;
    }
    void resize(std::size_t room) {
        std::vector<std::size_t> keys(room, 0);
        std::vector<std::uint32_t> groups(room);
        keys.swap(keys_);
        groups.swap(groups_);
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(room));
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != 0) {
                const std::size_t at = place(keys[i]);
                keys_[at] = keys[i];
                groups_[at] = groups[i];
            }
    }
    std::vector<std::size_t> keys_;
    std::vector<std::uint32_t> groups_; // where keys_ holds a key
    unsigned shift_ = 0;
    std::size_t used_ = 0;    // keys held
    std::uint32_t count_ = 0; // groups given
    std::uint32_t zero_ = 0;  // the hash 0's group + 1, once met
};

// A table carried from `base`: it shares every club with it until one of
// the club's identities changes.
class Carried {
public:
    explicit Carried(IdTable& t) : t_(t) {}
    // League n takes its clubs from `base`, or as many empty ones.
    void share(std::size_t n, const IdTable& base) {
        t_.clubs[n] = base.clubs[n];
        own_[n].assign(t_.clubs[n].size(), nullptr);
    }
    void empty(std::size_t n, std::size_t clubs) {
        t_.clubs[n].assign(clubs, emptyClub());
        own_[n].assign(clubs, nullptr);
    }
    PlayerId at(std::size_t n, std::size_t k) const { return t_.at(n, k); }
    void set(std::size_t n, std::size_t k, PlayerId id) {
        const std::size_t c = k / kSlots;
        ClubIds*& mine = own_[n][c];
        if (!mine) {
            if ((*t_.clubs[n][c])[k % kSlots] == id)
                return;
            auto copy = std::make_shared<ClubIds>(*t_.clubs[n][c]);
            mine = copy.get();
            t_.clubs[n][c] = std::move(copy);
        }
        (*mine)[k % kSlots] = id;
    }

private:
    IdTable& t_;
    std::array<std::vector<ClubIds*>, kLeagues> own_;
};

// The identities carried from the world as it was (`before`, numbered by
// `base`) to the world as it is, where the unit touched what `image` marks:
// only the slots whose bytes the unit touched, and those of the clubs whose
// squad size it changed, are looked at.
//
// A slot whose record keeps its fingerprint keeps its identity (it stayed)
// unless a namesake, by the hash of the fingerprint, stayed or moved too.
// Every other player gone from a slot is paired with the players arrived in
// one of his fingerprint, the closest pairs first: his own club's before any
// other, then the record closest to his (a namesake shares only the
// fingerprint), then the same slot; ties go to the arrival found first, then
// to the player gone found first. An arrival left without a pair is a new
// player.
IdTable carry(const IdTable& base, const World& before, const World& now, const SlotImage& image) {
    IdTable out;
    out.next = base.next;
    Carried ids(out);
    struct Gone {
        std::size_t league, slot;
        PlayerId id;
        std::uint32_t group;
    };
    struct Arrived {
        std::size_t league, slot;
        std::uint32_t group;
    };
    // The players of one hash: how many stayed, went and arrived, and the
    // first who went and arrived.
    struct Group {
        std::uint32_t members = 0, gone = 0, arrived = 0;
        std::uint32_t oneGone = 0, oneArrival = 0;
    };
    // The group of a player not yet hashed.
    constexpr std::uint32_t kLater = std::numeric_limits<std::uint32_t>::max();
    std::vector<Gone> gone, stayed;
    std::vector<Arrived> arrived;
    std::vector<Group> group;
    Groups groups;
    // A day's players at once.
    stayed.reserve(1024);
    gone.reserve(512);
    arrived.reserve(512);
    group.reserve(1024);
    // Each hashed while his record is at hand.
    const auto groupOf = [&](const std::uint8_t* record) {
        const std::uint32_t g = groups.of(fingerprintHash(record));
        if (g == group.size())
            group.emplace_back();
        ++group[g].members;
        return g;
    };
    const auto went = [&](std::size_t n, std::size_t k, PlayerId id, const std::uint8_t* record) {
        gone.push_back({n, k, id, groupOf(record)});
    };
    const auto came = [&](std::size_t n, std::size_t k, const std::uint8_t* record) {
        arrived.push_back({n, k, groupOf(record)});
    };
    for (std::size_t n = 0; n < kLeagues; ++n) {
        const int league = static_cast<int>(n + 1);
        const LeagueBytes &was = before[n], &is = now[n];
        // Clubs that came or went change every slot's place: all are
        // looked at. Otherwise only the clubs whose squad the unit changed.
        const bool sameShape = was.clubCount() == is.clubCount();
        if (sameShape)
            ids.share(n, base);
        else
            ids.empty(n, is.clubCount());
        const auto* playerChunks = image.touchedChunks(playerFileName(league));
        const auto* clubChunks = image.touchedChunks(clubFileName(league));
        if (sameShape && !playerChunks && !clubChunks)
            continue;
        const std::size_t clubs = std::max(was.clubCount(), is.clubCount());
        for (std::size_t c = 0; c < clubs; ++c) {
            const std::size_t wasCount = was.squadOf(c), isCount = is.squadOf(c);
            const std::size_t first = c * kSlots;
            if (sameShape && wasCount == isCount &&
                (!anyTouched(playerChunks, first * TPlayer::kSize,
                             (first + wasCount) * TPlayer::kSize) ||
                 std::memcmp(was.player(first), is.player(first), wasCount * TPlayer::kSize) == 0))
                continue;
            if (sameShape && wasCount == isCount) {
                // The common case: a squad re-sorted, or changed in place.
                const ClubIds& had = *base.clubs[n][c];
                const std::uint8_t* a = was.player(first);
                const std::uint8_t* b = is.player(first);
                for (std::size_t i = 0; i < wasCount;
                     ++i, a += TPlayer::kSize, b += TPlayer::kSize) {
                    const Likeness like = likeness(a, b);
                    if (like == Likeness::Same)
                        continue;
                    const std::size_t k = first + i;
                    if (like == Likeness::SameFingerprint) {
                        stayed.push_back({n, k, had[i], groupOf(b)});
                        continue;
                    }
                    ids.set(n, k, 0);
                    went(n, k, had[i], a);
                    came(n, k, b);
                }
                continue;
            }
            for (std::size_t i = 0; i < std::max(wasCount, isCount); ++i) {
                const std::size_t k = first + i;
                const bool wasHere = i < wasCount, isHere = i < isCount;
                if (wasHere && isHere) {
                    const Likeness like = likeness(was.player(k), is.player(k));
                    if (like != Likeness::Other) {
                        if (!sameShape)
                            ids.set(n, k, base.at(n, k));
                        if (like == Likeness::SameFingerprint)
                            stayed.push_back({n, k, base.at(n, k), kLater});
                        continue;
                    }
                }
                if (k < out.slots(n))
                    ids.set(n, k, 0);
                if (wasHere)
                    gone.push_back({n, k, base.at(n, k), kLater});
                if (isHere)
                    arrived.push_back({n, k, kLater});
            }
        }
    }
    // The players of clubs that came, went or changed their size are
    // hashed now, if at all: a new game's whole world arrives at once, and
    // with nobody gone and nobody who stayed every arrival is a new player.
    if (stayed.empty() && gone.empty()) {
        for (const Arrived& a : arrived)
            ids.set(a.league, a.slot, out.next++);
        return out;
    }
    for (Gone& g : stayed)
        if (g.group == kLater)
            g.group = groupOf(now[g.league].player(g.slot));
    for (Gone& g : gone)
        if (g.group == kLater)
            g.group = groupOf(before[g.league].player(g.slot));
    for (Arrived& a : arrived)
        if (a.group == kLater)
            a.group = groupOf(now[a.league].player(a.slot));

    // A player who stayed among namesakes is gone and arrived again.
    for (const Gone& g : stayed)
        if (group[g.group].members > 1) {
            ids.set(g.league, g.slot, 0);
            gone.push_back(g);
            arrived.push_back({g.league, g.slot, g.group});
        }
    for (std::size_t g = 0; g < gone.size(); ++g) {
        Group& of = group[gone[g].group];
        if (of.gone++ == 0)
            of.oneGone = static_cast<std::uint32_t>(g);
    }
    for (std::size_t x = 0; x < arrived.size(); ++x) {
        Group& of = group[arrived[x].group];
        if (of.arrived++ == 0)
            of.oneArrival = static_cast<std::uint32_t>(x);
    }

    // The pairs: a group of one player gone and one arrived pairs the two
    // when their fingerprints agree; a larger one pairs by closeness.
    std::vector<bool> placed(arrived.size(), false), taken(gone.size(), false);
    const auto match = [&](std::size_t x, std::size_t g) {
        placed[x] = true;
        taken[g] = true;
        ids.set(arrived[x].league, arrived[x].slot, gone[g].id);
    };
    bool larger = false;
    for (const Group& of : group) {
        if (of.gone == 0 || of.arrived == 0)
            continue;
        if (of.gone > 1 || of.arrived > 1) {
            larger = true;
            continue;
        }
        const Gone& g = gone[of.oneGone];
        const Arrived& a = arrived[of.oneArrival];
        if (sameFingerprint(before[g.league].player(g.slot), now[a.league].player(a.slot)))
            match(of.oneArrival, of.oneGone);
    }
    if (larger) {
        const auto isLarger = [&](std::uint32_t k) {
            return group[k].gone > 0 && group[k].arrived > 0 &&
                   (group[k].gone > 1 || group[k].arrived > 1);
        };
        std::vector<std::pair<std::uint32_t, std::size_t>> goneOf, arrivedOf;
        for (std::size_t g = 0; g < gone.size(); ++g)
            if (isLarger(gone[g].group))
                goneOf.emplace_back(gone[g].group, g);
        for (std::size_t x = 0; x < arrived.size(); ++x)
            if (isLarger(arrived[x].group))
                arrivedOf.emplace_back(arrived[x].group, x);
        std::sort(goneOf.begin(), goneOf.end());
        std::sort(arrivedOf.begin(), arrivedOf.end());
        struct Pair {
            int score;
            std::size_t arrival, gone;
        };
        std::vector<Pair> pairs;
        auto gi = goneOf.begin();
        for (auto ai = arrivedOf.begin(); ai != arrivedOf.end();) {
            const std::uint32_t k = ai->first;
            while (gi->first != k)
                ++gi;
            const auto gEnd =
                std::find_if(gi, goneOf.end(), [&](const auto& e) { return e.first != k; });
            const auto aEnd =
                std::find_if(ai, arrivedOf.end(), [&](const auto& e) { return e.first != k; });
            pairs.clear();
            for (; ai != aEnd; ++ai) {
                const Arrived& a = arrived[ai->second];
                const std::uint8_t* record = now[a.league].player(a.slot);
                for (auto it = gi; it != gEnd; ++it) {
                    const Gone& g = gone[it->second];
                    const std::uint8_t* old = before[g.league].player(g.slot);
                    if (!sameFingerprint(old, record))
                        continue;
                    const bool ownClub = g.league == a.league && g.slot / kSlots == a.slot / kSlots;
                    const bool sameSlot = g.league == a.league && g.slot == a.slot;
                    pairs.push_back(
                        {(ownClub ? 1000 : 0) + 2 * closeness(old, record) + (sameSlot ? 1 : 0),
                         ai->second, it->second});
                }
            }
            gi = gEnd;
            std::stable_sort(pairs.begin(), pairs.end(),
                             [](const Pair& p, const Pair& q) { return p.score > q.score; });
            for (const Pair& p : pairs)
                if (!placed[p.arrival] && !taken[p.gone])
                    match(p.arrival, p.gone);
        }
    }
    for (std::size_t x = 0; x < arrived.size(); ++x)
        if (!placed[x])
            ids.set(arrived[x].league, arrived[x].slot, out.next++);
    return out;
}

// The identities as the last commit left them (`committed`, none where no
// ids.sav was there) and as the store stands now. Each table is held on its
// own: the table a commit leaves is the next one's `committed`, and a chain
// of every table since the slot was loaded must not hang on to it.
struct Known {
    std::shared_ptr<const IdTable> committed;
    std::shared_ptr<IdTable> now = std::make_shared<IdTable>();
};

std::shared_ptr<const Known> known(Store& files) {
    Store::Derived& held = files.playerIds();
    if (held.value && held.at == files.changes())
        return std::static_pointer_cast<const Known>(held.value);
    auto known = std::make_shared<Known>();
    IdTable* table = known->now.get();
    SlotImage* image = files.image();
    if (!image) {
        std::vector<std::vector<std::uint8_t>> read;
        const World world = worldOf([&](std::string_view name) -> std::span<const std::uint8_t> {
            if (!files.exists(name))
                return {};
            return read.emplace_back(files.readAll(name));
        });
        *table = files.exists(kPlayerIdsFileName)
                     ? parse(files, files.readAll(kPlayerIdsFileName), world)
                     : firstNumbers(world);
    } else {
        // The committed files, numbered as the committed ids.sav says, then
        // carried to what the unit has made of them. A file the unit
        // touched is committed in a copy of its own, so the two views never
        // alias; reading a file into the image moves no other file.
        // Once the committed identities are known, only the leagues that
        // the unit touched are looked at: the others keep theirs.
        const SlotImage::Epoch epoch = image->epoch();
        const bool kept = held.next && held.image == image && held.commits == epoch.commits &&
                          held.drops == epoch.drops;
        const auto wanted = [&](int n) {
            return !kept || image->touched(clubFileName(n)) || image->touched(playerFileName(n));
        };
        const World before = worldOf(
            [&](std::string_view name) -> std::span<const std::uint8_t> {
                return image->exists(name) ? image->committed(name)
                                           : std::span<const std::uint8_t>{};
            },
            wanted);
        const World now = worldOf(
            [&](std::string_view name) -> std::span<const std::uint8_t> {
                return image->exists(name) ? image->bytes(name) : std::span<const std::uint8_t>{};
            },
            wanted);
        if (kept) {
            known->committed = std::static_pointer_cast<const IdTable>(held.next);
        } else if (image->exists(kPlayerIdsFileName)) {
            const std::span<const std::uint8_t> saved = image->committed(kPlayerIdsFileName);
            if (!saved.empty())
                known->committed = std::make_shared<const IdTable>(parse(files, saved, before));
        }
        if (known->committed)
            *table = carry(*known->committed, before, now, *image);
        else
            *table = carry(firstNumbers(before), before, now, *image);
    }
    held.at = files.changes();
    held.value = known;
    return known;
}

// Valid until the store next changes.
const IdTable& current(Store& files) {
    return *known(files)->now;
}

const std::vector<std::shared_ptr<const ClubIds>>& leagueClubs(const IdTable& t, int league) {
    if (league < 1 || league > kLeagues)
        throw IoError(fs::path(kPlayerIdsFileName), "neplatná liga " + std::to_string(league));
    return t.clubs[static_cast<std::size_t>(league - 1)];
}

} // namespace

PlayerId playerId(Store& files, int league, int r, int slot) {
    const auto& clubs = leagueClubs(current(files), league);
    if (r < 1 || slot < 1 || slot > kSquadSlots || static_cast<std::size_t>(r) > clubs.size())
        return 0;
    return (*clubs[static_cast<std::size_t>(r - 1)])[static_cast<std::size_t>(slot - 1)];
}

std::vector<PlayerId> squadIds(Store& files, int league, int r) {
    const TClub club = readClub(files, league, r);
    const auto& clubs = leagueClubs(current(files), league);
    if (r < 1 || static_cast<std::size_t>(r) > clubs.size())
        return {};
    const ClubIds& ids = *clubs[static_cast<std::size_t>(r - 1)];
    const std::size_t count = std::min<std::size_t>(club.playerCount, kSlots);
    return {ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::optional<PlayerPlace> findPlayer(Store& files, PlayerId id) {
    if (id == 0)
        return std::nullopt;
    const IdTable& t = current(files);
    for (int n = 1; n <= kLeagues; ++n) {
        const auto& clubs = t.clubs[static_cast<std::size_t>(n - 1)];
        for (std::size_t c = 0; c < clubs.size(); ++c)
            for (std::size_t i = 0; i < kSlots; ++i)
                if ((*clubs[c])[i] == id) {
                    const int club = static_cast<int>(c) + 1;
                    const int slot = static_cast<int>(i) + 1;
                    if (slot <= readClub(files, n, club).playerCount)
                        return PlayerPlace{n, club, slot};
                }
    }
    return std::nullopt;
}

void checkPlayerIds(Store& files) {
    if (!files.exists(kPlayerIdsFileName))
        return;
    std::vector<Store::FileBytes> holders;
    const World world = worldOf([&](std::string_view name) -> std::span<const std::uint8_t> {
        return files.view(name, holders.emplace_back());
    });
    Store::FileBytes holder;
    (void)parse(files, files.view(kPlayerIdsFileName, holder), world);
}

void carryPlayerIds(Store& files) {
    SlotImage* image = files.image();
    if (!image)
        return;
    // A unit that writes ids.sav itself (a whole game copied into a folder)
    // brings the identities along: there is nothing to carry.
    if (image->touched(kPlayerIdsFileName))
        return;
    bool leagues = false;
    for (int n = 1; n <= kLeagues && !leagues; ++n)
        leagues = image->touched(clubFileName(n)) || image->touched(playerFileName(n));
    if (!leagues && image->exists(kPlayerIdsFileName))
        return;
    if (!image->exists(clubFileName(1)))
        return; // not a game's folder
    // Held here: the writes below move the store on.
    const std::shared_ptr<const Known> k = known(files);
    const IdTable& now = *k->now;
    // What this commit leaves, unless it fails.
    Store::Derived& held = files.playerIds();
    held.image = image;
    held.commits = image->epoch().commits + 1;
    held.drops = image->epoch().drops;
    held.next = k->now;
    bool sameShape = k->committed != nullptr;
    for (std::size_t n = 0; n < kLeagues && sameShape; ++n)
        sameShape = k->committed->clubs[n].size() == now.clubs[n].size();
    if (!sameShape) {
        files.replace(kPlayerIdsFileName, encode(now));
        return;
    }
    // The file keeps its shape: only the identities that changed are
    // written, each run of them in place. A club the unit left alone still
    // shares its identities with the committed table.
    const IdTable& was = *k->committed;
    std::vector<std::uint8_t> run;
    if (now.next != was.next) {
        put32(run, now.next);
        files.write(kPlayerIdsFileName, 0, run);
    }
    std::size_t offset = 4;
    for (std::size_t n = 0; n < kLeagues; ++n) {
        offset += 4;
        std::size_t from = 0, to = 0; // the run of changed slots
        const auto flush = [&] {
            if (from == to)
                return;
            run.clear();
            for (std::size_t at = from; at < to; ++at)
                put32(run, now.at(n, at));
            files.write(kPlayerIdsFileName, offset + 4 * from, run);
            from = to = 0;
        };
        for (std::size_t c = 0; c < now.clubs[n].size(); ++c) {
            const ClubIds &a = *was.clubs[n][c], &b = *now.clubs[n][c];
            if (&a == &b) {
                flush();
                continue;
            }
            for (std::size_t i = 0; i < kSlots; ++i) {
                const std::size_t slot = c * kSlots + i;
                if (a[i] == b[i]) {
                    flush();
                } else if (from != to && to == slot) {
                    ++to;
                } else {
                    flush();
                    from = slot;
                    to = slot + 1;
                }
            }
        }
        flush();
        offset += 4 * now.slots(n);
    }
}

} // namespace dravelin
