/*
 * Works out what the main screen shows for the current day and where it goes. popisek takes the
 * day's calendar entry, scans the pairings of that competition for the manager's club and fills a
 * NextEvent with the caption, the home or away text and two pictures. Without such a match the
 * left picture becomes a logo. layoutCaption is separate arithmetic that turns measured widths
 * into pixel positions, with the design's distances multiplied by the scale.
 */
#include "calendar/caption.h"

#include "calendar/calendar.h"
#include "records/clubcode.h"
#include "records/cp1250.h"

#include <cmath>

namespace dravelin {

int roundEven(double x) {
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(x));
}

CaptionLayout layoutCaption(const CaptionLayoutInput& in) {
    CaptionLayout out{};
    const int gap = roundEven(15 * in.scale);
    // Centres picture, gap and caption as one block on the "vs." label. With gap 15, caption 200,
    // picture 50 and a label 20 wide at 390, the block starts at 390 - 245 / 2 = 268 and the
    // caption at 333.
    out.pictureLeft = in.vsLeft - (gap + in.captionWidth + in.pictureWidth - in.vsWidth) / 2;
    out.captionLeft = out.pictureLeft + in.pictureWidth + gap;
    out.homeAwayLeft = in.vsLeft + in.vsWidth / 2 - in.homeAwayWidth / 2;
    const int crestGap = roundEven(26 * in.scale);
    out.leftCrestLeft = in.vsLeft - crestGap - in.crestWidth;
    out.rightCrestLeft = in.vsLeft + in.vsWidth + crestGap;
    out.logoLeft = in.designLeft + roundEven(548 * in.scale) - in.crestWidth / 2;
    return out;
}

NextEvent popisek(const Game& game, const TClub& managerClub) {
    NextEvent ev;
    const ProgramFolder& program = game.program;
    const TGameState& st = game.state;
    ev.left = program.crestPicture(0);
    ev.right = program.crestPicture(0);
    std::string logo = "0";
    const CalendarDay* day = calendarDay(st.day);
    if (day == nullptr)
        return ev; // beyond the season: the caption stays, the neutral picture shows
    ev.caption = dayCaption(st.day, st.leagueRound);

    // The opponent of a pairing in which the manager's code appears.
    const auto meet = [&](std::int32_t home, std::int32_t away, const ClubCodes& codes) {
        // The manager's code is built with the same scheme as the codes of the pairing, otherwise
        // the two could not be compared. Only his opponent's code is decoded, so a bad code in
        // another pairing is not noticed here.
        const std::int32_t mine = codes.code(st.league, st.clubIndex);
        const auto opponent = [&](std::int32_t code) {
            const std::optional<ClubRef> c = codes.club(code, kLeagues);
            if (!c)
                throw IoError(game.folder.mainSav(), "neplatný kód klubu " + std::to_string(code));
            return readClub(game.files(), c->league, c->record);
        };
        if (home == mine) {
            const TClub opp = opponent(away);
            ev.homeAway = "Doma " + cp1250ToUtf8(opp.opponentCaption.str());
            ev.right = program.crestPicture(opp.crest);
            ev.managerPlays = true;
        }
        if (away == mine) {
            const TClub opp = opponent(home);
            ev.homeAway = "Venku " + cp1250ToUtf8(opp.opponentCaption.str());
            ev.left = program.crestPicture(opp.crest);
            ev.managerHome = false;
            ev.managerPlays = true;
        }
    };
    switch (day->kind) {
    case DayKind::ChampionsFirstLeg:
    case DayKind::ChampionsSecondLeg: {
        logo = "lm";
        const bool first = day->kind == DayKind::ChampionsFirstLeg;
        for (int i = 0; i < day->pairings; ++i) {
            const TTwoLegTie& t = st.clTies[static_cast<std::size_t>(i)];
            const TCupTie& leg = first ? t.first : t.second;
            meet(leg.home, leg.away, kEuropeanCodes);
        }
        break;
    }
    case DayKind::Cup:
        logo = "cmfs";
        for (int i = 0; i < day->pairings; ++i) {
            const TCupTie& t = st.cupTies[static_cast<std::size_t>(i)];
            meet(t.home, t.away, kDomesticCodes);
        }
        break;
    case DayKind::UefaFirstLeg:
    case DayKind::UefaSecondLeg: {
        logo = "uefa";
        const bool first = day->kind == DayKind::UefaFirstLeg;
        for (int i = 0; i < day->pairings; ++i) {
            const TTwoLegTie& t = st.uefaTies[static_cast<std::size_t>(i)];
            const TCupTie& leg = first ? t.first : t.second;
            meet(leg.home, leg.away, kEuropeanCodes);
        }
        break;
    }
    case DayKind::Group:
        logo = "lm";
        // The matchday counts from 1 and the stored matches from 0: day 40 is matchday 2 of four
        // groups and reads index 1 of each.
        for (int g = 0; g < day->groups; ++g)
            for (const TCupTie& m : st.clGroups[static_cast<std::size_t>(g)]
                                               [static_cast<std::size_t>(day->matchday - 1)])
                meet(m.home, m.away, kEuropeanCodes);
        break;
    case DayKind::League: {
        // The round is checked because round - 1 indexes the fixture list; outside the range no
        // match is looked for.
        if (st.leagueRound >= 1 && st.leagueRound <= kLeagueRounds) {
            const FixtureList list = readFixtures(game.files(), st.league);
            for (const TFixtureMatch& m :
                 list[static_cast<std::size_t>(st.leagueRound - 1)].matches)
                meet(kDomesticCodes.code(st.league, m.home), kDomesticCodes.code(st.league, m.away),
                     kDomesticCodes);
        }
        break;
    }
    case DayKind::Break:
    case DayKind::SeasonEnd:
        break;
    }
    // meet has filled only the opponent's side, so the manager's own crest goes on the other one.
    if (ev.managerPlays) {
        (ev.managerHome ? ev.left : ev.right) = program.crestPicture(managerClub.crest);
    } else {
        ev.left = program.clubsDir() / (logo + ".gif");
        ev.right.clear();
    }
    return ev;
}

} // namespace dravelin
