/*
 * Plays a final as a single match under a set of rules that names the tie, the kind of club code,
 * and the stage and history fields to use. The match is played first, then a level score is
 * decided by lot, the two club records are changed and written, and the manager's history and the
 * board follow. Prize and messages come last and only for rules with cup extras.
 */
#include "competitions/finals.h"

#include "core/money.h"
#include "match/hra.h"
#include "records/chronicle.h"
#include "records/cp1250.h"

namespace dravelin {

bool drawDecides(const TCupTie& tie) {
    return tie.homeGoals == tie.awayGoals;
}

// An unlevel score is returned as it stands. Otherwise 0 to 4 choose the home club and 5 to 9 the
// away club, and the goal is added to the tie itself: 1:1 becomes 2:1 or 1:2.
bool decideSingleMatch(TCupTie& tie, RandomSource& rnd) {
    if (!drawDecides(tie))
        return tie.homeGoals > tie.awayGoals;
    if (rnd.Random(10) < 5) {
        ++tie.homeGoals;
        return true;
    }
    ++tie.awayGoals;
    return false;
}

std::uint8_t lotsDecision(bool homeWon) {
    return static_cast<std::uint8_t>(kTieLots | (homeWon ? kTieHomeThrough : kTieAwayThrough));
}

// Built once on the first call and shared afterwards. The tie comes back as a reference into the
// game state, so the goals of the final are stored there. The prize also stands written out in the
// message, so the two must change together.
const FinalRules& cupFinalRules() {
    static const FinalRules rules = [] {
        FinalRules r;
        r.caption = "Finále poháru ČMFS";
        r.tie = [](TGameState& s) -> TCupTie& { return s.cupTies[0]; };
        r.kind = Competition::Cup;
        r.codes = kDomesticCodes;
        r.stage = &TClub::cupStage;
        r.loserValue = 99;
        r.winnerValue = 8;
        r.history = &THistoryEntry::cupResult;
        r.cup = FinalCupExtras{5'000'000, "Za vitězství v poháru ČMFS získáváš 5,000,000 Kč!",
                               "Byl jsi vyřazen až ve finále poháru ČMFS!", kCupWinnersEuroStage};
        return r;
    }();
    return rules;
}

namespace {

// The code of the two clubs of the Champions League final until it is played.
constexpr std::uint8_t kChampionsFinalStage = 18;
// The domestic cup's clubs: the first, the second and the lower leagues.
constexpr int kCupLeagueCount = 3;

ClubRef clubOf(const Game& game, std::int32_t code, const ClubCodes& codes) {
    const std::optional<ClubRef> c = codes.club(code, kLeagues);
    if (!c)
        throw IoError(game.folder.mainSav(), "neplatný kód klubu " + std::to_string(code));
    return *c;
}

} // namespace

void playFinal(Game& game, ResultsBoard& board, const FinalRules& rules) {
    board.setTitle(rules.caption);
    // Noted before the match alters any stage; it later separates the message for a lost final
    // from no message at all.
    bool managerWasIn = false;
    if (rules.cup)
        managerWasIn = game.managerClub().*rules.stage != 0;

    TCupTie& tie = rules.tie(game.state);
    const ClubRef h = clubOf(game, tie.home, rules.codes);
    const ClubRef a = clubOf(game, tie.away, rules.codes);
    hra(game, rules.kind, tie.home, tie.away, tie.homeGoals, tie.awayGoals);

    // Read after hra, so that writing these copies back keeps whatever the match may have stored
    // in the records.
    TClub home = readClub(game.files(), h.league, h.record);
    TClub away = readClub(game.files(), a.league, a.record);
    // Must be taken before decideSingleMatch, whose extra goal ends the level score.
    const bool level = tie.homeGoals == tie.awayGoals;
    const bool byDraw = level;
    const bool homeWon = decideSingleMatch(tie, game.rnd);
    if (level)
        game.tellTie(tie.home, tie.away, lotsDecision(homeWon));
    // The winner's stage is left alone. Setting the loser's first matters for the cup: the loop
    // below finds the winner as the club still holding winnerValue.
    TClub& loser = homeWon ? away : home;
    loser.*rules.stage = rules.loserValue;
    if (rules.cup)
        for (TClub* c : {&home, &away})
            // A winner still to play the Champions League final keeps that
            // final's code; the final gives it the cup's place afterwards.
            if (c->*rules.stage == rules.winnerValue && c->euroStage != kChampionsFinalStage)
                c->euroStage = rules.cup->winnerEuroStage;
    // Gives a finalist from leagues 1 to 3 that holds the cup winner's stage its European place,
    // whichever way this final went.
    if (rules.afterCupFinal)
        for (const auto& [c, ref] : {std::pair{&home, h}, std::pair{&away, a}})
            if (ref.league <= kCupLeagueCount && c->cupStage == kCupWinnersStage)
                c->euroStage = kCupWinnersEuroStage;
    writeClub(game.files(), h.league, h.record, home);
    writeClub(game.files(), a.league, a.record, away);

    const TClub manager = game.managerClub();
    for (const auto& [club, won] : {std::pair{&home, homeWon}, std::pair{&away, !homeWon}}) {
        if (!club->name.sameText(manager.name.str()))
            continue;
        THistoryEntry entry = readLastHistory(game.files());
        (entry.*rules.history).set(cp(won ? "vítěz" : "finále"));
        rewriteLastHistory(game.files(), entry);
    }

    // The row shows the score with any deciding goal included, and byDraw tells the board that
    // lots were needed.
    board.show(game.ui, {BoardPairing{home, away, tie.homeGoals, tie.awayGoals, true, 0, byDraw}},
               manager.shortName.str());

    if (!rules.cup)
        return;
    // Read again after the finalists were written, so the stage tested is the one this final left,
    // and the write at the end does not undo it.
    TClub club = game.managerClub();
    if (club.*rules.stage == rules.winnerValue) {
        // The prize goes into this copy's money, which the player is then shown and which the
        // final write stores.
        moveMoney(managerBook(game), MoneyKind::CupPrize, club.money, rules.cup->prize);
        game.ui.message(rules.cup->wonMessage);
        game.ui.showMoney(zobrazKc(club.money));
    } else if (managerWasIn) {
        game.ui.message(rules.cup->lostMessage);
    }
    writeClub(game.files(), game.state.league, game.state.clubIndex, club);
}

} // namespace dravelin
