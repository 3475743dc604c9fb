// Where the game keeps its world and its saved games: beside the executable in
// a writable build folder, per user everywhere else.
#include "records/ioerror.h"
#include "session/places.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dravelin {
namespace {

using testing::TempDir;

void makeWorld(const fs::path& data) {
    fs::create_directories(data / "clubs");
}

TEST(Places, UserSavesFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/jan", "/x/data/dravelin/saves"},
        {"relative/data", "/home/jan", "/home/jan/.local/share/dravelin/saves"},
        {"", "/home/jan", "/home/jan/.local/share/dravelin/saves"},
        {std::nullopt, "/home/jan", "/home/jan/.local/share/dravelin/saves"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(userSavesDir({c.xdg, c.home}), fs::path(c.expected)) << c.expected;
    EXPECT_THROW(userSavesDir({std::nullopt, std::nullopt}), IoError);
    EXPECT_THROW(userSavesDir({"rel", "also/rel"}), IoError);
}

TEST(Places, WritableBuildFolderKeepsSavesBesideTheExecutable) {
    TempDir t;
    makeWorld(t.path() / "data");
    const UserEnvironment env{(t.path() / "xdg").string(), std::nullopt};
    const ProgramFolder p = locateGame(t.path(), env);
    EXPECT_EQ(p.dataDir(), t.path() / "data");
    EXPECT_EQ(p.savesDir(), t.path() / "saves");
    EXPECT_FALSE(fs::exists(t.path() / "xdg")); // nothing is made per user
    // A copy of the folder that came without saves/ gets an empty one.
    ASSERT_TRUE(fs::exists(t.path() / "saves" / "saves.dat"));
    EXPECT_EQ(fs::file_size(t.path() / "saves" / "saves.dat"), 0u);
    // Games already saved there are kept as they are.
    std::ofstream(t.path() / "saves" / "saves.dat", std::ios::binary) << "slot";
    locateGame(t.path(), env);
    EXPECT_EQ(fs::file_size(t.path() / "saves" / "saves.dat"), 4u);
}

TEST(Places, ReadOnlyBuildFolderAndInstalledGameSaveInTheUserFolder) {
    TempDir t;
    // A read-only copy of a build folder.
    const fs::path copy = t.path() / "copy";
    makeWorld(copy / "data");
    // An installed game: <prefix>/bin and <prefix>/share/dravelin/data.
    const fs::path prefix = t.path() / "usr";
    fs::create_directories(prefix / "bin");
    makeWorld(prefix / "share" / "dravelin" / "data");
    fs::permissions(copy, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const UserEnvironment env{(t.path() / "xdg").string(), "/nonexistent"};
    const fs::path userSaves = t.path() / "xdg" / "dravelin" / "saves";
    const ProgramFolder fromCopy = locateGame(copy, env);
    EXPECT_EQ(fromCopy.dataDir(), copy / "data");
    EXPECT_EQ(fromCopy.savesDir(), userSaves);
    ASSERT_TRUE(fs::exists(userSaves / "saves.dat"));
    EXPECT_EQ(fs::file_size(userSaves / "saves.dat"), 0u);

    // A game already saved there is kept as it is.
    std::ofstream(userSaves / "saves.dat", std::ios::binary) << "slot";
    const ProgramFolder installed = locateGame(prefix / "bin", env);
    EXPECT_EQ(installed.dataDir(), prefix / "share" / "dravelin" / "data");
    EXPECT_EQ(installed.savesDir(), userSaves);
    EXPECT_EQ(fs::file_size(userSaves / "saves.dat"), 4u);
    EXPECT_FALSE(fs::exists(copy / "saves"));
    fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
}

TEST(Places, MissingWorldOrUnusableSavesFolderIsAClearError) {
    TempDir t;
    EXPECT_THROW(locateGame(t.path(), {(t.path() / "xdg").string(), std::nullopt}), IoError);

    const fs::path prefix = t.path() / "usr";
    fs::create_directories(prefix / "bin");
    makeWorld(prefix / "share" / "dravelin" / "data");
    std::ofstream(t.path() / "file") << "x"; // XDG_DATA_HOME names a file
    EXPECT_THROW(locateGame(prefix / "bin", {(t.path() / "file").string(), std::nullopt}), IoError);
}

} // namespace
} // namespace dravelin
