/*
 * Turns the stored season books into the texts and sums of the two season pages. seasonPages()
 * reads the books once and hands each to pageOf() with the balance its season closed on: the
 * account now for the running season, the running book's opening for the last one. The last page
 * therefore needs both books; a page without its figures carries only a title and a note.
 */
#include "finance/season_page.h"

#include "core/money.h"
#include "records/gamefiles.h"

#include <limits>

namespace dravelin {

namespace {

std::string seasonName(int year) {
    return std::to_string(year) + "/" + std::to_string(year + 1);
}

std::int64_t difference(std::int64_t end, std::int64_t start) {
    std::int64_t d = 0;
    // Overflow needs operands of opposite sign, so comparing them tells which limit the true
    // result lies beyond.
    if (__builtin_sub_overflow(end, start, &d))
        d = end < start ? std::numeric_limits<std::int64_t>::min()
                        : std::numeric_limits<std::int64_t>::max();
    return d;
}

SeasonPage pageOf(const TSeasonBook& book, std::int64_t closing) {
    SeasonPage page;
    page.kept = true;
    if (book.fromDay != 0)
        page.note = "Záznam začíná dnem " + std::to_string(book.fromDay) +
                    ": hra byla uložena dříve, než se příjmy a výdaje zaznamenávaly.";
    // Each kind gets a line, even at zero; the cast relies on the kinds being numbered from 0
    // without gaps.
    for (int k = 0; k < kMoneyKinds; ++k) {
        const auto kind = static_cast<MoneyKind>(k);
        const std::int64_t amount = book.amounts[static_cast<std::size_t>(k)];
        page.lines.push_back({kind, moneyKindName(kind), amount});
        addMoney(page.sum, amount);
    }
    // Taken from the two balances, not from the lines: opening at 5,000,000 and closing at
    // 4,200,000 gives -800,000.
    page.change = difference(closing, book.opening);
    return page;
}

} // namespace

SeasonPages seasonPages(Store& files, std::int64_t balance) {
    const SeasonBooks books = readSeasonBooks(files);
    SeasonPages pages;
    if (books.running) {
        pages.running = pageOf(*books.running, balance);
        pages.running.title = "Běžící sezóna " + seasonName(books.running->year);
    } else {
        pages.running.title = "Běžící sezóna";
        pages.running.note = "Hra byla uložena dříve, než se příjmy a výdaje zaznamenávaly: "
                             "záznam začne prvním pohybem na kontě.";
    }
    if (books.last && books.running) {
        pages.last = pageOf(*books.last, books.running->opening);
        pages.last.title = "Minulá sezóna " + seasonName(books.last->year);
    } else {
        pages.last.title = "Minulá sezóna";
        // main.hst holds an entry for every season begun, the running one
        // last.
        const bool first =
            files.exists(kMainHstName) && recordCount<THistoryEntry>(files, kMainHstName) <= 1;
        pages.last.note =
            first ? "Žádná sezóna ještě neskončila." : "Minulá sezóna nebyla zaznamenána.";
    }
    return pages;
}

} // namespace dravelin
