// The source folders keep the order of docs/layers.txt: no file includes a
// folder above its own or beside it.
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Several entries may share a rank: folders written on one line of the list stand side by side and
// may not include each other.
struct Floor {
    std::string path; // a folder or a file, relative to the repository
    int rank;         // line of the floor list, counted from the bottom
};

// Blank lines and lines starting with # take no rank, so the list "src/low", blank, "src/left
// src/right", "src/top" gives ranks 0, 1, 1 and 2. An unreadable list gives an empty vector, which
// layerFaults() reports.
std::vector<Floor> readFloors(const fs::path& root) {
    std::ifstream in(root / "docs/layers.txt");
    std::vector<Floor> floors;
    std::string line;
    int rank = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        for (std::string path; words >> path;)
            floors.push_back({path, rank});
        ++rank;
    }
    return floors;
}

// The floor that holds `file` (relative to the repository): the longest
// listed path that is the file itself or one of its folders.
const Floor* floorOf(const std::vector<Floor>& floors, const std::string& file) {
    // The result points into floors, so it holds only while that vector lives unchanged; null
    // means that no listed path covers the file.
    const Floor* best = nullptr;
    for (const auto& f : floors) {
        // The added slash makes the match end at a folder name: "src/lower/x.h" does not belong to
        // "src/low".
        bool holds = file == f.path || file.starts_with(f.path + "/");
        if (holds && (!best || f.path.size() > best->path.size()))
            best = &f;
    }
    return best;
}

// Every offending include as "file:line: message".
std::vector<std::string> layerFaults(const fs::path& root) {
    auto floors = readFloors(root);
    std::vector<std::string> faults;
    // Without this, a missing list would blame every source file instead of the list.
    if (floors.empty())
        return {"docs/layers.txt: no floors listed"};
    std::vector<fs::path> files;
    for (const char* top : {"src", "tools"}) {
        // The directory iterator would throw on a missing folder.
        if (!fs::exists(root / top))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                files.push_back(e.path());
        }
    }
    if (files.empty())
        return {"src/, tools/: no source files found"};
    // Directory iteration has no fixed order; sorting makes the report repeatable, and the test
    // below compares it entry by entry.
    std::sort(files.begin(), files.end());
    // Matches quoted includes only, with blanks allowed around the #; angle brackets do not match.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& file : files) {
        std::string name = fs::relative(file, root).generic_string();
        const Floor* own = floorOf(floors, name);
        if (!own) {
            faults.push_back(name + ":1: its folder is not listed in docs/layers.txt");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            std::string target = m[1];
            if (fs::exists(file.parent_path() / target))
                continue; // beside the file itself
            // Includes are written relative to src, so "low/a.h" is looked up as src/low/a.h.
            const Floor* other = floorOf(floors, "src/" + target);
            if (!other || !fs::exists(root / "src" / target))
                continue; // not one of ours
            // Paths are compared before ranks, because two different folders of equal rank are a
            // fault while a folder including its own files is not.
            if (other->path == own->path)
                continue;
            std::string where = name + ":" + std::to_string(number) + ": includes \"" + target +
                                "\" of " + other->path + ", ";
            if (other->rank > own->rank)
                faults.push_back(where + "a floor above " + own->path);
            else if (other->rank == own->rank)
                faults.push_back(where + "which stands beside " + own->path);
        }
    }
    return faults;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // layerFaults() reads it.
    std::ofstream(file) << text;
}

TEST(Layers, NoFileIncludesAFolderAboveItsOwn) {
    auto faults = layerFaults(DRAVELIN_SOURCE_DIR);
    std::string all;
    for (const auto& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(Layers, ReportsEveryIncludeUpwardsOrSidewaysWithItsLine) {
    dravelin::testing::TempDir tree;
    const fs::path root = tree.path();
    write(root / "docs/layers.txt", "# floors\nsrc/low\n\nsrc/left src/right\nsrc/top\n");
    write(root / "src/low/a.h", "#pragma once\n");
    // "a.h" lies beside b.h and <vector> is not quoted, so this file yields no fault.
    write(root / "src/low/b.h", "#pragma once\n#include \"a.h\"\n#include <vector>\n");
    write(root / "src/left/l.h", "#pragma once\n");
    write(root / "src/right/r.h", "#pragma once\n#include \"low/a.h\"\n");
    write(root / "src/top/t.cpp", "#include \"left/l.h\"\n#include \"right/r.h\"\n");
    write(root / "src/low/bad.cpp",
          "// a low file\n\n#include \"top/t.h\"\n#include \"left/l.h\"\n");
    write(root / "src/top/t.h", "#pragma once\n");
    write(root / "src/left/side.cpp", "#include \"low/a.h\"\n  #  include \"right/r.h\"\n");
    // The same include is accepted from src/right; here only the unlisted folder is reported.
    write(root / "src/stray/s.cpp", "#include \"low/a.h\"\n");

    auto faults = layerFaults(root);
    std::vector<std::string> expected = {
        "src/left/side.cpp:2: includes \"right/r.h\" of src/right, which stands beside src/left",
        "src/low/bad.cpp:3: includes \"top/t.h\" of src/top, a floor above src/low",
        "src/low/bad.cpp:4: includes \"left/l.h\" of src/left, a floor above src/low",
        "src/stray/s.cpp:1: its folder is not listed in docs/layers.txt",
    };
    EXPECT_EQ(faults, expected);
}

} // namespace
