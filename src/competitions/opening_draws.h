// The draws that open a season: the foreign clubs' European entries and the
// first rounds of the domestic cup, the UEFA Cup qualifying round and the
// Champions League 1st qualifying round. A new game and every new season use
// the same draws on the club records held in memory.
#pragma once

#include "core/random.h"
#include "records/leagues.h"

namespace dravelin {

// The foreign clubs entered for Europe, drawn from leagues 4 to 6 among the
// clubs without a European code (the very first draw takes its club as it
// comes). Together with the first league's four places this gives 16 clubs at
// 13, 18 at 12, 19 at 11, 18 at 10, 39 at 2 and 82 at 1.
void drawForeignEntries(Leagues& leagues, RandomSource& rnd);

// The 48 ties of the cup's first round from league 2 and records
// 1..lowerLeagueDrawn of league 3, among the clubs with cupStage 1 (each drawn
// club gets 2). Throws IoError when too few clubs wait for the draw.
void drawCupFirstRound(Leagues& leagues, std::array<TCupTie, 48>& ties, int lowerLeagueDrawn,
                       RandomSource& rnd);

// The 41 UEFA Cup qualifying ties (clubs with euroStage 1 of leagues 1 and 6,
// raised to 2) and the 9 Champions League 1st qualifying ties (euroStage 10
// of league 6, raised to 11). The first club drawn of a tie is at home in the
// first leg.
void drawUefaQualifying(Leagues& leagues, std::array<TTwoLegTie, 48>& ties, RandomSource& rnd);
void drawClFirstQualifying(Leagues& leagues, std::array<TTwoLegTie, 16>& ties, RandomSource& rnd);

} // namespace dravelin
