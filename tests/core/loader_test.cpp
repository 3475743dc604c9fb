// A damaged file in a slot is refused with a Czech message naming the file;
// the game held before stays loaded and the other slots stay usable.
#include "session/session.h"
#include "session/slots.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace dravelin {
namespace {

void patch(const fs::path& file, std::uint64_t offset, std::vector<std::uint8_t> bytes) {
    rawfile::write(file, offset, bytes);
}

// Stores the value as four bytes, lowest first. Going through the unsigned type keeps the bit
// pattern of negative values: 701 becomes BD 02 00 00 and -5 becomes FB FF FF FF.
void patchInt(const fs::path& file, std::uint64_t offset, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    patch(file, offset,
          {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
           static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
}

// bytes must not exceed the file's size, as the unsigned subtraction would wrap round to a huge
// length.
void truncateBy(const fs::path& file, std::uintmax_t bytes) {
    fs::resize_file(file, fs::file_size(file) - bytes);
}

// Decodes the state, lets the caller alter it and writes it back whole. The layout stays valid and
// just the altered values can be refused. main.sav must be undamaged when this is called.
void changeState(const fs::path& dir, const std::function<void(TGameState&)>& change) {
    const auto bytes = rawfile::readAll(dir / "main.sav");
    TGameState s;
    decodeRecord(bytes.data(), s);
    change(s);
    const auto out = encodeRecord(s);
    rawfile::replace(dir / "main.sav", out);
}

TEST(Loader, DamagedSlotIsRefusedNamingTheFileAndTheOtherSlotsStayUsable) {
    // damage alters the slot's directory, file is the bare name the error must carry, and says is
    // a fragment its message must contain. A fragment is enough to tell one check from another
    // without fixing the whole wording.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* file;
        const char* says;
    };
    // Turns a change of the game state into a damage function for the table. The change is
    // captured by value because the returned function outlives this call.
    const auto state = [](std::function<void(TGameState&)> change) {
        return [change](const fs::path& dir) { changeState(dir, change); };
    };
    // Start of the third club record. Offsets count from 0 and messages from 1, so damage here is
    // reported as záznam 3.
    const std::uint64_t club3 = 2 * TClub::kSize;
    // Many values lie just past their limit, such as 701 where 700 is the highest price. Player
    // records are 80 bytes long, so 80 * 41 + 57 skips 41 of them and lands in record 42, and 80 *
    // 1000 + 16 lands in record 1001. Fixture rounds take 96 bytes, so 96 * 7 + 12 is in record 8.
    const Case cases[] = {
        {"short main.sav", [](const fs::path& d) { truncateBy(d / "main.sav", 1); }, "main.sav",
         "délku"},
        {"state of another slot", state([](TGameState& s) { s.slotName.set("7"); }), "main.sav",
         "pozici 1"},
        {"slot name with a path", state([](TGameState& s) { s.slotName.set("../4"); }), "main.sav",
         "název pozice"},
        {"league", state([](TGameState& s) { s.league = 3; }), "main.sav", "liga 3"},
        {"club index", state([](TGameState& s) { s.clubIndex = 17; }), "main.sav",
         "číslo klubu 17"},
        {"league round", state([](TGameState& s) { s.leagueRound = 32; }), "main.sav", "kolo"},
        {"day", state([](TGameState& s) { s.day = 77; }), "main.sav", "den 77"},
        {"sale list", state([](TGameState& s) { s.saleListCount = 41; }), "main.sav",
         "překračuje 40"},
        {"manager name length", state([](TGameState& s) { s.managerName.raw[0] = 31; }), "main.sav",
         "text"},
        {"cup code", state([](TGameState& s) { s.cupTies[5].away = 217; }), "main.sav",
         "pohár, dvojice 6: kód klubu 217"},
        {"UEFA code", state([](TGameState& s) { s.uefaTies[0].second.home = 7001; }), "main.sav",
         "pohár UEFA"},
        {"Champions League code", state([](TGameState& s) { s.clTies[3].first.home = -1001; }),
         "main.sav", "liga mistrů"},
        {"group code", state([](TGameState& s) { s.clGroups[2][5][1].away = 1017; }), "main.sav",
         "skupina C"},
        {"scout", state([](TGameState& s) { s.scoutClub = 6999; }), "main.sav", "skaut"},
        {"scouted player's name", state([](TGameState& s) { s.scoutPlayer.surname.raw[0] = 200; }),
         "main.sav", "text"},
        {"short club file", [](const fs::path& d) { truncateBy(d / "1liga.sav", 10); }, "1liga.sav",
         "násobkem"},
        {"fifteen clubs", [](const fs::path& d) { truncateBy(d / "2liga.sav", TClub::kSize); },
         "2liga.sav", "15 klubů"},
        {"a hundred lower-league clubs",
         [](const fs::path& d) {
             // One club and one squad, copied from the start of the files, serve as the pattern
             // for every added club.
             std::vector<std::uint8_t> club(TClub::kSize), squad(kSquadSlots * TPlayer::kSize);
             rawfile::read(d / "3liga.sav", 0, club);
             rawfile::read(d / "3liga.plr", 0, squad);
             // Clubs and squads grow in step, so the player file still matches the club file and
             // the number of clubs is what remains to be refused.
             while (fs::file_size(d / "3liga.sav") < 100 * TClub::kSize) {
                 rawfile::append(d / "3liga.sav", club);
                 rawfile::append(d / "3liga.plr", squad);
             }
         },
         "3liga.sav", "100 klubů"},
        {"squad of 41", [&](const fs::path& d) { patch(d / "1liga.sav", club3 + 142, {41}); },
         "1liga.sav", "záznam 3: počet hráčů 41"},
        {"European stage", [&](const fs::path& d) { patch(d / "4liga.sav", club3 + 548, {19}); },
         "4liga.sav", "evropských"},
        {"cup stage", [&](const fs::path& d) { patch(d / "3liga.sav", club3 + 549, {9}); },
         "3liga.sav", "poháru 9"},
        {"stadium picture path",
         [&](const fs::path& d) {
             // The text is stored with its length in front: 3, then the characters of a path
             // leading out of the folder.
             patch(d / "1liga.sav", club3 + 126, {3, '.', '.', '/'});
         },
         "1liga.sav", "obrázku"},
        {"ticket price", [&](const fs::path& d) { patchInt(d / "1liga.sav", club3 + 204, 701); },
         "1liga.sav", "záznam 3: vstupné 701 je mimo rozsah 0 až 700"},
        {"negative ticket price",
         [&](const fs::path& d) { patchInt(d / "2liga.sav", club3 + 204, -5); }, "2liga.sav",
         "záznam 3: vstupné -5"},
        {"European ticket price",
         [&](const fs::path& d) { patchInt(d / "4liga.sav", club3 + 212, 1001); }, "4liga.sav",
         "záznam 3: vstupné na evropské zápasy 1001 je mimo rozsah 0 až 1000"},
        {"stadium above the largest",
         [&](const fs::path& d) { patchInt(d / "1liga.sav", club3 + 196, 150'001); }, "1liga.sav",
         "záznam 3: největší kapacita stadionu 150001"},
        {"capacity above the stadium's",
         [&](const fs::path& d) { patchInt(d / "1liga.sav", club3 + 192, 1'000'000); }, "1liga.sav",
         "záznam 3: kapacita 1000000 je mimo rozsah 0 až"},
        {"seats above the capacity",
         [&](const fs::path& d) { patchInt(d / "3liga.sav", club3 + 200, 100'000); }, "3liga.sav",
         "záznam 3: místa k sezení 100000"},
        {"negative seats", [&](const fs::path& d) { patchInt(d / "1liga.sav", club3 + 200, -1); },
         "1liga.sav", "záznam 3: místa k sezení -1"},
        {"roof above 100", [&](const fs::path& d) { patch(d / "6liga.sav", club3 + 216, {101}); },
         "6liga.sav", "záznam 3: zastřešení v procentech 101"},
        {"European points", state([](TGameState& s) { s.euroPoints = 2'000'000'000; }), "main.sav",
         "evropské body 2000000000 je mimo rozsah 0 až 231"},
        {"scouted player's status", state([](TGameState& s) { s.scoutPlayer.status = 210; }),
         "main.sav", "neplatný stav sledovaného hráče 210"},
        {"player status", [](const fs::path& d) { patch(d / "2liga.plr", 80 * 41 + 57, {230}); },
         "2liga.plr", "záznam 42: neplatný stav hráče 230"},
        {"short player file", [](const fs::path& d) { truncateBy(d / "3liga.plr", 80); },
         "3liga.plr", "neodpovídá"},
        {"player name length",
         [](const fs::path& d) { patch(d / "6liga.plr", 80 * 1000 + 16, {16}); }, "6liga.plr",
         "záznam 1001: text"},
        {"fixture club", [](const fs::path& d) { patch(d / "liga2.los", 96 * 7 + 12, {17}); },
         "liga2.los", "záznam 8: zápas 2: neplatné číslo klubu 17"},
        {"short fixtures", [](const fs::path& d) { truncateBy(d / "liga1.los", 96); }, "liga1.los",
         "30 kol"},
        {"short history", [](const fs::path& d) { truncateBy(d / "main.hst", 1); }, "main.hst",
         "násobkem"},
        {"empty history", [](const fs::path& d) { truncateBy(d / "main.hst", 76); }, "main.hst",
         "prázdná"},
        {"short last-match day", [](const fs::path& d) { truncateBy(d / "lastmatch.sav", 1); },
         "lastmatch.sav", "poškozený"},
        {"last-match day out of range",
         [](const fs::path& d) {
             // All four bytes of the day are written, lowest first, so nothing of the old value is
             // left in the higher ones.
             patch(d / "lastmatch.sav", 0, {77, 0, 0, 0});
         },
         "lastmatch.sav", "den posledního zápasu 77"},
        {"short balance", [](const fs::path& d) { truncateBy(d / "money.sav", 1); }, "money.sav",
         "násobkem"},
        {"balance day out of the season",
         [](const fs::path& d) { patch(d / "money.sav", 8, {77}); }, "money.sav",
         "záznam 1: den 77 mimo sezónu"},
        {"balance days not rising",
         [](const fs::path& d) { rawfile::append(d / "money.sav", std::vector<std::uint8_t>(16)); },
         "money.sav", "záznam 2: den 0 nenásleduje po dni 0"},
        {"balance flag", [](const fs::path& d) { patch(d / "money.sav", 9, {2}); }, "money.sav",
         "příznak"},
        {"career league",
         [](const fs::path& d) {
             // The place is valid, so the league is the one value that can be refused. The cases
             // below likewise keep the fields they do not test valid.
             TCareerSeason c;
             c.league = 3;
             c.place = 1;
             appendCareer(d / "career.sav", c);
         },
         "career.sav", "záznam 1: neplatná liga 3"},
        {"career place",
         [](const fs::path& d) {
             TCareerSeason c;
             c.league = 1;
             c.place = 17;
             appendCareer(d / "career.sav", c);
         },
         "career.sav", "umístění 17"},
        {"career deal name",
         [](const fs::path& d) {
             TCareerSeason c;
             c.league = 1;
             c.place = 1;
             // The first raw byte is the length of the name. League and place are set to good
             // values above so that the check gets as far as this text.
             c.sale.player.raw[0] = 31;
             appendCareer(d / "career.sav", c);
         },
         "career.sav", "text"},
        {"short career",
         [](const fs::path& d) {
             rawfile::replace(d / "career.sav", std::vector<std::uint8_t>(127));
         },
         "career.sav", "násobkem"},
        {"two deal records",
         [](const fs::path& d) {
             // 160 bytes make two whole records, so the length is a proper multiple and the count
             // is at fault.
             rawfile::replace(d / "deals.sav", std::vector<std::uint8_t>(160));
         },
         "deals.sav", "více než jeden"},
        {"negative deal",
         [](const fs::path& d) {
             TSeasonDeals deals;
             deals.purchase.amount = -5;
             writeSeasonDeals(d / "deals.sav", deals);
         },
         "deals.sav", "záporná částka"},
        {"last season of 41",
         [](const fs::path& d) {
             // 41 whole records of 80 bytes: the length divides evenly, and only the limit of 40
             // is broken.
             rawfile::replace(d / "lastseason.sav", std::vector<std::uint8_t>(41 * 80));
         },
         "lastseason.sav", "více než 40"},
        {"last season's player name",
         [](const fs::path& d) {
             std::vector<std::uint8_t> bytes(80);
             // Byte 16 of a player record is the length of a name, the same byte that the
             // 6liga.plr case damages in record 1001.
             bytes[16] = 16;
             rawfile::replace(d / "lastseason.sav", bytes);
         },
         "lastseason.sav", "záznam 1: text"},
        {"missing file", [](const fs::path& d) { fs::remove(d / "5liga.plr"); }, "5liga.plr", ""},
    };
    testing::ProgramFixture fx;
    // Slot 1 is damaged again and again, while slot 2 provides the game that has to survive each
    // refusal.
    fx.newGame(1, 1, 4, 21);
    fx.newGame(2, 2, 9, 22);
    const fs::path dir = fx.program.slotDir(1);
    // The untouched copy lies outside the slot's folder, so clearing the slot cannot reach it.
    const fs::path pristine = fx.tmp.path() / "pristine";
    fs::copy(dir, pristine);
    GameRandom rnd(1);
    HeadlessUi ui;
    Session session(fx.program, rnd, ui);
    // A game must be held before the first case, or there would be nothing for a failed load to
    // disturb.
    session.loadSlot(2);
    const std::string held = session.view().title;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is removed first because fs::copy with its default options fails on files
        // that already exist. This also clears away files that the previous case added.
        fs::remove_all(dir);
        fs::copy(pristine, dir);
        c.damage(dir);
        try {
            session.loadSlot(1);
            // This records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const IoError& e) {
            const std::string msg = e.what();
            // Just the last part of the path is compared, since the folder in front of it differs
            // from run to run.
            EXPECT_EQ(e.path().filename(), c.file) << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
            EXPECT_EQ(msg.rfind("Chyba souboru ", 0), 0u) << msg;
        }
        // An unchanged title shows that the failed load did not replace the held game.
        EXPECT_EQ(session.view().title, held);
        // The captions are indexed by slot number, so the damaged slot is still listed under its
        // name.
        EXPECT_EQ(slotCaptions(fx.program)[1], "Test");
        // Loading slot 2 again also makes sure the next case starts with that game held.
        EXPECT_NO_THROW(session.loadSlot(2));
    }
    // With its files restored slot 1 loads, so the refusals above came from the damage and not
    // from the copying.
    fs::remove_all(dir);
    fs::copy(pristine, dir);
    EXPECT_NO_THROW(session.loadSlot(1));
}

// A ticket price near 1.6 × 10⁹ once passed the loader, and the first match
// of the day then doubled it in an int (undefined behaviour, which the
// sanitizers of the test build stop at). It is refused when the slot loads.
TEST(Loader, TicketPriceThatWouldOverflowTheGateIsRefusedBeforeTheDay) {
    testing::ProgramFixture fx;
    fx.newGame(1, 1, 4, 21);
    const fs::path dir = fx.program.slotDir(1);
    // A league round next, every club of the league asking the price.
    changeState(dir, [](TGameState& s) { s.day = 4; });
    // The same offset, 204, as in the ticket price cases, written in all 16 records. Doubled, the
    // price would be 3,154,116,608, beyond the 2,147,483,647 that a 32-bit int can hold.
    for (std::uint64_t c = 0; c < 16; ++c)
        patchInt(dir / "1liga.sav", c * TClub::kSize + 204, 1'577'058'304);
    GameRandom rnd(1);
    HeadlessUi ui;
    Session session(fx.program, rnd, ui);
    try {
        session.loadSlot(1);
        // Not reached when the load is refused as expected. If the price got through, the day
        // would be played and the overflow would show up here.
        session.playDay();
        ADD_FAILURE() << "loaded and played";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path().filename(), "1liga.sav");
        EXPECT_NE(
            std::string(e.what()).find("záznam 1: vstupné 1577058304 je mimo rozsah 0 až 700"),
            std::string::npos)
            << e.what();
    }
    // No game was loaded before, so after the refusal the session holds none; a partly read slot
    // must not count as loaded.
    EXPECT_FALSE(session.loaded());
}

TEST(Loader, DamagedSlotListIsRefusedNamingItAndSlotsStillLoad) {
    testing::ProgramFixture fx;
    fx.newGame(3, 1, 4, 21, "Já", "Hra");
    const fs::path list = fx.program.slotsFile();
    const std::vector<std::uint8_t> good = rawfile::readAll(list);
    // The entry is well formed except for its slot number, so nothing but the number 10 can be the
    // reason for refusing it.
    TSaveSlot slot10;
    slot10.gameName.set("Cizí");
    slot10.slot = 10;
    const auto entry10 = encodeRecord(slot10);
    struct Case {
        std::vector<std::uint8_t> appended;
        const char* says;
    };
    // The first case adds three loose bytes, which breaks the length. The second adds a whole
    // record, so the length is right and its content is checked; it is record 2 because the list
    // holds one game.
    for (const Case& c : {Case{{3, 'a', 'b', 'c'}, "násobkem"},
                          Case{{entry10.begin(), entry10.end()}, "záznam 2: neplatná pozice 10"}}) {
        SCOPED_TRACE(c.says);
        // Each case starts from the good bytes, so the damage of the first does not carry over
        // into the second.
        std::vector<std::uint8_t> damaged = good;
        damaged.insert(damaged.end(), c.appended.begin(), c.appended.end());
        rawfile::replace(list, damaged);
        // The record layer refuses the list; the menu rebuilds it from the
        // slot folders (career_end_test.cpp).
        EXPECT_EQ(slotCaptions(fx.program)[3], "Hra");
        // The captions were read just before, so a refusal here also shows that listing them left
        // the damaged file as it was.
        try {
            readSlots(list);
            ADD_FAILURE() << "listed";
        } catch (const IoError& e) {
            EXPECT_EQ(e.path(), list);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        GameRandom rnd(1);
        HeadlessUi ui;
        Session session(fx.program, rnd, ui);
        // The slot loads while the list is still damaged, so loading does not depend on a readable
        // list.
        EXPECT_NO_THROW(session.loadSlot(3));
    }
}

} // namespace
} // namespace dravelin
