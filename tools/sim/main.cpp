// dravelin-sim: the game without a display, for the command line.
//
//   dravelin-sim --root DIR new --slot N --league L --club K --game NAME --manager NAME [--seed S]
//   [--overwrite] dravelin-sim --root DIR play --slot N (--days D | --to-day D) [--seed S]
//   [--accept-offers] dravelin-sim --root DIR table --slot N --league L
#include "competitions/tables.h"
#include "game/headless_ui.h"
#include "game/newgame.h"
#include "game/session.h"
#include "game/slots.h"
#include "season/calendar.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <unistd.h>

using namespace dravelin;

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* const kUsage =
    "usage:\n"
    "  dravelin-sim --root DIR new --slot N --league L --club K --game NAME --manager NAME "
    "[--seed S] [--overwrite]\n"
    "  dravelin-sim --root DIR play --slot N (--days D | --to-day D) [--seed S] "
    "[--accept-offers]\n"
    "  dravelin-sim --root DIR table --slot N --league L\n";

struct Args {
    std::string command;
    std::map<std::string, std::string> values;
    std::map<std::string, bool> flags;

    bool has(const std::string& k) const { return values.contains(k); }
    const std::string& text(const std::string& k) const {
        const auto it = values.find(k);
        if (it == values.end())
            throw UsageError("missing --" + k);
        return it->second;
    }
    long long number(const std::string& k, long long lo, long long hi) const {
        const std::string& s = text(k);
        try {
            std::size_t used = 0;
            const long long v = std::stoll(s, &used);
            if (used == s.size() && v >= lo && v <= hi)
                return v;
        } catch (const std::exception&) {
        }
        throw UsageError("--" + k + " must be a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi));
    }
};

Args parse(int argc, char** argv) {
    Args a;
    static const std::map<std::string, bool> known{
        {"root", true},   {"slot", true},       {"league", true},        {"club", true},
        {"game", true},   {"manager", true},    {"seed", true},          {"days", true},
        {"to-day", true}, {"overwrite", false}, {"accept-offers", false}};
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        if (s.rfind("--", 0) == 0) {
            const std::string key = s.substr(2);
            const auto it = known.find(key);
            if (it == known.end())
                throw UsageError("unknown option " + s);
            if (it->second) {
                if (i + 1 >= argc)
                    throw UsageError("--" + key + " needs a value");
                a.values[key] = argv[++i];
            } else {
                a.flags[key] = true;
            }
        } else if (a.command.empty()) {
            a.command = s;
        } else {
            throw UsageError("unexpected argument " + s);
        }
    }
    if (a.command.empty())
        throw UsageError("no command");
    return a;
}

ProgramFolder programFolder(const Args& a) {
    const fs::path root = a.text("root");
    if (!fs::is_directory(root / "data" / "clubs"))
        throw UsageError(root.string() + " holds no data/ folder with the starting world");
    if (!fs::is_directory(root / "saves") || !fs::exists(root / "saves" / "saves.dat"))
        throw UsageError(root.string() + " holds no saves/ folder with saves/saves.dat");
    return ProgramFolder(root);
}

std::uint64_t seedOf(const Args& a) {
    if (a.has("seed"))
        return static_cast<std::uint64_t>(a.number("seed", 0, 0x7FFFFFFFFFFFFFFFLL));
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int cmdNew(const Args& a) {
    const ProgramFolder program = programFolder(a);
    NewGameRequest req;
    req.slot = static_cast<int>(a.number("slot", 0, 9));
    req.league = static_cast<int>(a.number("league", 1, 2));
    req.club = static_cast<int>(a.number("club", 1, 16));
    req.gameName = a.text("game");
    req.managerName = a.text("manager");
    if (!tryCreateSlotFolder(program, req.slot)) {
        if (!a.flags.contains("overwrite"))
            throw UsageError("slot " + std::to_string(req.slot) +
                             " holds a game; add --overwrite to replace it");
        req.overwrite = true;
    }
    GameRandom rnd(seedOf(a));
    HeadlessUi ui;
    buildNewGame(program, req, rnd, ui);
    std::cout << "new game in slot " << req.slot << "\n";
    return 0;
}

int cmdPlay(const Args& a) {
    const ProgramFolder program = programFolder(a);
    const int slot = static_cast<int>(a.number("slot", 0, 9));
    if (a.has("days") == a.has("to-day"))
        throw UsageError("play needs exactly one of --days and --to-day");
    GameRandom rnd(seedOf(a));
    HeadlessUi ui;
    ui.keepBoards = false;
    ui.answerYes = a.flags.contains("accept-offers");
    Session session(program, rnd, ui);
    session.loadSlot(slot);
    const int target =
        a.has("to-day") ? static_cast<int>(a.number("to-day", 0, kSeasonDays - 1)) : -1;
    const long long days = a.has("days") ? a.number("days", 0, 100000) : 0;
    const bool tty = ::isatty(STDERR_FILENO) != 0;
    long long played = 0;
    const auto start = std::chrono::steady_clock::now();
    while (target >= 0 ? session.game().state.day != target : played < days) {
        const int day = session.game().state.day;
        if (calendarDay(day) == nullptr)
            throw UsageError("the calendar stands on day " + std::to_string(day) +
                             ", which has no event");
        session.playDay();
        ++played;
        if (tty)
            std::cerr << "\rden " << day << " odehrán (" << played << ")" << std::flush;
    }
    if (tty)
        std::cerr << "\n";
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::cout << "played " << played << " days in " << ms << " ms; day " << session.game().state.day
              << ", league round " << int(session.game().state.leagueRound) << ", "
              << session.view().money << "\n";
    return 0;
}

// Pads a UTF-8 text with spaces to `width` characters.
std::string pad(const std::string& utf8, std::size_t width) {
    std::size_t chars = 0;
    for (unsigned char c : utf8)
        chars += (c & 0xC0) != 0x80;
    return utf8 + std::string(chars < width ? width - chars : 0, ' ');
}

int cmdTable(const Args& a) {
    const ProgramFolder program = programFolder(a);
    const int slot = static_cast<int>(a.number("slot", 0, 9));
    const int league = static_cast<int>(a.number("league", 1, 2));
    GameRandom rnd(0);
    HeadlessUi ui;
    Session session(program, rnd, ui);
    session.loadSlot(slot);
    const LeagueTables t = tabulka(session.game(), league, statisticsCaption(league));
    std::cout << t.caption << "\n";
    std::printf("%s %s %3s %3s %3s %7s %5s\n", pad("Pořadí", 7).c_str(), pad("Klub", 31).c_str(),
                "V", "R", "P", pad("  Skóre", 7).c_str(), "Bodů");
    int place = 1;
    for (const ClubTableRow& r : t.clubs[0])
        std::printf("%5d.  %s %3d %3d %3d %7s %4d\n", place++, pad(r.club, 31).c_str(), r.wins,
                    r.draws, r.losses, r.score().c_str(), r.points);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Args a = parse(argc, argv);
        if (a.command == "new")
            return cmdNew(a);
        if (a.command == "play")
            return cmdPlay(a);
        if (a.command == "table")
            return cmdTable(a);
        throw UsageError("unknown command " + a.command);
    } catch (const UsageError& e) {
        std::cerr << "dravelin-sim: " << e.what() << "\n" << kUsage;
        return 2;
    } catch (const IoError& e) {
        std::cerr << "dravelin-sim: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "dravelin-sim: " << e.what() << "\n";
        return 1;
    }
}
