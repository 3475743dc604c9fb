// The golden run: a new game played day by day through a whole season, with
// the league, the cup, the European competitions, offers for the players on
// the market answered "Ano" and "Ne" in turn, a line-up set in the editor and
// the season end, and on into the second season. After chosen numbers of
// days played, the sha256 of every file of the slot must equal the one
// checked in: tests/golden/slot_files.sha256 holds the game's own files,
// tests/golden/side_files.sha256 the side files of our own (and any other
// file). A change that shifts one draw or one byte of any file fails here.
//
// Renewing the hashes is deliberate, after a change that is meant to change
// what a game plays or stores:
//
//     scripts/renew_golden.sh
//
// It builds core_tests and runs this test with DRAVELIN_GOLDEN_RENEW=1, which
// writes both lists into the source tree instead of comparing; the new lists
// are then committed with the change that needed them. Without the variable
// the test only compares.
#include "calendar/calendar.h"
#include "match/lineup_editor.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace dravelin {
namespace {

const fs::path kGoldenDir = DRAVELIN_GOLDEN_DIR;
constexpr const char* kSlotList = "slot_files.sha256";
constexpr const char* kSideList = "side_files.sha256";

// Days played since the new game after which the slot is hashed: the new
// game itself, the first day, mid-season, the eve of the season end, the
// day after it and deep into the second season.
constexpr std::array<int, 6> kCheckpoints = {0, 1, 38, 76, 77, 120};

// The game's own files of a slot; everything else is a side file of ours.
bool isGameFile(const std::string& name) {
    static const std::set<std::string> names = [] {
        std::set<std::string> s = {"main.sav",  "main.hst",  "liga1.los", "liga2.los",
                                   "temp1.sav", "temp1.plr", "temp2.sav", "temp2.plr"};
        for (int n = 1; n <= kLeagues; ++n) {
            s.insert(clubFile({}, n).filename().string());
            s.insert(playerFile({}, n).filename().string());
        }
        return s;
    }();
    return names.contains(name);
}

std::string sha256Hex(const fs::path& file) {
    const std::vector<char> bytes = testing::bytesOf(file);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 of " + file.string() + " failed");
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// (days played, file name) -> sha256 in hex.
using HashList = std::map<std::pair<int, std::string>, std::string>;

struct Lists {
    HashList slot, side;
};

// Hashes every file of the slot folder, without the journal and subfolders.
void hashSlot(const fs::path& dir, int days, Lists& out) {
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name == kJournalName || !e.is_regular_file())
            continue;
        (isGameFile(name) ? out.slot : out.side)[{days, name}] = sha256Hex(e.path());
    }
}

HashList readList(const fs::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string() +
                                 " (scripts/renew_golden.sh writes it)");
    HashList list;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int days = 0;
        std::string name, hash;
        if (!(fields >> days >> name >> hash))
            throw std::runtime_error(file.string() + ": bad line \"" + line + "\"");
        list[{days, name}] = hash;
    }
    return list;
}

void writeList(const fs::path& file, const HashList& list, const std::string& what) {
    std::ofstream out(file, std::ios::trunc);
    out << "# " << what << " of the golden run (tests/core/golden_run_test.cpp):\n"
        << "# <days played> <file> <sha256>. Renewed by scripts/renew_golden.sh.\n";
    for (const auto& [key, hash] : list)
        out << key.first << " " << key.second << " " << hash << "\n";
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

// Every difference of the run from the list: a changed hash, a file the run
// made that the list lacks, a file the list names that the run lacks.
void compare(const std::string& listName, const HashList& expected, const HashList& actual) {
    for (const auto& [key, hash] : actual) {
        const auto it = expected.find(key);
        if (it == expected.end())
            ADD_FAILURE() << listName << ": after " << key.first << " days " << key.second
                          << " is present but not listed (actual " << hash << ")";
        else if (it->second != hash)
            ADD_FAILURE() << listName << ": after " << key.first << " days " << key.second
                          << " differs: expected " << it->second << ", actual " << hash;
    }
    for (const auto& [key, hash] : expected)
        if (!actual.contains(key))
            ADD_FAILURE() << listName << ": after " << key.first << " days " << key.second
                          << " is listed (expected " << hash << ") but absent";
}

// Answers the buyers' offers "Ne" and "Ano" in turn, every other question
// (putting a player on the market) "Ano", and sets the line-up of the
// manager's first match in the editor: 3-4-3 (or 4-3-3 when that is what the
// club already plays), each line's boxes filled from the top of its list.
class GoldenUi : public HeadlessUi {
public:
    GoldenUi() {
        keepBoards = false;
        answerLineup = [this](LineupEditor& e) { setLineup(e); };
    }
    bool ask(const std::string& text, const std::string& title) override {
        answerYes = title == "Zájem o hráče" ? (offers++ % 2 == 1) : true;
        (answerYes ? offersYes : offersNo) += title == "Zájem o hráče";
        return HeadlessUi::ask(text, title);
    }
    void setLineup(LineupEditor& e) {
        if (lineupsSet++ > 0)
            return;
        e.setFormation(formationIndex(e.formationText() == "3-4-3" ? "4-3-3" : "3-4-3"));
        formationSet = e.formationText();
        const std::array<int, 5> firsts = {
            LineupEditor::kGoalkeeperBox, LineupEditor::kFirstDefenceBox,
            LineupEditor::kFirstMidfieldBox, LineupEditor::kFirstAttackBox, LineupEditor::kBoxes};
        for (std::size_t line = 0; line + 1 < firsts.size(); ++line)
            for (int box = firsts[line]; box < firsts[line + 1]; ++box) {
                const int place = box - firsts[line];
                const bool offered = place < static_cast<int>(e.entries(box).size());
                e.choose(box, e.boxVisible(box) && offered ? place : -1);
            }
        if (const auto problem = e.validate())
            throw std::runtime_error("the editor refused the line-up: " + *problem);
    }

    int offers = 0, offersYes = 0, offersNo = 0, lineupsSet = 0;
    std::string formationSet;
};

TEST(GoldenRun, SlotFilesKeepTheirHashes) {
    const bool renew = std::getenv("DRAVELIN_GOLDEN_RENEW") != nullptr;
    testing::ProgramFixture fx;
    // The 1st league's club that the screen lists first: it starts the
    // season in Europe and survives to the second season with these seeds.
    fx.newGame(1, 1, 1, 7);
    const fs::path dir = fx.program.slotDir(1);
    Lists run;
    hashSlot(dir, 0, run);

    GameRandom rnd(8);
    GoldenUi ui;
    Session session(fx.program, rnd, ui);
    session.loadSlot(1);
    Game& game = session.game();
    ASSERT_EQ(game.state.league, 1);

    // Four players of the squad's second half on the market, as the
    // transfer window's "PRODAT >>" and "OK" do.
    TradeWindow window(game.files(), ui);
    window.activate();
    for (const int slot : {12, 14, 16, 18})
        ASSERT_EQ(window.putOnMarket(slot).result, TradeResult::Done) << "slot " << slot;
    session.confirmTrade(window);
    ASSERT_EQ(game.state.saleListCount, 4);

    // The manager's matches by competition, per season.
    std::map<std::pair<int, std::string>, int> matches;
    for (int played = 1; played <= kCheckpoints.back(); ++played) {
        const int day = game.state.day;
        const long before = game.managerMatches;
        ASSERT_EQ(session.playDay(), DayOutcome::Played) << "day " << day << " dismissed him";
        if (game.managerMatches > before) {
            const DayKind kind = calendarDay(day)->kind;
            const std::string competition = isEuropeanDay(kind)    ? "European"
                                            : kind == DayKind::Cup ? "cup"
                                                                   : "league";
            ++matches[{played <= kSeasonDays ? 0 : 1, competition}];
        }
        if (std::find(kCheckpoints.begin(), kCheckpoints.end(), played) != kCheckpoints.end())
            hashSlot(dir, played, run);
        if (played == kSeasonDays) {
            ASSERT_EQ(calendarDay(day)->kind, DayKind::SeasonEnd);
            EXPECT_EQ(game.state.day, 0) << "the second season has begun";
            EXPECT_EQ(game.state.leagueRound, 1);
        }
    }

    // What the run goes through, so that renewed lists still hold all of it.
    const auto of = [&](int season, const std::string& competition) {
        return matches[{season, competition}];
    };
    EXPECT_EQ(of(0, "league"), 30);
    EXPECT_GE(of(0, "cup"), 1);
    EXPECT_GE(of(0, "European"), 1);
    EXPECT_GE(of(1, "league"), 1);
    EXPECT_GE(ui.offersYes, 1);
    EXPECT_GE(ui.offersNo, 1);
    // The editor opened before every match of his; the first one's line-up
    // stayed the club's formation.
    EXPECT_EQ(ui.lineupsSet, static_cast<int>(game.managerMatches));
    EXPECT_EQ(game.managerClub().formation.str(), ui.formationSet)
        << "the line-up set in the editor was stored";
    for (const auto& [key, n] : matches)
        std::printf("season %d: %d %s matches\n", key.first + 1, n, key.second.c_str());
    std::printf("offers: %d answered \"Ano\", %d \"Ne\"; line-up set: %s\n", ui.offersYes,
                ui.offersNo, ui.formationSet.c_str());

    if (renew) {
        ASSERT_FALSE(::testing::Test::HasFailure()) << "a run that misses a part is no golden run";
        writeList(kGoldenDir / kSlotList, run.slot, "The game's own slot files");
        writeList(kGoldenDir / kSideList, run.side, "Our own side files");
        std::printf("renewed %s and %s in %s\n", kSlotList, kSideList, kGoldenDir.c_str());
        return;
    }
    compare(kSlotList, readList(kGoldenDir / kSlotList), run.slot);
    compare(kSideList, readList(kGoldenDir / kSideList), run.side);
}

} // namespace
} // namespace dravelin
