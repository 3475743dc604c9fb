// The player finder "Hledat hráče", the shortlist "Sledovaní hráči", the
// scout's notebook and two players side by side.
#include "records/cp1250.h"
#include "session/session.h"
#include "sim.h"
#include "transfers/finder.h"

#include <iostream>

namespace dravelin::sim {

namespace {

// The three numbers as typed. Nothing here checks that such a league, club or slot exists;
// foundIndex and addToShortlist do that.
struct Place {
    int league = 0, club = 0, slot = 0;
};

// LEAGUE/CLUB/SLOT, three whole numbers.
Place placeOf(const std::string& text) {
    Place p;
    char s1 = 0, s2 = 0;
    std::size_t used = 0;
    try {
        // `at` is the position in the whole text, while `used` counts from where the last number
        // began. For "1/12/3" the first number leaves at = 1, the slash makes it 2, "12" makes it
        // 4, the second slash 5 and "3" 6, which is the size, so the text is accepted.
        std::size_t at = 0;
        p.league = std::stoi(text, &used);
        at = used;
        // at() throws when the text ends too early, as in "3", where operator[] would quietly give
        // a null character. The exception ends in the catch below like a failed number.
        s1 = text.at(at++);
        p.club = std::stoi(text.substr(at), &used);
        at += used;
        s2 = text.at(at++);
        p.slot = std::stoi(text.substr(at), &used);
        at += used;
        // Something is left after the third number, as in "1/2/3x". Clearing s2 sends it to the
        // common check below.
        if (at != text.size())
            s2 = 0;
    } catch (const std::exception&) {
        // stoi throws invalid_argument for a missing number and out_of_range for one too large for
        // an int. Both end here, so every malformed text gives the one usage error with the text
        // quoted.
        s2 = 0;
    }
    if (s1 != '/' || s2 != '/')
        throw UsageError("\"" + text + "\" is not LEAGUE/CLUB/SLOT");
    return p;
}

// The reverse of placeOf: the text it makes can be given back to --add or to "compare" as it
// stands. Keep the two in step.
std::string placeText(const FoundPlayer& p) {
    return std::to_string(p.league) + "/" + std::to_string(p.club) + "/" + std::to_string(p.slot);
}

// One player a line: league, club, squad slot (as LEAGUE/CLUB/SLOT, which
// the other commands take), name, position, age, nationality, matches,
// goals, price, and the latest report's fitness and technique with its date.
void printPlayer(const PlayerFinder& finder, const FoundPlayer& p) {
    const auto cell = [&](FinderColumn c) { return finder.cell(p, c); };
    std::cout << pad(placeText(p), 10) << "  " << pad(cell(FinderColumn::League), 13) << "  "
              << pad(cell(FinderColumn::Club), 24) << "  " << pad(cell(FinderColumn::Slot), 2)
              << "  " << pad(cell(FinderColumn::Name), 26) << "  "
              << pad(cell(FinderColumn::Position), 8) << "  " << pad(cell(FinderColumn::Age), 2)
              << "  " << pad(cell(FinderColumn::Nationality), 3) << "  "
              << pad(cell(FinderColumn::Matches), 3) << "  " << pad(cell(FinderColumn::Goals), 3)
              << "  " << cell(FinderColumn::Price);
    // A player without a report gives a null pointer, and his line then ends with the price. The
    // int{} makes the marks print as numbers even where the field is a byte, which a stream would
    // write as a character.
    if (const TScoutNote* r = finder.reportOf(p))
        std::cout << "  zpráva " << noteDate(*r) << ": fyzička " << int{r->seen.fitness}
                  << ", technika " << int{r->seen.technique};
    std::cout << "\n";
}

// Turns a typed place into an index into finder.players(). A place that holds no player throws, so
// the result is never negative and the callers may cast it to size_t. The index belongs to this
// finder's list and should not be carried over to another finder.
int foundIndex(const PlayerFinder& finder, const std::string& text) {
    const Place place = placeOf(text);
    const int i = finder.indexOf(place.league, place.club, place.slot);
    if (i < 0)
        throw UsageError("no player at " + text);
    return i;
}

} // namespace

void addFindCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        // Optional, so that an option left out can be told from one given: the filter's own
        // defaults then stay, and no value has to be reserved for "not given".
        std::optional<std::string> position, nationality, club, name, sort;
        std::optional<int> ageMin, ageMax, league;
        std::optional<std::int64_t> priceMin, priceMax;
        bool descending = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "find", "search every player of the world (\"Hledat hráče\"), one player a line");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--position", o->position,
                    "brankář, obránce, záložník or útočník (or its first letters)");
    cmd->add_option("--age-min", o->ageMin, "youngest age");
    cmd->add_option("--age-max", o->ageMax, "oldest age");
    cmd->add_option("--nationality", o->nationality, "three-letter code such as CZE");
    // The range check keeps 0 from being typed, which leaves it free to mean "no league chosen" in
    // the filter below.
    cmd->add_option("--league", o->league, "league 1..6")->check(CLI::Range(1, 6));
    cmd->add_option("--club", o->club, "part of the club's name");
    cmd->add_option("--name", o->name, "part of the player's name");
    cmd->add_option("--price-min", o->priceMin, "lowest asking price, Kč");
    cmd->add_option("--price-max", o->priceMax, "highest asking price, Kč");
    // The help text takes the names from the finder's own table, so a column added there shows up
    // here without a change.
    std::string columns;
    for (const char* c : kFinderColumnNames)
        columns += std::string(columns.empty() ? "" : ", ") + c;
    cmd->add_option("--sort", o->sort, "column: " + columns);
    cmd->add_flag("--descending", o->descending, "sort from the highest");
    cmd->callback([o, &g] {
        FinderFilter f;
        if (o->position) {
            // An unknown position stops the command. Going on without the filter would print a
            // list that looks like an answer to the question asked.
            const std::optional<Line> line = positionFilter(*o->position);
            if (!line)
                throw UsageError("--position: no position \"" + *o->position + "\"");
            f.position = *line;
        }
        // Where an age or price bound is not given, the value FinderFilter starts with is put
        // back, so the defaults stay in one place.
        f.ageMin = o->ageMin.value_or(f.ageMin);
        f.ageMax = o->ageMax.value_or(f.ageMax);
        f.nationality = o->nationality.value_or("");
        f.league = o->league.value_or(0);
        f.club = o->club.value_or("");
        f.name = o->name.value_or("");
        f.priceMin = o->priceMin.value_or(f.priceMin);
        f.priceMax = o->priceMax.value_or(f.priceMax);
        std::optional<FinderColumn> column;
        // The assignment inside the condition is meant: the name is looked up only when --sort was
        // given, and an empty result is an error. This and the position are checked before the
        // slot is opened, so a mistyped option fails without loading the game.
        if (o->sort && !(column = finderColumn(*o->sort)))
            throw UsageError("--sort: no column \"" + *o->sort + "\"");
        OpenedSlot opened(g, o->slot);
        const Game& game = opened.session.game();
        const PlayerFinder finder(game.files(), game.state);
        // The search gives indices into finder.players(), not players. Sorting rearranges these
        // indices and leaves the player list alone; without --sort they stay in the order the
        // search gave them.
        std::vector<int> found = finder.search(f);
        if (column)
            finder.sort(found, *column, o->descending);
        for (const int i : found)
            printPlayer(finder, finder.players()[static_cast<std::size_t>(i)]);
        std::cout << found.size() << " hráčů\n";
    });
}

void addShortlistCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::optional<std::string> add;
        std::optional<int> remove;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "shortlist", "the players the manager follows (\"Sledovaní hráči\"), each where he is now");
    addSlotOption(*cmd, o->slot);
    // The pointer is kept so that --remove can exclude this option: one run makes at most one
    // change to the list.
    auto* add = cmd->add_option("--add", o->add, "put the player at LEAGUE/CLUB/SLOT on the list");
    cmd->add_option("--remove", o->remove, "take entry N (from 1) off the list")->excludes(add);
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        Game& game = opened.session.game();
        // Stays as it is when neither option is given. The refusal text for Added therefore has to
        // be empty, or printing the list alone would throw.
        ShortlistResult result = ShortlistResult::Added;
        if (o->add) {
            const Place p = placeOf(*o->add);
            // A place outside the game's ranges comes back as out_of_range. It is the user's
            // typing that is at fault, so it is passed on as a usage error with the same text.
            try {
                result = addToShortlist(game.files(), p.league, p.club, p.slot);
            } catch (const std::out_of_range& e) {
                throw UsageError(e.what());
            }
        } else if (o->remove) {
            result = removeFromShortlist(game.files(), *o->remove);
        }
        // A refused change throws before the list is printed, so a list on the output means that
        // the change, if one was asked for, went through.
        if (const std::string refusal = shortlistRefusal(result); !refusal.empty())
            throw ActionRefused(refusal);
        // Made after the change, so the finder works from the files as --add or --remove left
        // them.
        const PlayerFinder finder(game.files(), game.state);
        int n = 0;
        for (const ShortlistRow& row : finder.shortlist()) {
            std::cout << ++n << ". ";
            // No player in the world matches the entry any more, so there is no FoundPlayer to
            // print. The line is built from the texts kept in the entry itself, converted from
            // CP1250 in one go. He still takes his number, since n was raised before this test.
            if (row.found < 0) {
                const TShortlistEntry& e = row.entry;
                std::cout << cp1250ToUtf8(e.surname.str() + " " + e.firstName.str() + ", " +
                                          e.position.str() + ", " + e.nationality.str())
                          << ": ukončil kariéru\n";
                continue;
            }
            printPlayer(finder, finder.players()[static_cast<std::size_t>(row.found)]);
        }
        if (n == 0)
            std::cout << "Nesleduješ žádného hráče.\n";
    });
}

void addReportsCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd =
        app.add_subcommand("reports", "the scout's notebook: every report with its date and club");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        OpenedSlot opened(g, *slot);
        Game& game = opened.session.game();
        // The reports come out in the order of the notebook; nothing is sorted or filtered here.
        const std::vector<TScoutNote> notes = readNotebook(game.files());
        for (const TScoutNote& note : notes)
            std::cout << noteDate(note) << ", " << cp1250ToUtf8(note.club.str()) << ": fyzička "
                      << int{note.seen.fitness} << ", technika " << int{note.seen.technique} << ". "
                      << noteText(note) << "\n";
        if (notes.empty())
            std::cout << "Skaut zatím nepodal žádnou zprávu.\n";
    });
}

void addCompareCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::string a, b;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("compare", "two players side by side");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("first", o->a, "LEAGUE/CLUB/SLOT")->required();
    cmd->add_option("second", o->b, "LEAGUE/CLUB/SLOT")->required();
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        const Game& game = opened.session.game();
        // `players`, `a` and `b` below refer into this finder's list, so it has to live until the
        // comparison is printed.
        const PlayerFinder finder(game.files(), game.state);
        const auto& players = finder.players();
        // Both places go through foundIndex, so either one being malformed or empty stops the
        // command before a row is printed. Nothing keeps the two from being the same player.
        const FoundPlayer& a = players[static_cast<std::size_t>(foundIndex(finder, o->a))];
        const FoundPlayer& b = players[static_cast<std::size_t>(foundIndex(finder, o->b))];
        for (const CompareRow& row : finder.compare(a, b))
            std::cout << pad(row.heading, 14) << "  " << pad(row.left, 32) << "  " << row.right
                      << "\n";
    });
}

} // namespace dravelin::sim
