// dravelin-shots OUTDIR WIDTH HEIGHT DATA [TEXT]: builds a game in a scratch
// program folder and saves a picture of every screen as the player sees it,
// with the text at TEXT % (100, 125 or 150; 100 when not given).
#include "calendar/tables.h"
#include "competitions/cup.h"
#include "competitions/european_view.h"
#include "match/hra.h"
#include "match/lineup_editor.h"
#include "records/cp1250.h"
#include "screens/Unit1.h"
#include "screens/about.h"
#include "screens/charts.h"
#include "screens/dk_u.h"
#include "screens/epilogue.h"
#include "screens/fame_u.h"
#include "screens/fin_u.h"
#include "screens/hist_u.h"
#include "screens/info.h"
#include "screens/kronika_u.h"
#include "screens/lm_u.h"
#include "screens/looks.h"
#include "screens/menu_u.h"
#include "screens/new_u.h"
#include "screens/settings.h"
#include "screens/settings_u.h"
#include "screens/skaut_u.h"
#include "screens/squad_u.h"
#include "screens/stad_u.h"
#include "screens/tab_u.h"
#include "screens/trade_u.h"
#include "screens/trener_u.h"
#include "screens/trh_u.h"
#include "screens/zapas_u.h"
#include "session/halloffame.h"
#include "session/headless_ui.h"
#include "session/newgame.h"
#include "session/slotcopy.h"
#include "session/slots.h"
#include "support/gamefixture.h"
#include "transfers/market.h"
#include "transfers/trade.h"

#include "day/day.h"
#include "support/tempdir.h"
#include <QComboBox>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <fstream>
#include <unistd.h>

#include <iostream>

using namespace dravelin;

namespace {

// Plays days headlessly and keeps the manager's last match and the last board.
struct Recorder : HeadlessUi {
    MatchReport report;
    BoardView board;
    BoardView cupBoard; // the first page of the first cup round
    bool haveReport = false;
    bool haveCupBoard = false;
    void showMatch(const MatchReport& r) override {
        report = r;
        haveReport = true;
    }
    void showBoard(const BoardView& b) override {
        board = b;
        if (!haveCupBoard && b.title.ends_with("poháru ČMFS")) {
            cupBoard = b;
            haveCupBoard = true;
        }
    }
};

// The first page of the cup screen of a saved game.
BoardView cupScreenPage(const ProgramFolder& program, int slot) {
    GameRandom rnd(0);
    HeadlessUi pages;
    Game game(program, loadGameState(program.slotDir(slot) / "main.sav"), rnd, pages);
    showCupScreen(game);
    return pages.boards.front();
}

// Keeps the first page of the UEFA Cup qualifying round's second legs.
struct SecondLegRecorder : HeadlessUi {
    BoardView page;
    bool have = false;
    void showBoard(const BoardView& b) override {
        if (!have && b.title == "odvety předkola poháru UEFA") {
            page = b;
            have = true;
        }
    }
};

// What a European result screen of a saved game shows: its board pages and
// group pages, as the port receives them.
HeadlessUi europeanScreen(const ProgramFolder& program, int slot, bool champions) {
    GameRandom rnd(0);
    HeadlessUi pages;
    Game game(program, loadGameState(program.slotDir(slot) / "main.sav"), rnd, pages);
    if (champions)
        showChampionsScreen(game);
    else
        showUefaScreen(game);
    return pages;
}

void copySlot(const ProgramFolder& program, int from, int to) {
    fs::remove_all(program.slotDir(to));
    fs::copy(program.slotDir(from), program.slotDir(to), fs::copy_options::recursive);
    TGameState st = loadGameState(program.slotDir(to) / "main.sav");
    st.slotName.set(std::to_string(to));
    saveGameState(program.slotDir(to) / "main.sav", st);
    // Listed, as a game the menu knows: an unlisted one rebuilds the list.
    TSaveSlot entry;
    entry.gameName.set("Kopie " + std::to_string(to));
    entry.slot = static_cast<std::uint8_t>(to);
    appendSlot(program.slotsFile(), entry);
}

// The season end of the slot's game with the manager's club at `place`.
// The tables are set on the disk while no game holds the slot: a game that
// held it would replay its journal over them as it read the slot again.
void playSeasonEnd(const ProgramFolder& program, int slot, int place, RandomSource& rnd,
                   UserInterface& ui) {
    dravelin::testing::moveToSeasonEnd(program, slot, place);
    Session s(program, rnd, ui);
    s.loadSlot(slot);
    s.playDay();
}

void save(QWidget* w, const QString& dir, const QString& name) {
    w->show();
    QApplication::processEvents();
    const QPixmap p = w->grab();
    if (!p.save(dir + "/" + name + ".png"))
        std::cerr << "cannot write " << (dir + "/" + name).toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: dravelin-shots OUTDIR WIDTH HEIGHT DATA [TEXT]\n";
        return 2;
    }
    const QString out = argv[1];
    const int W = std::atoi(argv[2]), H = std::atoi(argv[3]);
    // The offscreen screen takes the size of the pictures, so that the
    // windows scale to it as they do on a real screen of that size.
    const fs::path screenConfig =
        fs::temp_directory_path() / ("dravelin-shots-screen-" + std::to_string(getpid()) + ".json");
    if (const char* platform = std::getenv("QT_QPA_PLATFORM");
        platform != nullptr && std::string(platform) == "offscreen") {
        std::ofstream(screenConfig)
            << R"({"screens": [{"name": "shots", "x": 0, "y": 0, "width": )" << W
            << R"(, "height": )" << H << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenConfig.string()).c_str(), 1);
    }
    QApplication app(argc, argv);
    fs::remove(screenConfig);
    dravelin::testing::TempDir tmp;
    // The player's settings of the pictures stay in the scratch folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString((tmp.path() / "settings").string()));
    if (argc == 6)
        screens::setLook(std::atoi(argv[5]), false);
    fs::create_directory_symlink(fs::absolute(argv[4]), tmp.path() / "data");
    const ProgramFolder program(tmp.path());
    fs::create_directories(program.slotDir(0));
    { std::ofstream(program.slotsFile()).flush(); }
    {
        GameRandom rnd(2024);
        HeadlessUi ui;
        buildNewGame(program, {0, false, "Moje kariéra", "Jiří Šťastný", 1, 6}, rnd, ui);
    }
    // Play into the season: the first league rounds.
    GameRandom rnd(7);
    Recorder rec;
    {
        Session s(program, rnd, rec);
        s.loadSlot(0);
        while (s.game().state.day < 11) {
            s.playDay();
            if (s.game().state.day == 3)
                copySlot(program, 0, 1); // the cup screen of day 3
        }
    }
    {
        // A copy played on to day 74, after the cup final.
        copySlot(program, 0, 2);
        HeadlessUi quiet;
        quiet.keepBoards = false;
        Session s(program, rnd, quiet);
        s.loadSlot(2);
        while (s.game().state.day < 74)
            s.playDay();
    }

    SecondLegRecorder secondLegs;
    {
        // Another copy for the European screens: the groups on days 27 (first
        // stage) and 44 (second stage), the knock-out views on day 60.
        copySlot(program, 0, 3);
        Session s(program, rnd, secondLegs);
        s.loadSlot(3);
        while (s.game().state.day < 60) {
            s.playDay();
            if (s.game().state.day == 27)
                copySlot(program, 3, 4);
            if (s.game().state.day == 44)
                copySlot(program, 3, 5);
        }
    }

    // Three players on the market and a task for the scout.
    {
        HeadlessUi ui;
        ui.answerYes = true;
        TradeWindow w(program.slotDir(0), ui);
        w.activate();
        for (int slot : {3, 8, 14})
            w.putOnMarket(slot);
        w.giveScoutTask(4, 2, 1);
        w.confirm();
    }

    screens::TForm1 main(program, 2024);
    main.resize(W, H);
    main.prepareScreen(); // the start sequence's dialogs are shown one by one below
    // The start sequence's pictures and a loaded game.
    main.session().loadSlot(0);
    main.refresh();
    save(&main, out, "main");

    main.welcome()->setPicture(
        QPixmap(QString::fromStdString(program.picture("uvod.jpg").string())));
    save(main.welcome(), out, "welcome");
    main.welcome()->hide();

    main.menu()->refreshCaptions();
    save(main.menu(), out, "menu");

    // A slot with a damaged league file: the menu lists it, and loading it
    // shows the message over the menu.
    {
        fs::create_directories(program.slotDir(9));
        GameRandom r(5);
        HeadlessUi ui;
        buildNewGame(program, {9, false, "Poškozená hra", "Jan Novák", 2, 3}, r, ui);
        fs::resize_file(program.slotDir(9) / "2liga.sav", 5000);
        main.menu()->refreshCaptions();
        main.menu()->slotButton(9)->click();
        QApplication::processEvents();
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            QPixmap shot = main.menu()->grab();
            const QPixmap message = box->grab();
            QPainter painter(&shot);
            painter.drawPixmap((shot.width() - message.width()) / 2,
                               (shot.height() - message.height()) / 2, message);
            painter.end();
            shot.save(out + "/menu-damaged-slot.png");
            box->close();
        });
        main.loadChosenSlot();
    }
    main.menu()->hide();

    main.newGame()->prepare(1, false);
    save(main.newGame(), out, "newgame");
    main.newGame()->hide();

    // The line-up editor on the manager's squad.
    Game& g = main.session().game();
    const TClub club = g.managerClub();
    std::vector<TPlayer> squad =
        readSquad(g.folder.dir(), g.state.league, g.state.clubIndex, club.playerCount);
    LineupEditor editor(club, squad, kDomestic);
    main.lineupEditor()->bind(editor);
    save(main.lineupEditor(), out, "editor");
    main.lineupEditor()->hide();

    // The match screen of the last manager's match, before and after the reveal.
    if (rec.haveReport) {
        main.matchScreen()->setGeometry(0, 0, W, H);
        main.matchScreen()->prepare(rec.report);
        save(main.matchScreen(), out, "match-before");
        main.matchScreen()->press();
        save(main.matchScreen(), out, "match-after");
        main.matchScreen()->hide();
        // A club name of the full 30 characters.
        MatchReport longName = rec.report;
        longName.homeName = "FK Přeštice-Horšovský Týn 1921";
        main.matchScreen()->prepare(longName);
        main.matchScreen()->press();
        save(main.matchScreen(), out, "match-long-name");
        main.matchScreen()->hide();
        // The match telling its story: at 60' and at the end.
        MatchReport story = rec.report;
        story.homeGoals = 3;
        story.awayGoals = 2;
        story.homeScorers = {
            {71, "71. Radek Dvořáček"}, {12, "12. Jan Novák"}, {38, "38. Přemysl Šťastný"}};
        story.awayScorers = {{44, "44. Ondřej Kříž"}, {83, "83. Maximilián Hořejší"}};
        screens::UserSettings::setMatchStory(true);
        main.matchScreen()->prepare(story);
        main.matchScreen()->press();
        main.matchScreen()->storyClock()->stop();
        while (main.matchScreen()->storyMinute() < 60)
            main.matchScreen()->tick();
        save(main.matchScreen(), out, "match-story");
        main.matchScreen()->press();
        save(main.matchScreen(), out, "match-story-end");
        main.matchScreen()->hide();
        screens::UserSettings::setMatchStory(false);
    }
    main.board()->render(rec.board);
    save(main.board(), out, "board");
    main.board()->hide();

    // The domestic cup: a page of the first round's results, and the cup
    // screen on day 3 (the second round drawn) and day 74 (the final played).
    if (rec.haveCupBoard) {
        main.board()->render(rec.cupBoard);
        save(main.board(), out, "cup-board");
    }
    for (const auto& [slot, name] : {std::pair{1, "cup-day3"}, std::pair{2, "cup-day74"}}) {
        main.board()->render(cupScreenPage(program, slot));
        save(main.board(), out, name);
    }
    main.board()->hide();

    // The European competitions: a second-leg page, both group stages and the
    // knock-out views of the UEFA Cup and the Champions League on day 60.
    if (secondLegs.have) {
        main.board()->render(secondLegs.page);
        save(main.board(), out, "euro-second-legs");
    }
    main.board()->render(europeanScreen(program, 3, false).boards.front());
    save(main.board(), out, "uefa-day60");
    main.board()->render(europeanScreen(program, 3, true).boards.front());
    save(main.board(), out, "champions-day60");
    main.board()->hide();
    const HeadlessUi first = europeanScreen(program, 4, true);
    for (std::size_t i = 0; i < first.groupPages.size(); ++i) {
        main.groups()->render(first.groupPages[i]);
        save(main.groups(), out, i == 0 ? "groups-day27" : "groups-day27-more");
    }
    main.groups()->render(europeanScreen(program, 5, true).groupPages.front());
    save(main.groups(), out, "groups-day44");
    main.groups()->hide();

    main.tables()->render(tabulka(g, 1, statisticsCaption(1)));
    save(main.tables(), out, "tables");
    main.tables()->tabs()->setCurrentIndex(5);
    save(main.tables(), out, "tables-scorers");
    main.tables()->hide();

    // The transfer window on a foreign league, the market and the scout.
    const int slot = std::stoi(g.state.slotName.str());
    main.trade()->activate(
        g.files(), QString::fromStdString(cp1250ToUtf8(club.name.str())),
        QString::fromStdString(slotCaptions(program)[static_cast<std::size_t>(slot)]));
    main.trade()->leagueBox()->setCurrentIndex(3);
    main.trade()->adjustSize();
    save(main.trade(), out, "trade");
    main.trade()->hide();
    main.market()->fill(marketRows(g.folder.dir(), g.state));
    main.market()->setGeometry(0, 0, W, H);
    save(main.market(), out, "market");
    main.market()->hide();
    main.scout()->prepare(g.state);
    main.scout()->setGeometry(0, 0, W, H);
    save(main.scout(), out, "scout");
    main.scout()->hide();
    // The question box as the player sees it: grabbed while it waits.
    QTimer::singleShot(100, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        save(box, out, "question");
        box->findChild<QPushButton*>("no")->click();
    });
    main.questionBox()->ask("Má se uložená hra opravdu přehrát?");
    // "Nastavení" with the match's story ticked.
    screens::UserSettings::setMatchStory(true);
    QTimer::singleShot(100, [&] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            save(w, out, "settings");
            w->reject();
        }
    });
    screens::Tsettingsform(&main).run();
    screens::UserSettings::setMatchStory(false);
    // The club's own screens: finance with the account of the last match
    // (a league round yesterday), the new stadium, the squad and the history.
    main.finance()->prepare(g);
    main.finance()->places()->setValue(2000);
    save(main.finance(), out, "finance");
    main.finance()->tabs()->setCurrentIndex(1);
    save(main.finance(), out, "finance-account");
    main.finance()->tabs()->setCurrentIndex(2);
    save(main.finance(), out, "finance-season");
    main.finance()->tabs()->setCurrentIndex(0);
    main.finance()->stadium()->prepare(QString::fromUtf8("Nová Hůrka"),
                                       FinanceDesk(g).newStadiumChoice(),
                                       [](const std::string&, int) {});
    save(main.finance()->stadium(), out, "stadium");
    main.finance()->stadium()->hide();
    main.finance()->hide();
    main.squadView()->prepare(g.files(), g.state.league * 100 + g.state.clubIndex);
    save(main.squadView(), out, "squad");
    main.squadView()->hide();
    main.history()->prepare(g);
    save(main.history(), out, "history");
    main.history()->hide();
    // The account of the running season, day by day, with the match days.
    main.finance()->charts()->prepareBalance(g);
    save(main.finance()->charts(), out, "finance-chart");
    main.finance()->charts()->hide();

    // Main screen on a European day (day 12: third qualifying round, second legs).
    save(&main, out, "main-league");

    // "Play to my next match" under way: the manager's round of day 11 played,
    // the days up to his next match pass on the main screen.
    {
        Session s(program, rnd, rec);
        s.loadSlot(0);
        s.playDay();
    }
    main.session().loadSlot(0);
    main.refresh();
    QTimer::singleShot(0, [&] { save(&main, out, "main-skipping"); });
    main.playToNextMatch();
    save(&main, out, "main-next-match");

    // Day 76 of a season played in full: the final statistics window and the
    // first relegation message as the real season end shows them.
    fs::create_directories(program.slotDir(1));
    {
        GameRandom seed(2025);
        HeadlessUi ui;
        buildNewGame(program, {1, false, "Sezóna", "Jiří Šťastný", 1, 6}, seed, ui);
        Session s(program, rnd, rec);
        s.loadSlot(1);
        while (s.game().state.day != 76)
            s.playDay();
    }
    main.session().loadSlot(1);
    main.refresh();
    main.tables()->tabs()->setCurrentIndex(0);
    bool tablesSaved = false, messageSaved = false;
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible())
            return;
        if (w->objectName() == "tabform") {
            if (!tablesSaved)
                save(w, out, "final-tables");
            tablesSaved = true;
            w->findChild<QPushButton*>("ok")->click();
        } else if (w->objectName() == "infoform") {
            if (!messageSaved && w->findChild<QLabel*>("text")->text().contains("sestupuje")) {
                save(w, out, "relegation");
                messageSaved = true;
            }
            w->findChild<QPushButton*>("yes")->click();
        } else if (w->objectName() == "endyform") {
            static_cast<QDialog*>(w)->reject();
        }
    });
    driver.start();
    main.playDay();
    driver.stop();

    // The new season after it: the first point of its account, the finished
    // season in the career chart, and last season's numbers in the squad.
    {
        const Game& g1 = main.session().game();
        main.finance()->prepare(g1);
        main.finance()->tabs()->setCurrentIndex(2);
        save(main.finance(), out, "finance-season-new-season");
        main.finance()->hide();
        main.finance()->charts()->prepareBalance(g1);
        save(main.finance()->charts(), out, "finance-chart-new-season");
        main.finance()->charts()->hide();
        main.history()->charts()->prepareCareer(g1);
        save(main.history()->charts(), out, "history-chart-one-season");
        main.history()->charts()->hide();
        main.squadView()->prepare(g1.files(), g1.state.league * 100 + g1.state.clubIndex);
        main.squadView()->lastSeasonSwitch()->click();
        save(main.squadView(), out, "squad-last-season");
        main.squadView()->hide();
    }
    // "Kronika" with the finished season and the first days of the next: a
    // copy of slot 1 played on to day 12, each page as the player opens it.
    {
        copySlot(program, 1, 9);
        GameRandom own(9);
        HeadlessUi quiet;
        quiet.keepBoards = false;
        quiet.answerYes = true;
        Session s(program, own, quiet);
        s.loadSlot(9);
        while (s.game().state.day < 12)
            s.playDay();
        screens::Tkronikaform* k = main.chronicle();
        k->prepare(s.game());
        k->tabs()->setCurrentIndex(0);
        const char* parts[4] = {"kronika-season", "kronika-season-2", "kronika-season-cups",
                                "kronika-season-results"};
        for (int part = 0; part < 4; ++part) {
            k->seasonPart()->setCurrentIndex(part);
            save(k, out, parts[part]);
        }
        k->seasonPart()->setCurrentIndex(0);
        k->tabs()->setCurrentIndex(1);
        save(k, out, "kronika-results");
        k->tabs()->setCurrentIndex(2);
        save(k, out, "kronika-matches");
        k->matchAgainst()->setCurrentIndex(1);
        save(k, out, "kronika-head-to-head");
        k->tabs()->setCurrentIndex(3);
        save(k, out, "kronika-records");
        k->hide();
    }
    // A career of six seasons through both leagues: promoted, relegated,
    // promoted again.
    fs::create_directories(program.slotDir(6));
    {
        GameRandom seed(2026);
        HeadlessUi ui;
        ui.keepBoards = false;
        buildNewGame(program, {6, false, "Kariéra", "Jiří Šťastný", 2, 6}, seed, ui);
        for (const int place : {2, 6, 15, 9, 1, 4})
            playSeasonEnd(program, 6, place, rnd, ui);
    }
    main.session().loadSlot(6);
    main.history()->prepare(main.session().game());
    save(main.history(), out, "history-career");
    main.history()->hide();
    main.history()->charts()->prepareCareer(main.session().game());
    save(main.history()->charts(), out, "history-chart");
    main.history()->charts()->hide();

    // The career's end: slot 6 copied into slot 7, then relegated and
    // dismissed; a backup of one of its season starts restored into slot 8,
    // and slot 1's game replaced by a new one (its season enters the hall of
    // fame).
    copyGame(program, 6, 7, false);
    {
        HeadlessUi ui;
        ui.keepBoards = false;
        for (const int place : {15, 16})
            playSeasonEnd(program, 6, place, rnd, ui);
        restoreBackup(program, 6, slotBackups(program, 6).back(), 8);
        GameRandom seed(2027);
        buildNewGame(program, {1, true, "Druhý pokus", "Jiří Šťastný", 1, 2}, seed, ui);
    }
    main.session().loadSlot(6);
    main.epilogue()->prepare(main.session().game());
    save(main.epilogue(), out, "epilogue");
    main.epilogue()->hide();
    main.menu()->setLoadedSlot(6);
    main.menu()->refreshCaptions();
    main.menu()->slotButton(6)->click();
    save(main.menu(), out, "menu-career");
    main.menu()->hallOfFame()->prepare(fameRows(rankedHallOfFame(hallOfFameFile(program))));
    save(main.menu()->hallOfFame(), out, "hall-of-fame");
    main.menu()->hallOfFame()->hide();
    main.refresh();
    save(&main, out, "main-ended");
    std::cout << "screens saved in " << out.toStdString() << "\n";
    return 0;
}
