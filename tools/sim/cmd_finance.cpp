/*
 * Registers the finance command and prints what it finds in one opened slot. Its callback opens
 * the slot, then takes one of three paths: the season pages for --season, the desk's figures when
 * neither flag is given, or a table of daily balances for --days. The printing functions get
 * finished figures from the finance module and only lay them out. The command writes nothing back
 * to the slot itself.
 */
#include "core/money.h"
#include "day/career.h"
#include "finance/finance.h"
#include "finance/season_page.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

// The figures of the finance screen, caption by caption.
void printFinance(const FinanceDesk& desk) {
    const FinanceView v = desk.view();
    const auto line = [](const char* caption, const std::string& value) {
        std::cout << pad(caption, 22) << value << "\n";
    };
    std::cout << v.title << "\n";
    line("Kapacita", v.capacity);
    // The range is printed even when the control is disabled; the suffix then tells that it cannot
    // be used now.
    line("Přikup počet míst", "0 až " + std::to_string(desk.places().maximum) +
                                  (desk.places().enabled ? "" : " (zavřeno)"));
    line("Místa k sezení", v.seats);
    line("Předělej na sezení", "0 až " + std::to_string(desk.seats().maximum) +
                                   (desk.seats().enabled ? "" : " (zavřeno)"));
    line("Vstupné:", std::to_string(desk.ticket().value));
    line("E. pohár:", std::to_string(desk.euroTicket().value));
    line("Krytí tribun:", std::to_string(desk.roof()) + " %");
    // The price is shown just while the lights are not locked, so the answer is either "ano" alone
    // or "ne" with the cost.
    line("Umělé osvětlení", desk.lightsLocked() ? "ano" : "ne (Cena: " + v.lightsPrice + ")");
    line("Průměrná návštěva:", v.attendance);
    std::cout << "Hospodaření\n";
    line("  Vstupné:", v.account.gate);
    line("  Stánkový prodej:", v.account.stalls);
    line("  Údržba stadionu:", v.account.upkeep);
    line("  Platy hráčů:", v.account.salaries);
    line("  Celkem za kolo:", v.account.total);
    line("Peníze od UEFA:", v.uefaMoney);
    line("Konto:", zobrazKc(desk.club().money));
}

// The page "Sezóna": the running season, then the last, a line per kind with
// its amount standing right, then the sum and the account's change.
void printSeasonPages(const SeasonPages& pages) {
    const auto line = [](const std::string& caption, std::int64_t amount) {
        const std::string a = zobrazKc(amount);
        // "Kč" is four bytes for three characters.
        const std::size_t width = 22, chars = a.size() - 1;
        // The sizes are unsigned, so the comparison must come before the subtraction: an amount
        // wider than 22 would otherwise wrap to a huge count of spaces. Ten characters get 12
        // spaces before them, 25 get none.
        std::cout << "  " << pad(caption, 24) << std::string(width > chars ? width - chars : 0, ' ')
                  << a << "\n";
    };
    for (const SeasonPage* page : {&pages.running, &pages.last}) {
        std::cout << page->title << "\n";
        if (!page->note.empty())
            std::cout << "  " << page->note << "\n";
        // A page that was not kept ends after its title and note. Printing its sum and change
        // would show figures that stand for nothing recorded.
        if (!page->kept)
            continue;
        for (const SeasonPageLine& l : page->lines)
            line(l.name, l.amount);
        line(kSumCaption, page->sum);
        line(kChangeCaption, page->change);
    }
}

void addFinanceCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        bool days = false;
        bool season = false;
    };
    // The parser writes into these fields and runs the callback after this function has returned,
    // so the options live in a shared pointer which the callback holds. g is captured by reference
    // and must outlive the parsing.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("finance", "print the figures of the finance screen");
    addSlotOption(*cmd, o->slot);
    cmd->add_flag("--days", o->days,
                  "print the running season's balance day by day instead, as its chart draws it");
    cmd->add_flag("--season", o->season,
                  "print the page \"Sezóna\" instead: the running and the last season's money "
                  "by kind, the sum and the account's change");
    // The parser refuses the two flags together, so the order in which the callback tests them
    // decides nothing.
    cmd->get_option("--days")->excludes(cmd->get_option("--season"));
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        Session& session = opened.session;
        if (o->season) {
            printSeasonPages(
                seasonPages(session.game().files(), session.game().managerClub().money));
            return;
        }
        if (!o->days) {
            printFinance(FinanceDesk(session.game()));
            return;
        }
        // The last row is today's, the account as it stands now.
        const std::vector<BalancePoint> days =
            seasonBalances(session.game(), session.game().managerClub().money);
        // With no points the table would be a bare heading, so a sentence takes its place.
        if (days.empty()) {
            std::cout << "Vývoj konta: nic nezaznamenáno\n";
            return;
        }
        std::cout << pad("Den", 5) << pad("Konto", 24) << "Zápas\n";
        for (const BalancePoint& p : days)
            std::cout << pad(std::to_string(p.day), 5) << pad(zobrazKc(p.money), 24)
                      << (p.match ? "ano" : "") << "\n";
    });
}

} // namespace dravelin::sim
