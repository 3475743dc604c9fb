// The world generator: `generate SOURCES DATA` writes a complete data/ folder
// from the text sources; `validate DATA` checks one; `icons DIR` draws the
// game's desktop icon in every size.
#include "pictures.h"
#include "validate.h"
#include "world.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <iostream>

// Picks one of three jobs by the first word and the exact argument count. Returns 0 on success, 1
// when validation finds problems or an exception is caught, and 2 when the arguments match no job.
int main(int argc, char* argv[]) {
    // Must come before the application object, which picks its platform plugin on construction.
    // With "offscreen" the tool runs without a display, and the application object is still needed
    // for drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Copied after Qt has taken its own options out of argc and argv, so the counts below see only
    // the tool's arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "generate") {
            const auto start = std::chrono::steady_clock::now();
            const auto sources = worldgen::readSources(args[1]);
            constexpr std::uint64_t kWorldSeed = 20001941;
            const auto leagues = worldgen::generateLeagues(sources, kWorldSeed);
            worldgen::writeWorldFiles(leagues, args[2]);
            worldgen::drawAllPictures(sources, args[2]);
            // Runs last because it checks the folder just filled. Problems change the exit status,
            // but main does not remove the written files.
            const auto problems = worldgen::validateData(args[2]);
            for (const auto& p : problems)
                std::cerr << "data: " << p << "\n";
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            std::cout << "world generated in " << ms << " ms\n";
            return problems.empty() ? 0 : 1;
        }
        if (args.size() == 2 && args[0] == "icons") {
            worldgen::writeIcons(args[1]);
            return 0;
        }
        if (args.size() == 2 && args[0] == "validate") {
            const auto problems = worldgen::validateData(args[1]);
            for (const auto& p : problems)
                std::cerr << p << "\n";
            if (problems.empty())
                std::cout << "data OK\n";
            return problems.empty() ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "dravelin-worldgen: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: dravelin-worldgen generate SOURCES DATA | validate DATA | icons DIR\n";
    return 2;
}
