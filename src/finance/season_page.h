// The page "Sezóna" of the finance screen: where the manager's money went in
// the running and in the last season, kind by kind, from the account book
// that every movement of his account is booked into (core/money.h,
// ledger.sav). Its lines add up to the account's change.
#pragma once

#include "records/sidefiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dravelin {

// One kind's line.
struct SeasonPageLine {
    MoneyKind kind{};
    std::string name; // "Vstupné", …
    std::int64_t amount = 0;
};

// One season's page.
struct SeasonPage {
    std::string title; // "Běžící sezóna 2000/2001", "Minulá sezóna 1999/2000"
    bool kept = false; // a book is kept for the season: the lines and sums are set
    // Said under the title: where the book starts when not on day 0, or why
    // there is none.
    std::string note;
    std::vector<SeasonPageLine> lines; // every kind, income first
    std::int64_t sum = 0;              // "Celkem:" of the lines
    std::int64_t change = 0;           // "Změna konta:", the balance at the end less the opening
};

struct SeasonPages {
    SeasonPage running;
    SeasonPage last;
};

// The pages from the book of `files`; `balance` is the manager's account now,
// the end of the running season's page. The last season ended on the
// balance the running season's book opened with.
SeasonPages seasonPages(Store& files, std::int64_t balance);

inline constexpr const char* kIncomeHeading = "PŘÍJMY";
inline constexpr const char* kCostsHeading = "VÝDAJE";
inline constexpr const char* kSumCaption = "Celkem:";
inline constexpr const char* kChangeCaption = "Změna konta:";

} // namespace dravelin
