/*
 * Plays one match from line-ups to report and writes what it changes to the files as it goes. Both
 * squads are prepared first, then come the crowd and the money, the two attacks, the cards and
 * injuries, and last the scorers. Squads and club records pass through a small cache that drops
 * its contents when the files change behind it, so each step works on what the step before left.
 * Each chance draw comes from the game's one random source, so moving, adding or dropping a draw
 * alters the whole rest of a seeded game.
 */
#include "match/hra.h"

#include "core/money.h"
#include "economy/matchday.h"
#include "match/lineup.h"
#include "match/lineup_editor.h"
#include "players/positions.h"
#include "records/chronicle.h"
#include "records/clubcode.h"
#include "records/cp1250.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace dravelin {

// The switch has no default; the last competition leaves by break, so the return at the end also
// answers for a value outside the enumeration.
const char* kindTitle(Competition kind) {
    switch (kind) {
    case Competition::FirstLeague:
        return "1. liga";
    case Competition::SecondLeague:
        return "2. liga";
    case Competition::Cup:
        return "pohár ČMFS";
    case Competition::ChampionsLeague:
        return "liga mistrů";
    case Competition::UefaCup:
        break;
    }
    return "pohár UEFA";
}

std::vector<GoalLine> sortedGoalLines(std::vector<GoalLine> lines) {
    // Neighbours are exchanged only when the later one is strictly earlier.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const GoalLine& a, const GoalLine& b) { return a.minute < b.minute; });
    return lines;
}

std::string lineupTextOf(const std::vector<std::string>& places, const std::array<int, 3>& lines) {
    std::string out;
    // k runs on through all four lines while i starts again in each, so places must be in line
    // order with none left out. With lines {1, 2, 0} and places {G, D, M} the result is "G - D -
    // M,  - ": the missing midfielder keeps his comma and the empty attack its dash.
    std::size_t k = 0;
    const int cap[4] = {1, lines[0], lines[1], lines[2]};
    for (int l = 0; l < 4; ++l) {
        if (l > 0)
            out += " - ";
        for (int i = 0; i < cap[l]; ++i, ++k)
            out += (i ? ", " : "") + (k < places.size() ? places[k] : std::string());
    }
    return out;
}

namespace {

// One side of the match: league and record say where the club's data lies, code is the number the
// match was called with.
struct Side {
    int league = 0;
    int record = 0;
    std::int32_t code = 0;
};

// Turns a club code into its place in the files. The same number is read through the domestic or
// the European codes, whichever the caller hands in; a code that names no club throws before the
// match has drawn or written anything.
Side split(const Game& game, std::int32_t code, const ClubCodes& codes) {
    const std::optional<ClubRef> c = codes.club(code, kLeagues);
    if (!c)
        throw IoError(game.folder.mainSav(), "neplatný kód klubu " + std::to_string(code));
    return {c->league, c->record, code};
}

// Byte counters and form never wrap: a form at 0 stays 0 after a defeat.
void bump(std::uint8_t& v, int delta) {
    // The sum is made as an int and clamped before it is narrowed, so 255 + 1 stays 255 and 0 - 1
    // stays 0.
    v = static_cast<std::uint8_t>(std::clamp(v + delta, 0, 255));
}

// What the other side's attackers have taken off their chances. Only selected players count, the
// goalkeeper twice, forwards not at all. With fitness and technique 50 for everyone, a goalkeeper,
// four defenders and four midfielders give (200 + 400 + 200) / 80 = 10.
long double defensiveStrength(const std::vector<TPlayer>& squad) {
    long double sum = 0;
    for (const TPlayer& p : squad) {
        if (!p.selected)
            continue;
        switch (lineOf(p)) {
        case Line::Goalkeeper:
            sum += 2 * (p.fitness + p.technique);
            break;
        case Line::Defender:
            sum += p.fitness + p.technique;
            break;
        case Line::Midfielder:
            sum += p.fitness;
            break;
        default:
            break;
        }
    }
    return sum / 80.0L;
}

// Returns the counter itself, so a bump changes the player it was given. That player is usually a
// copy, and the change lasts only once the copy is written back.
std::uint8_t& appearances(TPlayer& p, Competition kind) {
    return isLeague(kind)             ? p.leagueMatches
           : kind == Competition::Cup ? p.cupMatches
                                      : p.euroMatches;
}

// The counter has two meanings: for a goalkeeper aftermath() adds the goals he let in, for the
// others scorers() adds the goals they scored.
std::uint8_t& goalCounter(TPlayer& p, Competition kind) {
    return isLeague(kind) ? p.leagueGoals : kind == Competition::Cup ? p.cupGoals : p.euroGoals;
}

// The crowd's base of the competition: its share of the places is
// (base - 2 × price) / 100 × 0.7.
int crowdBase(Competition kind) {
    switch (kind) {
    case Competition::FirstLeague:
        return 240;
    case Competition::SecondLeague:
        return 200;
    case Competition::Cup:
        return 220;
    case Competition::ChampionsLeague:
    case Competition::UefaCup:
        break;
    }
    return 600;
}

// The points that a European match of the manager's club adds to his tally.
int europeanPoints(Competition kind) {
    return kind == Competition::ChampionsLeague ? 3 : kind == Competition::UefaCup ? 1 : 0;
}

// The places of a line-up line by line, as the match screen shows them: every
// line has as many places as the formation gives it, a place that nobody
// fills stays empty.
std::vector<std::string> lineupPlaces(const std::vector<TPlayer>& squad, const Formation& f) {
    // Indexed by the Line value itself, so goalkeeper to forward must stay 0 to 3 in that order.
    // Line::None has no place here and is skipped before the indexing.
    std::vector<std::string> lines[4];
    const int cap[4] = {1, f.defenders, f.midfielders, f.forwards};
    for (const TPlayer& p : squad) {
        const Line l = lineOf(p);
        if (!p.selected || l == Line::None)
            continue;
        auto& v = lines[static_cast<int>(l)];
        // Players beyond the formation's number for the line are left out of the text. The surname
        // is cut while it still has one byte per character; cutting after the conversion could
        // split a letter in two.
        if (static_cast<int>(v.size()) < cap[static_cast<int>(l)])
            v.push_back(cp1250ToUtf8(p.surname.str().substr(0, 15)));
    }
    std::vector<std::string> out;
    for (int l = 0; l < 4; ++l) {
        // Pads a short line with empty names, so that a reader who counts places by the formation
        // finds the next line where he expects it.
        lines[l].resize(static_cast<std::size_t>(cap[l]));
        out.insert(out.end(), lines[l].begin(), lines[l].end());
    }
    return out;
}

std::string cutChars(const std::string& utf8, std::size_t n) {
    // Cuts a UTF-8 text to n characters.
    std::size_t chars = 0, i = 0;
    while (i < utf8.size() && chars < n) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The first byte of a character tells its length. "Trenér" cut to 5 characters takes 4
        // single bytes and the two of "é", 6 bytes in all. The min below covers a text that ends
        // inside a character.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    return utf8.substr(0, std::min(i, utf8.size()));
}

// The club records and squads of the two sides as a match reads them, again
// and again: each is read from the files once and then held. Every write
// goes to the files at once and to what is held. What is held counts only
// while the files have seen no other change since (the store counts them):
// the manager's line-up, or anything else that writes between, drops it.
// Held by club, so a club meeting itself would still read its own writes.
class HeldSides {
public:
    explicit HeldSides(Store& files) : files_(files), seen_(files.changes()) {}

    // The reference points into the cache. A write of this club changes what it shows, and a
    // change from outside makes the next call of this class drop it, so callers take a copy when
    // they need the record for longer.
    const TClub& club(const Side& s) {
        Held& h = held(s);
        if (!h.club)
            h.club = readClub(files_, s.league, s.record);
        return *h.club;
    }
    // The club's first `count` players.
    const std::vector<TPlayer>& squad(const Side& s, int count) {
        Held& h = held(s);
        // A squad held with another count is read again, since a shorter or longer list would not
        // match the club's present playerCount.
        if (!h.squad || h.squad->size() != static_cast<std::size_t>(count))
            h.squad = readSquad(files_, s.league, s.record, count);
        return *h.squad;
    }
    void writeClub(const Side& s, const TClub& club) {
        // held() must come before the write: it drops whatever is out of date. Called after it, it
        // would take this write for a foreign change and throw everything away. Taking the new
        // count after the write marks the change as our own, and the other club's data stays held.
        Held& h = held(s);
        dravelin::writeClub(files_, s.league, s.record, club);
        seen_ = files_.changes();
        h.club = club;
    }
    void writeSquad(const Side& s, const std::vector<TPlayer>& squad) {
        Held& h = held(s);
        dravelin::writeSquad(files_, s.league, s.record, squad);
        seen_ = files_.changes();
        h.squad = squad;
    }
    // Overwrites squad slot i (1..40).
    void writePlayer(const Side& s, int i, const TPlayer& p) {
        Held& h = held(s);
        dravelin::writePlayer(files_, s.league, s.record, i, p);
        seen_ = files_.changes();
        // Only a squad already held is patched, and only if the slot lies within it; otherwise the
        // file alone has the change and the next squad() reads it. Slot i counts from 1, the
        // vector from 0.
        if (h.squad && static_cast<std::size_t>(i) <= h.squad->size())
            (*h.squad)[static_cast<std::size_t>(i - 1)] = p;
    }

private:
    struct Held {
        int league = 0, record = 0;
        std::optional<TClub> club;
        std::optional<std::vector<TPlayer>> squad;
    };
    // The one gate to the cache, and each access passes it. A differing count empties both sides,
    // not just the one asked for, because the store does not say here which club was changed.
    Held& held(const Side& s) {
        if (files_.changes() != seen_) {
            held_.clear();
            seen_ = files_.changes();
        }
        for (Held& h : held_)
            if (h.league == s.league && h.record == s.record)
                return h;
        held_.push_back(Held{s.league, s.record, std::nullopt, std::nullopt});
        return held_.back();
    }

    Store& files_;
    std::uint64_t seen_; // the store's changes when what is held was last current
    // A deque, because adding the second side at its end leaves references to the first one valid;
    // a vector could move it.
    std::deque<Held> held_;
};

class Match {
public:
    // The members are initialised in the order they are declared, and each builds on earlier ones:
    // kind_, european_, then d_ and codes_, and only then the sides that are decoded with codes_.
    // Keep that order when adding members.
    Match(Game& game, Competition kind, std::int32_t home, std::int32_t away)
        : g_(game), kind_(kind), european_(isEuropean(kind)), d_(european_ ? kEuropean : kDomestic),
          codes_(european_ ? kEuropeanCodes : kDomesticCodes), home_(split(game, home, codes_)),
          away_(split(game, away, codes_)), sides_(game.files()) {}

    MatchOutcome play(std::uint8_t& homeGoals, std::uint8_t& awayGoals);

private:
    Game& g_;
    Competition kind_;
    bool european_;
    int d_;
    ClubCodes codes_;
    Side home_, away_;
    HeldSides sides_;
    std::string managerName_;
    bool managerPlays_ = false;
    MatchReport report_;
    // The cards and injuries of the manager's players, held back until the
    // match screen has revealed the match, then told in their order.
    std::vector<std::string> held_;

    // Works only after play() has set managerName_. The name decides on the line-up editor, the
    // report and the European points; the code, below, decides on the money book and the told
    // cards and injuries.
    bool isManagerByName(const TClub& c) const { return c.name.sameText(managerName_); }
    // The manager's code is built with the codes of this competition, so it can be compared with a
    // side's code in domestic and European matches alike.
    bool isManagerByCode(const Side& s) const {
        return s.code == codes_.code(g_.state.league, g_.state.clubIndex);
    }
    // The manager's club books its account's movements; the others keep no book.
    MoneyBook bookOf(const Side& s) const {
        return isManagerByCode(s) ? MoneyBook{&g_.files(), g_.state.day} : MoneyBook{};
    }
    void prepare(const Side& s);
    int attack(const Side& s, long double opponentStrength, long double constant);
    void aftermath(const Side& s, int scored, int conceded);
    std::vector<GoalLine> scorers(const Side& s, int goals);
};

// Readies one side: the players' statuses move on by one match first, because the automatic
// line-up then chooses from the squad as that leaves it.
void Match::prepare(const Side& s) {
    const TClub club = sides_.club(s);
    std::vector<TPlayer> squad = sides_.squad(s, club.playerCount);
    for (TPlayer& p : squad)
        p.status = advanceStatus(p.status, european_);
    // The automatic line-up (srovnej) on the squad as it now stands.
    sortAndSelect(squad, clubFormation(club), d_);
    // Written before the editor opens, because the editor gets the game and not this squad; it
    // would otherwise start from the old line-up. Whatever it writes changes the store's count, so
    // the next read through sides_ brings the manager's choice.
    sides_.writeSquad(s, squad);
    if (isManagerByName(club)) {
        editManagerLineup(g_, d_);
        g_.lastMatchDay = g_.state.day;
        ++g_.managerMatches;
    }
}

// Gives each selected forward and midfielder one roll, hence at most one goal each. Defenders only
// get their appearance counted here; the goalkeeper's is counted in aftermath(). It must run once
// per side and match, or appearances count twice.
int Match::attack(const Side& s, long double opponentStrength, long double constant) {
    std::vector<TPlayer> squad = sides_.squad(s, sides_.club(s).playerCount);
    int goals = 0;
    for (TPlayer& p : squad) {
        if (!p.selected)
            continue;
        const Line l = lineOf(p);
        if (l == Line::Defender || l == Line::Midfielder || l == Line::Forward)
            bump(appearances(p, kind_), 1);
        long double value = 0;
        // A forward with fitness 60 and technique 50 at home against a strength of 10 has 38.5 +
        // 6.2 - 10 = 34.7, so the rolls 1 to 34 score. A value of 1 or less never scores, one
        // above 100 does so for certain.
        if (l == Line::Forward)
            value = (p.fitness + p.technique) * 0.35L + constant - opponentStrength;
        else if (l == Line::Midfielder)
            value = p.technique * 0.35L + constant - opponentStrength;
        else
            continue;
        const int r = g_.rnd.Random(100) + 1;
        if (value > r)
            ++goals;
    }
    sides_.writeSquad(s, squad);
    return goals;
}

// Settles form, the goalkeeper's counters, cards and injuries after the result is known. The form
// of defenders and goalkeeper follows the goals conceded, that of forwards the goals scored;
// midfielders keep theirs.
void Match::aftermath(const Side& s, int scored, int conceded) {
    std::vector<TPlayer> squad = sides_.squad(s, sides_.club(s).playerCount);
    const bool manager = isManagerByCode(s);
    for (std::size_t i = 0; i < squad.size(); ++i) {
        TPlayer& p = squad[i];
        if (p.selected) {
            const Line l = lineOf(p);
            // A clean sheet gives +1, one to three goals conceded change nothing, four or more
            // cost 1.
            const int defenceForm = conceded == 0 ? 1 : conceded > 3 ? -1 : 0;
            if (l == Line::Defender)
                bump(p.form, defenceForm);
            else if (l == Line::Forward)
                bump(p.form, scored == 0 ? -1 : scored > 3 ? 1 : 0);
            else if (l == Line::Goalkeeper) {
                bump(appearances(p, kind_), 1);
                bump(goalCounter(p, kind_), conceded);
                bump(p.form, defenceForm);
            }
        }
        // Drawn for every player in the squad, before the unselected are skipped, so the number of
        // these draws does not depend on the line-up. The ranges tested below do not overlap: a
        // player meets one incident at most. A yellow card takes 1001 to 2299, 1299 of 30000
        // values or about 4.3 %.
        const int r = g_.rnd.Random(30000);
        if (!p.selected)
            continue;
        std::string text;
        int what = kToldNone, misses = 0;
        if (r == 21240) {
            // No text is set here, so nothing is told to the manager about this.
            p.status = kRetiring;
        } else if (r > 1000 && r < 2300) {
            if (!european_) {
                bump(p.domesticYellows, 1);
                // The counter is not reset by the ban, so the 4th, the 8th and the 12th card each
                // bring one.
                if (p.domesticYellows % 4 == 0) {
                    p.status = kFourthYellowBan.first;
                    what = kToldFourthYellow;
                    text = " dostal 4.žlutou kartu a v příštím ligovém zápase nebo v poháru ČMFS "
                           "nemůže hrát!";
                } else {
                    what = kToldYellow;
                    text = " dostal žlutou kartu!";
                }
            } else {
                bump(p.euroYellows, 1);
                if (p.euroYellows % 3 == 0) {
                    p.status = kThirdEuroYellowBan.first;
                    what = kToldThirdEuroYellow;
                    text = " dostal 3.žlutou kartu a v příštím pohárovém zápase nemůže hrát!";
                } else {
                    what = kToldYellow;
                    text = " dostal žlutou kartu!";
                }
            }
        } else if (r > 4000 && r < 4150) {
            if (european_) {
                bump(p.euroReds, 1);
                p.status = kEuroRedCardBan.first;
                what = kToldEuroRed;
                text = " dostal červenou kartu a v příštích 2 pohárových zápasech nemůže hrát!";
            } else {
                bump(p.domesticReds, 1);
                p.status = kRedCardBan.first;
                what = kToldRed;
                text = " dostal červenou kartu a v příštích 2 ligových zápasech a v poháru ČMFS "
                       "nemůže hrát!";
            }
        } else if (r > 10000 && r < 10200) {
            const int n = g_.rnd.Random(5) + 1;
            p.status = injuryStatus(n);
            // Only an injury takes the player out of the line-up; one with a card stays selected.
            // scorers() runs later and so cannot credit a goal to an injured player.
            p.selected = 0;
            what = kToldInjury;
            misses = n;
            text = " se zranil a nebude moci hrát v přístích " + std::to_string(n) + " zápasech!";
        }
        if (manager && !text.empty()) {
            const std::string name = cp1250ToUtf8(p.firstName.str() + " " + p.surname.str());
            held_.push_back(name + text);
            report_.told.push_back({name, what, misses});
        }
    }
    sides_.writeSquad(s, squad);
}

// Draws a scorer and a minute for each goal. The names are put in the report beside the lines, one
// per goal and empty if there is no scorer, so both lists keep the same length and order.
std::vector<GoalLine> Match::scorers(const Side& s, int goals) {
    std::vector<GoalLine> out;
    for (int k = 0; k < goals; ++k) {
        const std::vector<TPlayer>& squad = sides_.squad(s, sides_.club(s).playerCount);
        std::vector<int> weight(squad.size(), 0);
        int total = 0;
        for (std::size_t i = 0; i < squad.size(); ++i) {
            const TPlayer& p = squad[i];
            if (!p.selected)
                continue;
            switch (lineOf(p)) {
            case Line::Defender:
                weight[i] = p.fitness;
                break;
            case Line::Midfielder:
                weight[i] = p.fitness + p.technique;
                break;
            case Line::Forward:
                weight[i] = 2 * (p.fitness + p.technique);
                break;
            default:
                break;
            }
            total += weight[i];
        }
        int j = g_.rnd.Random(total);
        int scorer = -1;
        // Walks through the squad taking off each weight until the draw falls below 0. With
        // weights 0, 100, 110, 220 and a draw of 150 it goes 150, 50, -60, so the third player
        // scores. A weight of 0 can never be the one that crosses, and if all are 0 scorer stays
        // -1.
        for (std::size_t i = 0; i < squad.size() && j >= 0; ++i) {
            j -= weight[i];
            if (j < 0)
                scorer = static_cast<int>(i);
        }
        const int minute = g_.rnd.Random(89) + 1;
        GoalLine line{minute, std::to_string(minute) + ". "};
        std::string scorerName;
        if (scorer >= 0) {
            // A copy, because writePlayer() overwrites the very element that squad refers to.
            // Writing at once lets a second goal by the same man count on from the first.
            TPlayer p = squad[static_cast<std::size_t>(scorer)];
            bump(goalCounter(p, kind_), 1);
            sides_.writePlayer(s, scorer + 1, p);
            scorerName = cp1250ToUtf8(p.firstName.str() + (p.firstName.empty() ? "" : " ") +
                                      p.surname.str());
            line.text += scorerName;
        }
        out.push_back(std::move(line));
        (&s == &home_ ? report_.homeScorerNames : report_.awayScorerNames)
            .push_back(std::move(scorerName));
    }
    return out;
}

MatchOutcome Match::play(std::uint8_t& homeGoals, std::uint8_t& awayGoals) {
    homeGoals = 0;
    awayGoals = 0;
    MatchOutcome outcome;
    // Must precede prepare(), which uses the name to decide whether to open the line-up editor.
    managerName_ = g_.managerClub().name.str();

    prepare(home_);
    TClub awayClub = sides_.club(away_);
    TClub homeClub = sides_.club(home_);
    managerPlays_ = isManagerByName(homeClub) || isManagerByName(awayClub);
    if (managerPlays_) {
        report_.homeCoach = cutChars("Trenér: " + cp1250ToUtf8(homeClub.managerName.str()), 36);
        report_.awayCoach = cutChars("Trenér: " + cp1250ToUtf8(awayClub.managerName.str()), 36);
    }
    prepare(away_);
    // Taken after both line-ups are settled and before aftermath() can deselect anyone, as is
    // homeStrength further down, so injuries in this match do not help the opponent's attack.
    const long double awayStrength =
        defensiveStrength(sides_.squad(away_, sides_.club(away_).playerCount));

    // Crowd and gate.
    homeClub = sides_.club(home_);
    const int price = european_ ? homeClub.euroTicketPrice : homeClub.ticketPrice;
    const int K = crowdBase(kind_);
    const int seats = homeClub.seats, capacity = homeClub.capacity;
    const int a = g_.rnd.Random(seats / 2);
    const int b = g_.rnd.Random((capacity - seats) / 2);
    const long long w = static_cast<long long>(a) + seats / 3 + b;
    // First league, price 50: (240 - 100) / 100 × 0.7 = 0.98. With 3000 seats, capacity 10000, a =
    // 701 and b = 1500, w is 3201 and the crowd 3136 + 1000 = 4136.
    const long double share = static_cast<long double>(K - 2 * price) / 100.0L * 0.7L;
    long long attendance = static_cast<long long>(w * share) + capacity / 10;
    if (attendance > capacity)
        attendance = capacity;
    // A price above half the base makes the share negative, and the sum can fall below 0; at least
    // a fiftieth of the capacity comes all the same.
    if (attendance < capacity / 50)
        attendance = capacity / 50;
    outcome.attendance = static_cast<int>(attendance);
    homeClub.setAttendanceOn(g_.state.day, static_cast<std::int32_t>(attendance));
    // The gate: a league or a European home match; the cup's goes to nobody.
    const MoneyBook homeBook = bookOf(home_);
    if (isLeague(kind_))
        bookGate(homeClub, attendance, homeClub.ticketPrice, homeBook);
    else if (european_)
        bookGate(homeClub, attendance, homeClub.euroTicketPrice, homeBook);
    if (isManagerByName(homeClub))
        g_.state.euroPoints += europeanPoints(kind_);
    // Wages of the whole roster and the stadium's upkeep, home side only.
    bookWages(homeClub, sides_.squad(home_, homeClub.playerCount), homeBook);
    bookUpkeep(homeClub, homeBook);
    sides_.writeClub(home_, homeClub);

    // The home side's constant is 0.4 higher than the away side's: the same player against the
    // same strength has that much more value at home.
    int hg = attack(home_, awayStrength, 6.2L);
    const TClub homeNow = sides_.club(home_);
    const long double homeStrength = defensiveStrength(sides_.squad(home_, homeNow.playerCount));

    awayClub = sides_.club(away_);
    if (isManagerByName(awayClub))
        g_.state.euroPoints += europeanPoints(kind_);
    bookWages(awayClub, sides_.squad(away_, awayClub.playerCount), bookOf(away_));
    sides_.writeClub(away_, awayClub);

    int ag = attack(away_, homeStrength, 5.8L);
    // Capped before anything else uses the goals, so form, goalkeepers' counters, scorers, report
    // and result all agree on the same score.
    hg = std::min(hg, 9);
    ag = std::min(ag, 9);

    if (managerPlays_) {
        // The line-ups as they started, before injuries take players off.
        const Formation& hf = clubFormation(homeNow);
        report_.homePlaces = lineupPlaces(sides_.squad(home_, homeNow.playerCount), hf);
        report_.homeLines = {hf.defenders, hf.midfielders, hf.forwards};
        report_.homeLineup = lineupTextOf(report_.homePlaces, report_.homeLines);
        const TClub awayLine = sides_.club(away_);
        const Formation& af = clubFormation(awayLine);
        report_.awayPlaces = lineupPlaces(sides_.squad(away_, awayLine.playerCount), af);
        report_.awayLines = {af.defenders, af.midfielders, af.forwards};
        report_.awayLineup = lineupTextOf(report_.awayPlaces, report_.awayLines);
    }

    // Injuries come before the scorers, and the home side before the away side in both; the order
    // fixes who can still score and which draws each side gets.
    aftermath(home_, hg, ag);
    aftermath(away_, ag, hg);
    report_.homeScorers = scorers(home_, hg);
    report_.awayScorers = scorers(away_, ag);
    homeGoals = static_cast<std::uint8_t>(hg);
    awayGoals = static_cast<std::uint8_t>(ag);

    outcome.managerPlayed = managerPlays_;
    if (managerPlays_) {
        const TClub h = sides_.club(home_);
        const TClub a2 = sides_.club(away_);
        report_.title = kindTitle(kind_);
        report_.stadium = cutChars("Stadion " + cp1250ToUtf8(h.stadiumName.str()), 23);
        report_.crowd = "( " + std::to_string(attendance) + " diváků )";
        report_.homeName = cp1250ToUtf8(h.name.str());
        report_.awayName = cp1250ToUtf8(a2.name.str());
        report_.homeCrest = g_.program.crestPicture(h.crest);
        report_.awayCrest = g_.program.crestPicture(a2.crest);
        report_.homeGoals = hg;
        report_.awayGoals = ag;
        report_.year = g_.state.year;
        report_.day = g_.state.day;
        report_.homeCode = home_.code;
        report_.awayCode = away_.code;
        g_.ui.showMatch(report_);
    }
    for (const std::string& text : held_)
        g_.ui.message(text);
    // The observer is told of every match, but gets a report only when the manager's club played.
    // The pointer leads into this Match, which ends with hra(), so whoever wants to keep the
    // report must copy it.
    if (g_.observer)
        g_.observer->matchPlayed(g_, {static_cast<int>(kind_), home_.code, away_.code, hg, ag,
                                      static_cast<int>(attendance),
                                      managerPlays_ ? &report_ : nullptr});
    return outcome;
}

} // namespace

MatchOutcome hra(Game& game, Competition kind, std::int32_t home, std::int32_t away,
                 std::uint8_t& homeGoals, std::uint8_t& awayGoals) {
    Match m(game, kind, home, away);
    return m.play(homeGoals, awayGoals);
}

} // namespace dravelin
