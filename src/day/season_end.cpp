#include "day/season_end.h"

#include "calendar/tables.h"
#include "core/money.h"
#include "day/career.h"
#include "day/chronicle.h"
#include "day/new_season.h"
#include "players/lifecycle.h"
#include "players/positions.h"
#include "records/cp1250.h"
#include "records/slottransaction.h"
#include "transfers/scout.h"

#include <algorithm>
#include <optional>

namespace dravelin {

void recordTopScorer(THistoryEntry& entry, std::span<const TPlayer> squad) {
    for (const TPlayer& p : squad) {
        const int s = p.leagueGoals + p.cupGoals + p.euroGoals;
        if (s > entry.topScorerGoals && lineOf(p) != Line::Goalkeeper) {
            entry.topScorer.set(p.firstName.str() + " " + p.surname.str());
            entry.topScorerGoals = static_cast<std::uint8_t>(std::min(s, 255));
        }
    }
}

void europeanPlaces(Leagues& leagues, const std::vector<int>& order1) {
    League& l1 = leagues[0];
    if (order1.size() < 4)
        throw IoError(fs::path("1liga.sav"), "první liga má méně než 4 kluby");
    const auto place = [&](int k) -> TClub& {
        return l1.club(order1[static_cast<std::size_t>(k - 1)]);
    };
    // w: 1 when the cup winner is 1st or 2nd and the losing finalist below the
    // top two (the finalist takes the cup's place), 5 while the finalist leads,
    // 3 when both finalists are the top two, 2 when 3rd place takes the cup's
    // place and 4th the qualifying round.
    int w = 0;
    TClub& first = place(1);
    if (first.cupStage == 8)
        w = 1;
    if (first.cupStage == 99)
        w = 5;
    first.euroStage = 13;
    TClub& second = place(2);
    if (second.cupStage == 99 && w == 1)
        w = 3;
    else if (second.cupStage == 8 && w == 5)
        w = 3;
    else if (second.cupStage == 8)
        w = 1;
    second.euroStage = 12;
    TClub& third = place(3);
    third.euroStage = 1;
    if (third.cupStage == 8 || w == 3) {
        w = 2;
        third.euroStage = 2;
    }
    if (w == 1) {
        for (int n = 1; n <= 3; ++n)
            for (TClub& c : leagues[static_cast<std::size_t>(n - 1)].clubs)
                if (c.cupStage == 99)
                    c.euroStage = 2;
        if (third.cupStage == 99)
            place(4).euroStage = 1;
    }
    if (w == 2)
        place(4).euroStage = 1;
}

namespace {

// A club on its way between two leagues: its record and its players.
struct HeldClub {
    TClub club;
    std::vector<TPlayer> squad;
};

HeldClub hold(const League& lg, int r) {
    const auto squad = lg.squad(r);
    return {lg.club(r), std::vector<TPlayer>(squad.begin(), squad.end())};
}

// The club takes record r and its first playerCount slots; the slots after
// them keep what they held and count as empty.
void put(League& lg, int r, const HeldClub& h) {
    lg.club(r) = h.club;
    std::copy(h.squad.begin(), h.squad.end(), lg.block(r).begin());
}

std::string nameOf(const TClub& c) {
    return cp1250ToUtf8(c.name.str());
}

} // namespace

bool exchangeClubs(Leagues& leagues, const std::vector<int>& order1, TGameState& state,
                   std::int64_t& sponsorBase, UserInterface& ui, RandomSource& rnd) {
    League& l1 = leagues[0];
    League& l2 = leagues[1];
    League& l3 = leagues[2];
    if (l1.size() != 16 || l2.size() != 16 || order1.size() != 16)
        throw IoError(fs::path("1liga.sav"), "první a druhá liga musí mít po 16 klubech");
    if (l3.size() < 2)
        throw IoError(fs::path("3liga.sav"), "nižší soutěže mají méně než 2 kluby");

    // Relegation from the first league: places 15 and 16.
    const int o = order1[14], m = order1[15];
    HeldClub temp1 = hold(l1, o);
    ui.message(nameOf(temp1.club) + " sestupuje do druhé ligy!");
    HeldClub temp2 = hold(l1, m);
    ui.message(nameOf(temp2.club) + " sestupuje do druhé ligy!");
    sponsorBase = state.league == 1 ? 5'000'000 : 100'000;

    const std::vector<int> order2 = finalOrder(l2.clubs);
    const int p1 = order2[0], p2 = order2[1];
    const int o2 = order2[14], m2 = order2[15];

    // The manager's club goes where its club goes.
    const int league = state.league, index = state.clubIndex;
    if (league == 1 && (index == o || index == m)) {
        state.league = 2;
        state.clubIndex = static_cast<std::uint8_t>(index == o ? p1 : p2);
        sponsorBase -= 1'000'000;
    } else if (league == 2 && (index == p1 || index == p2)) {
        state.league = 1;
        state.clubIndex = static_cast<std::uint8_t>(index == p1 ? o : m);
        sponsorBase += 5'000'000;
    } else if (league == 2 && (index == o2 || index == m2)) {
        ui.message(kDismissalText, kDismissalTitle);
        return false;
    }

    // Promotion to the first league into the relegated clubs' records, and
    // the relegated clubs into the promoted clubs' records.
    HeldClub up = hold(l2, p1);
    put(l1, o, up);
    ui.message(nameOf(up.club) + " postupuje do první ligy!");
    up = hold(l2, p2);
    put(l1, m, up);
    ui.message(nameOf(up.club) + " postupuje do první ligy!");
    put(l2, p1, temp1);
    put(l2, p2, temp2);

    // Relegation from the second league, promotion of two random clubs of the
    // lower leagues into their records.
    temp1 = hold(l2, o2);
    ui.message(nameOf(temp1.club) + " sestupuje do nižších soutěží!");
    temp2 = hold(l2, m2);
    ui.message(nameOf(temp2.club) + " sestupuje do nižších soutěží!");
    const int b = rnd.Random(l3.size()) + 1;
    up = hold(l3, b);
    put(l2, o2, up);
    ui.message(nameOf(up.club) + " postupuje do druhé ligy!");
    int e = b;
    while (e == b)
        e = rnd.Random(l3.size()) + 1;
    up = hold(l3, e);
    put(l2, m2, up);
    ui.message(nameOf(up.club) + " postupuje do druhé ligy!");
    put(l3, b, temp1);
    put(l3, e, temp2);
    // The scout's task follows its club to its new league and record.
    const ClubMove moves[] = {{1, o, 2, p1}, {1, m, 2, p2}, {2, p1, 1, o}, {2, p2, 1, m},
                              {2, o2, 3, b}, {2, m2, 3, e}, {3, b, 2, o2}, {3, e, 2, m2}};
    state.scoutClub = scoutClubAfter(state.scoutClub, moves);
    return true;
}

std::int64_t sponsorGift(std::int64_t sponsorBase, int place, RandomSource& rnd) {
    return sponsorBase + 500'000 + 1'000LL * rnd.Random(1000) + 200'000LL * (26 - place);
}

void closeSeasonAccounts(Leagues& leagues, TGameState& state, std::int64_t sponsorBase, int place,
                         UserInterface& ui, RandomSource& rnd, const MoneyBook& book) {
    const std::int64_t gift = sponsorGift(sponsorBase, place, rnd);
    TClub& club = leagues.at(static_cast<std::size_t>(state.league - 1)).club(state.clubIndex);
    ui.message("Od sponzorů získáváš za výkon v poslední sezóně dar " + zobraz(gift) + " Kč");
    moveMoney(book, MoneyKind::SponsorGift, club.money, gift);
    const std::int64_t euro = static_cast<std::int64_t>(state.euroPoints) * 1'000'000;
    if (state.euroPoints > 0)
        ui.message("Za účast v evropských pohárech získáváš od UEFA " + zobraz(euro) + " Kč");
    moveMoney(book, MoneyKind::UefaMoney, club.money, euro);
    state.euroPoints = 0;
    state.leagueRound = 1;
    state.day = -1;
    state.saleListCount = 0;
}

namespace {

// Row (from 1) of the club in a table's overall grid, 0 when it is not there.
int rowOf(const LeagueTables& t, const std::string& club) {
    for (std::size_t r = 0; r < t.clubs[0].size(); ++r)
        if (t.clubs[0][r].club == club)
            return static_cast<int>(r) + 1;
    return 0;
}

} // namespace

bool seasonEnd(Game& game) {
    Store& files = game.files();
    TGameState state = game.state;
    Leagues leagues = readLeagues(files);
    if (leagues[0].size() != 16 || leagues[1].size() != 16)
        throw IoError(clubFile(files.dir(), leagues[0].size() != 16 ? 1 : 2), "liga nemá 16 klubů");
    if (state.league < 1 || state.league > 2 || state.clubIndex < 1 || state.clubIndex > 16)
        throw IoError(game.folder.mainSav(), "neplatný klub manažera");
    std::vector<THistoryEntry> history = readHistory(game.files());
    if (history.empty())
        throw IoError(game.folder.mainHst(), "historie je prázdná");

    updrosters(leagues, game.rnd);
    // The tables read the files, which hold this season's results: the roster
    // update has changed no goal or point.
    const LeagueTables first = tabulka(game, 1, "Konečné statistiky 1.ligy");
    game.ui.showTables(first);

    THistoryEntry& entry = history.back();
    const League& own = leagues[static_cast<std::size_t>(state.league - 1)];
    recordTopScorer(entry, own.squad(state.clubIndex));
    const std::string mine = nameOf(own.club(state.clubIndex));
    int place = 0;
    if (const int row = rowOf(first, mine); row != 0) {
        place = row;
        entry.place = static_cast<std::uint8_t>(row);
    }
    const LeagueTables second = tabulka(game, 2, "Konečné statistiky 2.ligy");
    game.ui.showTables(second);
    if (const int row = rowOf(second, mine); row != 0) {
        place = row + 10;
        entry.place = static_cast<std::uint8_t>(row);
    }

    // The season as it ended, before clubs move and the counters are cleared.
    const TCareerSeason season =
        careerSeason(entry, state.league, own.club(state.clubIndex), readSeasonDeals(game.files()));
    const std::span<const TPlayer> ownSquad = own.squad(state.clubIndex);
    const std::vector<TPlayer> lastSquad(ownSquad.begin(), ownSquad.end());

    // The chronicle's archive of the season, taken as it ended.
    std::optional<SeasonArchive> archive;
    if (game.observer)
        archive = takeSeasonArchive(game, leagues);
    const std::vector<int> order2 = finalOrder(leagues[1].clubs);

    const std::vector<int> order1 = finalOrder(leagues[0].clubs);
    europeanPlaces(leagues, order1);
    std::int64_t sponsorBase = 0;
    // Everything is written at the end as one unit of work: inside a day's
    // unit it joins that one, on its own it lands whole or not at all.
    SlotTransaction unit(files);
    if (!exchangeClubs(leagues, order1, state, sponsorBase, game.ui, game.rnd)) {
        // The game is over; the finished season stays in the history, and
        // ended.sav keeps the slot from playing the season end again.
        writeHistory(files, history);
        recordSeasonEnd(game, season, lastSquad);
        if (archive)
            writeSeasonArchive(game, *archive);
        markCareerEnded(game);
        unit.commit();
        return false;
    }
    if (archive)
        notePromotedToSecond(game, *archive, leagues, order2);
    closeSeasonAccounts(leagues, state, sponsorBase, place, game.ui, game.rnd, managerBook(game));
    newSeason(leagues, state, history, game.rnd);

    for (int n = 1; n <= kLeagues; ++n) {
        const League& lg = leagues[static_cast<std::size_t>(n - 1)];
        writeAllRecords<TClub>(files, clubFileName(n), lg.clubs);
        writeAllRecords<TPlayer>(files, playerFileName(n), lg.players);
    }
    // The clubs on their way between leagues were held in memory: the scratch
    // files end empty.
    for (const char* scratch : {"temp1.sav", "temp1.plr", "temp2.sav", "temp2.plr"})
        files.replace(scratch, {});
    writeHistory(files, history);
    recordSeasonEnd(game, season, lastSquad);
    // The next season's book opens on the account as this one closed.
    closeSeasonBook(
        files, leagues.at(static_cast<std::size_t>(state.league - 1)).club(state.clubIndex).money);
    if (archive)
        writeSeasonArchive(game, *archive);
    saveGameState(files, state);
    unit.commit();
    game.state = state;
    return true;
}

} // namespace dravelin
