// The generated starting world and its validator.
#include "pictures.h"
#include "records/cp1250.h"
#include "records/gamefiles.h"
#include "support/diskfiles.h"
#include "support/tempdir.h"
#include "validate.h"
#include "world.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

namespace dravelin {
namespace {

// The environment variable wins when set, even to an empty string. Without it the path is
// relative, so the tests find the built data only when started from the folder that holds data/.
fs::path dataDir() {
    const char* d = std::getenv("DRAVELIN_DATA");
    return d ? fs::path(d) : fs::path("data");
}

// Plain substring search, so callers pass a fragment of the message and the rest of its wording
// may change. An empty problem list gives false, which is how a damage that goes unnoticed fails
// its case.
bool mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const auto& p : problems)
        if (p.find(what) != std::string::npos)
            return true;
    return false;
}

TEST(World, BuiltDataPassesTheValidator) {
    // Each problem becomes a failure of its own and none stops the test, so one run lists them
    // all, followed by the club counts.
    const auto problems = worldgen::validateData(dataDir());
    for (const auto& p : problems)
        ADD_FAILURE() << p;
    EXPECT_EQ(clubCount(dataDir() / "clubs", 1), 16);
    EXPECT_EQ(clubCount(dataDir() / "clubs", 2), 16);
    // Other tests here build on these sizes: the damage cases append to 16 and 80 clubs to reach
    // 17 and 100.
    EXPECT_EQ(clubCount(dataDir() / "clubs", 3), 80);
}

TEST(World, StrongerLeaguesHaveBiggerStadiumsMoreMoneyAndBetterPlayers) {
    // The mean is taken over players, not clubs: a club's capacity or money is added once for each
    // of its players, so larger squads weigh more. A league without players would give 0.0 / 0, a
    // NaN, and fail both sides of a comparison.
    auto average = [](int league, auto field) {
        const auto clubs = readAllRecords<TClub>(clubFile(dataDir() / "clubs", league));
        const auto players = readAllRecords<TPlayer>(playerFile(dataDir() / "clubs", league));
        double sum = 0;
        int n = 0;
        // The player file holds kSquadSlots slots for each club in club order, so the third club
        // (r = 2) starts at slot 2 * kSquadSlots. Only its first playerCount slots are counted;
        // the rest of the block is skipped but still takes up room.
        for (std::size_t r = 0; r < clubs.size(); ++r)
            for (int i = 0; i < clubs[r].playerCount; ++i, ++n)
                sum += field(clubs[r], players[r * kSquadSlots + static_cast<std::size_t>(i)]);
        return sum / n;
    };
    auto skill = [](const TClub&, const TPlayer& p) { return p.fitness + p.technique; };
    auto capacity = [](const TClub& c, const TPlayer&) { return static_cast<double>(c.capacity); };
    auto money = [](const TClub& c, const TPlayer&) { return static_cast<double>(c.money); };
    // Every lambda has a type of its own; wrapping them in one std::function type lets a single
    // list hold them.
    for (auto field : {std::function<double(const TClub&, const TPlayer&)>(skill),
                       std::function<double(const TClub&, const TPlayer&)>(capacity),
                       std::function<double(const TClub&, const TPlayer&)>(money)}) {
        // Compares leagues 4 with 5, 1 with 2 and 2 with 3. Nothing is asked of league 3 against
        // league 4, nor of league 6.
        EXPECT_GT(average(4, field), average(5, field));
        EXPECT_GT(average(1, field), average(2, field));
        EXPECT_GT(average(2, field), average(3, field));
    }
}

TEST(World, FixtureTemplateAlternatesHomeAndAway) {
    const auto rounds = worldgen::makeFixtureTemplate();
    // The circle method leaves each club at most one pair of consecutive home
    // or away rounds in each half of the season.
    for (int club = 1; club <= 16; ++club) {
        // A break is a round at the same kind of venue as the round before: home, away, away, home
        // has one. Fifteen rounds are the first half, in which 16 clubs meet each other once.
        int breaks = 0;
        bool lastHome = false;
        for (int r = 0; r < 15; ++r) {
            // Only the home side is looked up, so a club that is not found there counts as away.
            bool home = false;
            for (const auto& m : rounds[static_cast<std::size_t>(r)].matches)
                if (m.home == club)
                    home = true;
            // Round 0 has no predecessor; without the r > 0 test, the starting value of lastHome
            // would count as an away round.
            if (r > 0 && home == lastHome)
                ++breaks;
            lastHome = home;
        }
        EXPECT_LE(breaks, 1) << "club " << club;
    }
}

// Copies data/ and breaks one rule; the validator must notice.
class DamagedWorld : public ::testing::Test {
protected:
    testing::TempDir tmp;
    // All damage goes into this copy, so the built data stays intact for the other tests.
    fs::path copy;
    void SetUp() override {
        copy = tmp.path() / "data";
        fs::copy(dataDir(), copy, fs::copy_options::recursive);
    }
    // Reads one record, lets f change it and writes it back to the same place, leaving the other
    // records and the file's length alone.
    void editClub(int league, int r, const std::function<void(TClub&)>& f) {
        TClub c = readClub(copy / "clubs", league, r);
        f(c);
        writeClub(copy / "clubs", league, r, c);
    }
    // Reads the first i players of the squad and takes the last of them, so i counts from 1. With
    // 0 there would be no last player, and back() on an empty vector is undefined.
    void editPlayer(int league, int r, int i, const std::function<void(TPlayer&)>& f) {
        TPlayer p = readSquad(copy / "clubs", league, r, i).back();
        f(p);
        writePlayer(copy / "clubs", league, r, i, p);
    }
};

TEST_F(DamagedWorld, EachBrokenRuleIsReported) {
    struct Case {
        const char* name;
        // Runs only when the loop below calls it, so building the table damages nothing. It
        // reaches the copy through the fixture.
        std::function<void()> damage;
        const char* expected;
    };
    // The expected texts are fragments of the validator's messages. The truncated file shows how a
    // number is chosen: 80 * 40 * 16 - 3 = 51197 bytes, three short of a multiple of 80, so the
    // last record is incomplete.
    const std::vector<Case> cases = {
        {"17 clubs in league 1",
         [&] { appendRecord(clubFile(copy / "clubs", 1), readClub(copy / "clubs", 1, 1)); },
         "league 1: 17 clubs"},
        {"100 clubs in league 3",
         [&] {
             // Club and squad are read before anything is appended. Each of the 20 copies brings a
             // full block of kSquadSlots players, so the two files stay in step and 80 + 20 = 100
             // clubs is the rule that is broken.
             const TClub c = readClub(copy / "clubs", 3, 1);
             const auto squad = readSquad(copy / "clubs", 3, 1, kSquadSlots);
             for (int i = 0; i < 20; ++i) {
                 appendRecord(clubFile(copy / "clubs", 3), c);
                 for (const TPlayer& p : squad)
                     appendRecord(playerFile(copy / "clubs", 3), p);
             }
         },
         "3liga.sav: league 3: 100 clubs, 80 to 99 allowed"},
        {"truncated player file",
         [&] { fs::resize_file(playerFile(copy / "clubs", 2), 80 * 40 * 16 - 3); },
         "multiple of 80"},
        {"bad formation", [&] { editClub(2, 3, [](TClub& c) { c.formation.set("2-4-4"); }); },
         "formation"},
        {"seats above capacity",
         [&] { editClub(1, 5, [](TClub& c) { c.seats = c.capacity + 1; }); }, "capacity"},
        {"ticket price above the finance screen's",
         [&] { editClub(2, 4, [](TClub& c) { c.ticketPrice = 701; }); }, "ticket prices"},
        {"points not zero", [&] { editClub(4, 1, [](TClub& c) { c.points = 3; }); },
         "league counters"},
        {"duplicate crest",
         [&] { editClub(5, 2, [&](TClub& c) { c.crest = readClub(copy / "clubs", 5, 1).crest; }); },
         "crest"},
        {"missing crest picture",
         [&] {
             // The club's crest number is the picture's file name, so it is read from the record
             // to remove a picture that is really in use.
             fs::remove(copy / "clubs" /
                        (std::to_string(readClub(copy / "clubs", 6, 7).crest) + ".gif"));
         },
         "missing picture"},
        {"undecodable stadium",
         [&] { std::ofstream(copy / "clubs" / "novy2.jpg") << "not a picture"; },
         "does not decode"},
        {"season counter", [&] { editPlayer(1, 2, 3, [](TPlayer& p) { p.cupGoals = 1; }); },
         "season counter"},
        {"digit surname outside league 3",
         [&] {
             // An empty first name with a surname that starts with a digit marks a placeholder.
             // The edit is made in league 2 because league 3 is where placeholders are accepted.
             editPlayer(2, 1, 1, [](TPlayer& p) {
                 p.firstName.set("");
                 p.surname.set("3x");
             });
         },
         "placeholder outside"},
        {"named player with digit surname",
         [&] {
             // This stays in league 3, where a placeholder would pass; the first name alone turns
             // the digit surname into an error.
             editPlayer(3, 1, 1, [](TPlayer& p) {
                 p.firstName.set("Jan");
                 p.surname.set("9x");
             });
         },
         "begins with a digit"},
        {"two players of a squad with one name",
         [&] {
             // Player 5 takes both names of player 1 in the same squad; the rule is about the full
             // name within one squad.
             const TPlayer first = readSquad(copy / "clubs", 4, 2, 1).front();
             editPlayer(4, 2, 5, [&](TPlayer& p) {
                 p.firstName = first.firstName;
                 p.surname = first.surname;
             });
         },
         "same name"},
        {"too few goalkeepers",
         [&] {
             // Every player up to playerCount becomes a defender, which leaves no goalkeeper at
             // all. The bound keeps the edits off the unused slots.
             const TClub c = readClub(copy / "clubs", 1, 1);
             for (int i = 1; i <= c.playerCount; ++i)
                 editPlayer(1, 1, i, [](TPlayer& p) { p.position.set(cp("obránce")); });
         },
         "cannot field"},
        {"fixture round with a club twice",
         [&] {
             // Index 4 is the round that the message calls 5. The home club of the second match
             // now also plays at home in the first, and the club it replaces is missing from the
             // round.
             FixtureList l = readFixtures(copy / "liga.los");
             l[4].matches[0].home = l[4].matches[1].home;
             writeFixtures(copy / "liga.los", l);
         },
         "round 5"},
        {"static logo",
         [&] {
             // The logo is replaced, not removed, so a check that the file exists would not be
             // enough. Without overwrite_existing, copy_file would report an error because
             // logo.gif is already there.
             fs::copy_file(copy / "_ok.gif", copy / "logo.gif",
                           fs::copy_options::overwrite_existing);
         },
         "animated logo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an undamaged copy; otherwise an earlier case's problem could
        // satisfy a later one. The old folder has to go first, since fs::copy without an overwrite
        // option fails on files that exist.
        fs::remove_all(copy);
        fs::copy(dataDir(), copy, fs::copy_options::recursive);
        c.damage();
        const auto problems = worldgen::validateData(copy);
        EXPECT_TRUE(mentions(problems, c.expected)) << "expected a problem about: " << c.expected;
    }
}

TEST(WorldSources, OverlongOrUnencodableTextStopsTheGenerator) {
    testing::TempDir tmp;
    const fs::path src = tmp.path() / "world";
    fs::copy(fs::path(DRAVELIN_WORLD_SOURCES), src, fs::copy_options::recursive);
    // Shows that the unchanged sources are accepted, so an error further down comes from the
    // replaced name.
    EXPECT_NO_THROW(worldgen::readSources(src));
    const fs::path league1 = src / "leagues" / "1.tsv";
    std::string original;
    {
        // The inner block closes the file before the loop opens it for writing.
        std::ifstream in(league1);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto firstTab = original.find('\t', original.find('\n') + 1);
    struct Case {
        std::string replacement; // new first column of the first club
        const char* expected;
    };
    // One character over the limit of 30, and one character that code page 1250 does not have.
    const Case cases[] = {
        {std::string(31, 'X'), "longer than 30"},
        {"Klub ☃", "outside code page 1250"},
    };
    for (const auto& c : cases) {
        std::string text = original;
        const auto lineStart = text.find('\n') + 1;
        text.replace(lineStart, firstTab - lineStart, c.replacement);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // readSources opens the file.
        std::ofstream(league1) << text;
        try {
            worldgen::readSources(src);
            ADD_FAILURE() << "no error for " << c.replacement;
        } catch (const worldgen::SourceError& e) {
            EXPECT_NE(std::string(e.what()).find("1.tsv:2"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// The lower leagues end at 99 clubs: the cup's club code league × 100 + record
// has no room for a 100th. The generator refuses the line of the 100th club.
TEST(WorldSources, LowerLeaguesHoldAtMost99Clubs) {
    testing::TempDir tmp;
    const fs::path src = tmp.path() / "world";
    fs::copy(fs::path(DRAVELIN_WORLD_SOURCES), src, fs::copy_options::recursive);
    const fs::path league3 = src / "leagues" / "3.tsv";
    std::string original;
    {
        std::ifstream in(league3);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A copy of the first club under new names and crests, as line n.
    const std::string firstClub =
        original.substr(original.find('\n') + 1,
                        original.find('\n', original.find('\n') + 1) - original.find('\n') - 1);
    // Cuts the line at its tabs, the last column coming after the loop, and changes columns 0, 1
    // and 17. For n = 81 they become "Klub 81", "Nový 81" and 9081. Distinct values leave the
    // number of clubs as the only thing to refuse; at() throws if the line has too few columns.
    const auto extra = [&](int n) {
        std::vector<std::string> cols;
        std::size_t from = 0;
        for (std::size_t tab; (tab = firstClub.find('\t', from)) != std::string::npos;
             from = tab + 1)
            cols.push_back(firstClub.substr(from, tab - from));
        cols.push_back(firstClub.substr(from));
        cols.at(0) = "Klub " + std::to_string(n);
        cols.at(1) = "Nový " + std::to_string(n);
        cols.at(17) = std::to_string(9000 + n);
        std::string line;
        for (const std::string& c : cols)
            line += (line.empty() ? "" : "\t") + c;
        return line + "\n";
    };
    ASSERT_EQ(std::count(original.begin(), original.end(), '\n'), 81) << "a heading and 80 clubs";
    struct Case {
        int clubs;
        const char* error; // nullptr: accepted
    };
    const Case cases[] = {{99, nullptr},
                          {100, "3.tsv:101: the lower leagues hold at most 99 clubs"},
                          {120, "3.tsv:101: the lower leagues hold at most 99 clubs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clubs);
        std::string text = original;
        for (int n = 81; n <= c.clubs; ++n)
            text += extra(n);
        std::ofstream(league3, std::ios::trunc) << text;
        if (c.error == nullptr) {
            // leagues counts from 0, so index 2 is league 3.
            EXPECT_EQ(worldgen::readSources(src).leagues[2].size(), 99u);
            continue;
        }
        try {
            worldgen::readSources(src);
            ADD_FAILURE() << "no error";
        } catch (const worldgen::SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(CrestInitials, ClubsOfOneLeagueNeverShareTheirLetters) {
    const auto club = [](const char* name, const char* shortName) {
        worldgen::ClubSource c;
        c.name = name;
        c.shortName = shortName;
        return c;
    };
    // Clubs that would all read "SS" or "FB", and one without a prefix.
    const std::vector<worldgen::ClubSource> league = {
        club("SK Slavia", "Slavia"),  club("SK Sigma", "Sigma"), club("SK Slovan", "Slovan"),
        club("SFC Sigma", "SFC"),     club("FC Baník", "Baník"), club("FK Baník", "Baník B"),
        club("Bohemians", "Bohemka"), club("SS", "SS"),          club("SK Slavia", "Slavia"),
    };
    const std::vector<QString> got = worldgen::crestInitials(league);
    // The order of clubs matters, as earlier ones keep the shorter form. The last Slavia finds SS
    // and SSL taken and gets SSLA, while Sigma lengthens SS to SSI and, the second time, to SSIG.
    // The club named only "SS" has no letters left to add and gets a digit.
    const std::vector<QString> expected = {"SS",  "SSI", "SSL", "SSIG", "FB",
                                           "FBA", "BO",  "SS2", "SSLA"};
    // Stops here on a difference in length, since the loop indexes both lists with the same i.
    ASSERT_EQ(got.size(), league.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].toStdString(), expected[i].toStdString()) << league[i].name;
}

TEST(CrestInitials, TheStartingWorldsLeaguesHaveUniqueCrestLetters) {
    const worldgen::WorldSources src = worldgen::readSources(DRAVELIN_WORLD_SOURCES);
    for (std::size_t n = 0; n < src.leagues.size(); ++n) {
        const std::vector<QString> letters = worldgen::crestInitials(src.leagues[n]);
        // A set drops duplicates, so equal sizes mean that no two clubs of the league share their
        // letters.
        std::set<QString> unique(letters.begin(), letters.end());
        EXPECT_EQ(unique.size(), letters.size()) << "league " << n + 1;
        for (const QString& l : letters)
            EXPECT_TRUE(l.size() >= 2 && l.size() <= 4) << l.toStdString();
    }
}

TEST(Icon, DrawnInEverySizeWithAnOpaqueMiddle) {
    testing::TempDir tmp;
    worldgen::writeIcons(tmp.path());
    for (int size : worldgen::kIconSizes) {
        QImage img(QString::fromStdString(
            (tmp.path() / ("dravelin-" + std::to_string(size) + ".png")).string()));
        // A missing or unreadable file gives an empty image of size 0 by 0; stopping here keeps
        // pixel() from being asked for points outside it.
        ASSERT_EQ(img.size(), QSize(size, size)) << size;
        EXPECT_EQ(qAlpha(img.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "rounded corner, size " << size;
    }
}

} // namespace
} // namespace dravelin

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed.
    // With offscreen the tests need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
