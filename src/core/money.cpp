#include "core/money.h"

#include <algorithm>
#include <limits>

namespace dravelin {

std::string zobraz(std::int64_t amount) {
    // Work on the unsigned magnitude so that the most negative amount is exact.
    std::uint64_t v =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string out;
    int digits = 0;
    do {
        out.insert(out.begin(), static_cast<char>('0' + v % 10));
        v /= 10;
        // Every full group gets its space, even the leading one: 1234567 gives "1 234 567", but
        // 123456 gives " 123 456" and -500 gives "- 500".
        if (++digits % 3 == 0)
            out.insert(out.begin(), ' ');
    } while (v != 0);
    if (amount < 0)
        out.insert(out.begin(), '-');
    return out;
}

void addMoney(std::int64_t& balance, std::int64_t amount) {
    // An overflow can only go in the direction of the amount's sign, which therefore picks the
    // limit.
    if (__builtin_add_overflow(balance, amount, &balance))
        balance = amount < 0 ? std::numeric_limits<std::int64_t>::min()
                             : std::numeric_limits<std::int64_t>::max();
}

void moveMoney(const MoneyBook& book, MoneyKind kind, std::int64_t& balance, std::int64_t amount) {
    const std::int64_t before = balance;
    addMoney(balance, amount);
    bookMovement(book, kind, before, balance);
}

void bookMovement(const MoneyBook& book, MoneyKind kind, std::int64_t before, std::int64_t after) {
    if (book.files == nullptr)
        return;
    // The balance saturates, so the change is the difference of two
    // balances the account held; the file's check keeps every sum in range.
    std::int64_t change = 0;
    if (__builtin_sub_overflow(after, before, &change))
        change = after < before ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
    Store& files = *book.files;
    SeasonBooks books = readSeasonBooks(files);
    if (books.running && change == 0)
        return;
    if (!books.running)
        books.running = openSeasonBook(files, before, book.day);
    // Only an account near the limits of its type moves more than its book
    // can hold; the book then takes what fits and stays readable.
    const std::int64_t room = bookRoom(*books.running, kind);
    change = isIncome(kind) ? std::min(change, room) : std::max(change, room);
    addMoney(books.running->amounts[static_cast<std::size_t>(kind)], change);
    writeSeasonBooks(files, books);
}

std::string zobrazKc(std::int64_t amount) {
    return zobraz(amount) + " Kč";
}

} // namespace dravelin
