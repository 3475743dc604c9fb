// A tour of every window of the game from a loaded main screen, as the
// player opens them: the start with its welcome screen and menu, the new-game
// window, each entry of the menu and its pop-up lists, the finance screen
// with its chart and the new stadium, the squad view's two seasons, the
// history with its chart, the market, the transfers, the finder and the
// shortlist, and the scout, the
// group tables, the retired players, the progress window, the saved-games
// menu, the settings, and the days up to the manager's first match (the line-up editor,
// the match screen, the boards, the messages).
#pragma once

#include "competitions/european_view.h"
#include "screens/charts.h"
#include "screens/fin_u.h"
#include "screens/hist_u.h"
#include "screens/menu_u.h"
#include "screens/qt_ui.h"
#include "screens/squad_u.h"
#include "support/guitest.h"

#include <QListWidget>
#include <QRadioButton>

#include <functional>
#include <set>

namespace dravelin::testing {

// The windows of the tour by the names `visit` gets: the object name, and
// for the chart window the title, for the squad view's last season a
// second visit.
inline const QStringList kTourWindows = {"aboutform",
                                         "menuform",
                                         "newform",
                                         "fameform",
                                         "chooseform",
                                         "finform",
                                         "chartform: Vývoj konta",
                                         "stadform",
                                         "infoform",
                                         "squad",
                                         "squad: Minulá sezóna",
                                         "histform",
                                         "chartform: Kariéra",
                                         "trhform",
                                         "tradeform",
                                         "hledatform: Hledat hráče",
                                         "hledatform: Sledovaní hráči",
                                         "skautform",
                                         "tabform",
                                         "dkform",
                                         "lmform",
                                         "endyform",
                                         "progressform",
                                         "trenform",
                                         "zapasform",
                                         "settingsform"};

// Runs the tour on `main` (a game in slot 0, another slot free); `visit`
// sees every window once, by its name, when it first opens.
inline void tourEveryWindow(screens::TForm1& main,
                            const std::function<void(QWidget*, const QString&)>& visit) {
    using screens::Tchartform;
    using screens::Tfinform;
    using screens::Thistform;
    using screens::Tmenuform;
    using screens::Tsquad;
    std::set<QString> seen;
    const auto once = [&](QWidget* w, const QString& name) {
        if (seen.insert(name).second)
            visit(w, name);
    };
    Autopilot pilot;
    bool loaded = false;
    pilot.first = [&](QWidget* w) {
        QString name = w->objectName();
        if (name == "chartform" || name == "hledatform") // one window for two
            name += ": " + w->windowTitle();
        once(w, name);
        if (name == "aboutform") {
            click(w);
        } else if (name == "menuform") {
            auto* menu = static_cast<Tmenuform*>(w);
            if (!loaded) {
                loaded = true;
                click(menu->slotButton(0));
                click(menu->loadButton());
            } else if (!seen.contains("newform")) {
                click(menu->slotButton(1));
                click(menu->newButton());
            } else if (!seen.contains("fameform")) {
                click(menu->fameButton());
            } else if (!seen.contains("chooseform")) {
                click(menu->slotButton(0));
                click(menu->copyButton());
            } else {
                click(menu->slotButton(0));
                click(menu->backButton());
            }
        } else if (name == "fameform") {
            click(w->findChild<QPushButton*>("close"));
        } else if (name == "chooseform") {
            click(w->findChild<QPushButton*>("back"));
        } else if (name == "newform") {
            click(w->findChild<QPushButton*>("back"));
        } else if (name == "finform") {
            auto* fin = static_cast<Tfinform*>(w);
            if (!seen.contains("chartform: Vývoj konta"))
                click(fin->balanceButton());
            else if (!seen.contains("stadform"))
                click(fin->newStadiumButton());
            else
                click(fin->closeButton());
        } else if (name == "infoform" &&
                   w->findChild<QLabel*>("text")->text().contains("stadion")) {
            click(w->findChild<QPushButton*>("yes"));
        } else if (name == "stadform") {
            click(w->findChild<QPushButton*>("ok"));
        } else if (name == "squad") {
            // Last season, of which a new game has nothing recorded.
            click(static_cast<Tsquad*>(w)->lastSeasonSwitch());
            once(w, "squad: Minulá sezóna");
            click(w->findChild<QPushButton*>("close"));
        } else if (name == "histform") {
            if (!seen.contains("chartform: Kariéra"))
                click(static_cast<Thistform*>(w)->careerButton());
            else
                click(w->findChild<QPushButton*>("close"));
        } else if (name.startsWith("chartform")) {
            click(static_cast<Tchartform*>(w)->closeButton());
        } else if (name == "trhform" || name == "skautform") {
            click(w->findChild<QPushButton*>("closeButton"));
        } else if (name.startsWith("hledatform")) {
            click(w->findChild<QPushButton*>("closeButton"));
        } else if (name == "tradeform") {
            click(w->findChild<QPushButton*>("okButton"));
        } else if (name == "lmform") {
            click(w->findChild<QPushButton*>("Button1"));
        } else if (name == "settingsform") {
            click(w->findChild<QPushButton*>("cancel"));
        } else {
            return false; // the pilot answers it
        }
        return true;
    };
    const auto popupRow = [&](int entry, int row) {
        main.menuEntryClick(entry);
        QListWidget* popup = main.popup();
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                          popup->visualItemRect(popup->item(row)).center());
    };
    main.FormActivate();
    ASSERT_TRUE(main.session().loaded());
    for (const int entry : {0, 1, 3, 5})
        main.menuEntryClick(entry);
    for (const int row : {0, 1, 2, 3})
        popupRow(2, row);
    for (const int row : {0, 2, 3, 4})
        popupRow(4, row);
    GroupPage groups;
    groups.button = "OK";
    main.ui().showGroups(groups);
    main.ui().showRetired({RetiredRow{"Jan", "Novák", "Klub", "Záložník", 35}});
    main.ui().progressStart(10);
    once(main.findChild<QWidget*>("progressform"), "progressform");
    main.ui().progressEnd();
    main.menuControlClick();
    main.openSettings();
    for (int d = 0; d < 8 && pilot.matches == 0; ++d)
        click(main.findChild<QLabel*>("Image9"));
    ASSERT_GE(pilot.matches, 1);
}

} // namespace dravelin::testing
