#include "records/playerids.h"

#include "records/gamefiles.h"
#include "records/ioerror.h"
#include "records/slotimage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace dravelin {

namespace {

constexpr std::size_t kSlots = kSquadSlots;
constexpr std::size_t kChunk = kSlotImageChunk;

// The identities of every player slot: league N's are ids[N - 1], 40 per
// club in club order.
struct IdTable {
    PlayerId next = 1;
    std::array<std::vector<PlayerId>, kLeagues> ids;
};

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
        t.ids[n].assign(lg.clubCount() * kSlots, 0);
        for (std::size_t c = 0; c < lg.clubCount(); ++c)
            for (std::size_t i = 0; i < lg.squadOf(c); ++i)
                t.ids[n][c * kSlots + i] = t.next++;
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
        std::vector<PlayerId>& ids = t.ids[n];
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
    // Fitted to the world.
    std::vector<bool> seen(t.next, false);
    for (std::size_t n = 0; n < kLeagues; ++n) {
        std::vector<PlayerId>& ids = t.ids[n];
        ids.resize(world[n].clubCount() * kSlots, 0);
        for (std::size_t c = 0; c < world[n].clubCount(); ++c)
            for (std::size_t i = 0; i < kSlots; ++i) {
                PlayerId& id = ids[c * kSlots + i];
                if (i >= world[n].squadOf(c)) {
                    id = 0;
                    continue;
                }
                if (id == 0 || id >= seen.size() || seen[id])
                    id = t.next++;
                else
                    seen[id] = true;
            }
    }
    return t;
}

std::vector<std::uint8_t> encode(const IdTable& t) {
    std::vector<std::uint8_t> out;
    std::size_t size = 4;
    for (const auto& ids : t.ids)
        size += 4 + 4 * ids.size();
    out.reserve(size);
    put32(out, t.next);
    for (const auto& ids : t.ids) {
        put32(out, static_cast<std::uint32_t>(ids.size() / kSlots));
        for (const PlayerId id : ids)
            put32(out, id);
    }
    return out;
}

// The world's league files as `bytesOf` gives them; a league whose club
// file is missing has no clubs.
template <class BytesOf> World worldOf(BytesOf&& bytesOf) {
    World w;
    for (int n = 1; n <= kLeagues; ++n) {
        LeagueBytes& lg = w[static_cast<std::size_t>(n - 1)];
        lg.clubs = bytesOf(clubFileName(n));
        lg.players =
            lg.clubs.empty() ? std::span<const std::uint8_t>{} : bytesOf(playerFileName(n));
    }
    return w;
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

// The identities carried from the world as it was (`before`, numbered by
// `base`) to the world as it is, where the unit touched what `image` marks:
// only the slots whose bytes the unit touched, and those of the clubs whose
// squad size it changed, are looked at.
IdTable carry(const IdTable& base, const World& before, const World& now, const SlotImage& image) {
    IdTable out;
    out.next = base.next;
    struct Gone {
        std::size_t league, slot;
        PlayerId id;
        bool taken = false;
    };
    struct Arrived {
        std::size_t league, slot;
    };
    std::vector<Gone> gone, stayed;
    std::vector<Arrived> arrived;
    for (std::size_t n = 0; n < kLeagues; ++n) {
        const int league = static_cast<int>(n + 1);
        const LeagueBytes &was = before[n], &is = now[n];
        // Clubs that came or went change every slot's place: all are
        // looked at. Otherwise only the clubs whose squad the unit changed.
        const bool sameShape = was.clubCount() == is.clubCount();
        if (sameShape)
            out.ids[n] = base.ids[n];
        else
            out.ids[n].assign(is.clubCount() * kSlots, 0);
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
            for (std::size_t i = 0; i < std::max(wasCount, isCount); ++i) {
                const std::size_t k = first + i;
                const bool wasHere = i < wasCount, isHere = i < isCount;
                const PlayerId had = wasHere ? base.ids[n][k] : 0;
                if (k < out.ids[n].size())
                    out.ids[n][k] = 0;
                if (wasHere && isHere &&
                    std::memcmp(was.player(k), is.player(k), TPlayer::kSize) == 0) {
                    out.ids[n][k] = had;
                    continue;
                }
                // Changed, but by his fingerprint still the same player: he
                // keeps his identity unless a namesake moves too.
                if (wasHere && isHere && sameFingerprint(was.player(k), is.player(k))) {
                    out.ids[n][k] = had;
                    stayed.push_back({n, k, had});
                    continue;
                }
                if (wasHere)
                    gone.push_back({n, k, had});
                if (isHere)
                    arrived.push_back({n, k});
            }
        }
    }
    // A player who stayed is looked at again when a namesake (by the hash of
    // his fingerprint) moved, or stayed too.
    if (!stayed.empty()) {
        std::vector<std::size_t> hashes;
        hashes.reserve(stayed.size() + gone.size() + arrived.size());
        for (const Gone& g : stayed)
            hashes.push_back(fingerprintHash(before[g.league].player(g.slot)));
        for (const Gone& g : gone)
            hashes.push_back(fingerprintHash(before[g.league].player(g.slot)));
        for (const Arrived& a : arrived)
            hashes.push_back(fingerprintHash(now[a.league].player(a.slot)));
        std::vector<std::size_t> sorted = hashes;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < stayed.size(); ++i) {
            const auto [from, to] = std::equal_range(sorted.begin(), sorted.end(), hashes[i]);
            if (to - from > 1) {
                const Gone& g = stayed[i];
                out.ids[g.league][g.slot] = 0;
                gone.push_back(g);
                arrived.push_back({g.league, g.slot});
            }
        }
    }
    // The players gone, by the hash of their fingerprints.
    std::vector<std::pair<std::size_t, std::size_t>> byFingerprint;
    byFingerprint.reserve(gone.size());
    for (std::size_t g = 0; g < gone.size(); ++g)
        byFingerprint.emplace_back(fingerprintHash(before[gone[g].league].player(gone[g].slot)), g);
    std::sort(byFingerprint.begin(), byFingerprint.end());
    // Every arrival paired with every player gone of his fingerprint, the
    // closest pairs first: his own club's before any other, then the record
    // closest to his (a namesake shares only the fingerprint), then the same
    // slot.
    struct Pair {
        int score;
        std::size_t arrival, gone;
    };
    std::vector<Pair> pairs;
    for (std::size_t x = 0; x < arrived.size(); ++x) {
        const Arrived& a = arrived[x];
        const std::uint8_t* record = now[a.league].player(a.slot);
        const std::size_t h = fingerprintHash(record);
        for (auto it = std::lower_bound(byFingerprint.begin(), byFingerprint.end(),
                                        std::pair<std::size_t, std::size_t>{h, 0});
             it != byFingerprint.end() && it->first == h; ++it) {
            const Gone& g = gone[it->second];
            const std::uint8_t* old = before[g.league].player(g.slot);
            if (!sameFingerprint(old, record))
                continue;
            const bool ownClub = g.league == a.league && g.slot / kSlots == a.slot / kSlots;
            const bool sameSlot = g.league == a.league && g.slot == a.slot;
            pairs.push_back({(ownClub ? 1000 : 0) + 2 * closeness(old, record) + (sameSlot ? 1 : 0),
                             x, it->second});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& p, const Pair& q) { return p.score > q.score; });
    std::vector<bool> placed(arrived.size(), false);
    for (const Pair& p : pairs) {
        Gone& g = gone[p.gone];
        if (placed[p.arrival] || g.taken)
            continue;
        placed[p.arrival] = true;
        g.taken = true;
        out.ids[arrived[p.arrival].league][arrived[p.arrival].slot] = g.id;
    }
    for (std::size_t x = 0; x < arrived.size(); ++x)
        if (!placed[x])
            out.ids[arrived[x].league][arrived[x].slot] = out.next++;
    return out;
}

// The identities as the last commit left them (`committed`, none where no
// ids.sav was there) and as the store stands now.
struct Known {
    std::shared_ptr<const IdTable> committed;
    IdTable now;
};

std::shared_ptr<const Known> known(Store& files) {
    Store::Derived& held = files.playerIds();
    if (held.value && held.at == files.changes())
        return std::static_pointer_cast<const Known>(held.value);
    auto known = std::make_shared<Known>();
    IdTable* table = &known->now;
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
        const World before = worldOf([&](std::string_view name) -> std::span<const std::uint8_t> {
            return image->exists(name) ? image->committed(name) : std::span<const std::uint8_t>{};
        });
        const World now = worldOf([&](std::string_view name) -> std::span<const std::uint8_t> {
            return image->exists(name) ? image->bytes(name) : std::span<const std::uint8_t>{};
        });
        const std::span<const std::uint8_t> saved = image->exists(kPlayerIdsFileName)
                                                        ? image->committed(kPlayerIdsFileName)
                                                        : std::span<const std::uint8_t>{};
        const SlotImage::Epoch epoch = image->epoch();
        if (held.next && held.image == image && held.commits == epoch.commits &&
            held.drops == epoch.drops)
            known->committed = std::static_pointer_cast<const IdTable>(held.next);
        else if (!saved.empty())
            known->committed = std::make_shared<const IdTable>(parse(files, saved, before));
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
    return known(files)->now;
}

const std::vector<PlayerId>& leagueIds(const IdTable& t, int league) {
    if (league < 1 || league > kLeagues)
        throw IoError(fs::path(kPlayerIdsFileName), "neplatná liga " + std::to_string(league));
    return t.ids[static_cast<std::size_t>(league - 1)];
}

} // namespace

PlayerId playerId(Store& files, int league, int r, int slot) {
    const std::vector<PlayerId>& ids = leagueIds(current(files), league);
    if (r < 1 || slot < 1 || slot > kSquadSlots ||
        static_cast<std::size_t>(r) * kSlots > ids.size())
        return 0;
    return ids[static_cast<std::size_t>(r - 1) * kSlots + static_cast<std::size_t>(slot - 1)];
}

std::vector<PlayerId> squadIds(Store& files, int league, int r) {
    const TClub club = readClub(files, league, r);
    const std::vector<PlayerId>& ids = leagueIds(current(files), league);
    const std::size_t first = static_cast<std::size_t>(r - 1) * kSlots;
    if (first + kSlots > ids.size())
        return {};
    const std::size_t count = std::min<std::size_t>(club.playerCount, kSlots);
    return {ids.begin() + static_cast<std::ptrdiff_t>(first),
            ids.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

std::optional<PlayerPlace> findPlayer(Store& files, PlayerId id) {
    if (id == 0)
        return std::nullopt;
    const IdTable& t = current(files);
    for (int n = 1; n <= kLeagues; ++n) {
        const std::vector<PlayerId>& ids = t.ids[static_cast<std::size_t>(n - 1)];
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (ids[k] == id) {
                const int club = static_cast<int>(k / kSlots) + 1;
                const int slot = static_cast<int>(k % kSlots) + 1;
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
    const IdTable& now = k->now;
    // What this commit leaves, unless it fails.
    Store::Derived& held = files.playerIds();
    held.image = image;
    held.commits = image->epoch().commits + 1;
    held.drops = image->epoch().drops;
    held.next = std::shared_ptr<const IdTable>(k, &k->now);
    bool sameShape = k->committed != nullptr;
    for (std::size_t n = 0; n < kLeagues && sameShape; ++n)
        sameShape = k->committed->ids[n].size() == now.ids[n].size();
    if (!sameShape) {
        files.replace(kPlayerIdsFileName, encode(now));
        return;
    }
    // The file keeps its shape: only the identities that changed are
    // written, each run of them in place.
    const IdTable& was = *k->committed;
    std::vector<std::uint8_t> run;
    const auto write = [&](std::size_t offset, const PlayerId* ids, std::size_t n) {
        run.clear();
        for (std::size_t i = 0; i < n; ++i)
            put32(run, ids[i]);
        files.write(kPlayerIdsFileName, offset, run);
    };
    if (now.next != was.next)
        write(0, &now.next, 1);
    std::size_t offset = 4;
    for (std::size_t n = 0; n < kLeagues; ++n) {
        const std::vector<PlayerId>&a = was.ids[n], &b = now.ids[n];
        offset += 4;
        if (a == b) {
            offset += 4 * b.size();
            continue;
        }
        for (std::size_t i = 0; i < b.size();) {
            if (a[i] == b[i]) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < b.size() && a[j] != b[j])
                ++j;
            write(offset + 4 * i, b.data() + i, j - i);
            i = j;
        }
        offset += 4 * b.size();
    }
}

} // namespace dravelin
