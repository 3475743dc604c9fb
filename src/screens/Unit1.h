// Folder screens/, the top floor with the program entry and the tools: the Qt
// screens over the session.
//
// The main screen (TForm1): the manager's club, his money, the menu, the
// next day's caption with the crests of the next match and the play control.
#pragma once

#include "core/random.h"
#include "records/playerids.h"
#include "session/session.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QListWidget;
class QMovie;
class QProgressBar;

namespace dravelin::screens {

class Announcer;
class LcdLabel;
class QtUi;
class Taboutform;
class Tdkform;
class Tendyform;
class Tfinform;
class Thistform;
class Tkronikaform;
class Tkartaform;
class Tinfoform;
class Tlmform;
class Tmenuform;
class Tepilogform;
class Tnewform;
class Tprogressform;
class Tsquad;
class Ttabform;
class Ttrenform;
class Ttradeform;
class Ttrhform;
class Tholidayform;
class Tnewsform;
class Tskautform;
class Tsettingsform;
class Tzapasform;
class Thledatform;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `seed` fixes the random source: the start and every new game built in
    // this window take it, so that the same actions replay the same game
    // (DRAVELIN_SEED for the program, a fixed number in a test). Without it
    // the clock seeds them.
    TForm1(const ProgramFolder& program, std::optional<std::uint64_t> seed,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The start sequence: welcome screen, the saved-games menu, loading.
    void FormActivate();
    // Its first steps: the random seed, the layout and the pictures.
    void prepareScreen();
    // The play control: plays the current day; ignored while a day is played.
    void playDay();
    // "Play to my next match" (key Z or the control under the day's caption):
    // plays days until the manager's next match day, showing the days pass;
    // Escape stops it after the current day.
    void playToNextMatch();
    bool skipping() const { return skipping_; }
    // "Dovolená" (key D or the control under "Do dalšího zápasu"): asks to
    // which day, then plays on to it as the player would, the days passing
    // on a bar; Escape stops it after the current day. The news of the
    // holiday shows at its end.
    void playHoliday();
    // The menu control: saves the game and opens the saved-games menu.
    void menuControlClick();
    // After the dismissal: the career's epilogue "Konec kariéry".
    void showEpilogue();
    // Pop-up lists of "Obchod" (entry 2) and "Statistiky" (entry 4).
    void menuEntryClick(int entry);
    void popupRowClick(int row);
    // "Statistiky" / "pohár ČMFS": the domestic cup screen on the results board.
    void Button9Click();
    // "Nákup hráčů", "Trh hráčů" and "Skaut".
    void openTrade();
    // The transfer window on the club of the player in a squad slot, with him marked.
    void openTradeAt(const PlayerPlace& mark);
    void openMarket();
    // "Hledat hráče" and "Sledovaní hráči" of "Obchod".
    void openFinder(bool shortlist);
    void openScout();
    // Loads the slot chosen in the menu; on an error the old game stays.
    bool loadChosenSlot();
    void refresh();
    // F11: from full screen to a window of its own and back.
    void toggleWindowMode();
    // "Nastavení" (key N, or the button of the saved-games menu): the
    // player's own settings and the keys of every screen.
    void openSettings();

    Session& session() { return *session_; }
    Tinfoform* questionBox() const { return questionBox_; }
    Tmenuform* menu() const { return savedGames_; }
    Tnewform* newGame() const { return newGame_; }
    Taboutform* welcome() const { return welcome_; }
    Ttrenform* lineupEditor() const { return lineupEditor_; }
    Tzapasform* matchScreen() const { return matchScreen_; }
    Tdkform* board() const { return resultsBoard_; }
    Ttabform* tables() const { return tables_; }
    Tlmform* groups() const { return groups_; }
    Ttradeform* trade() const { return trade_; }
    Ttrhform* market() const { return market_; }
    Tskautform* scout() const { return scout_; }
    Thledatform* finder() const { return finder_; }
    Tfinform* finance() const { return finance_; }
    Tsquad* squadView() const { return squadView_; }
    Thistform* history() const { return history_; }
    Tkronikaform* chronicle() const { return chronicle_; }
    // The career card of the finder and of "Statistiky".
    Tkartaform* careerCard() const { return careerCard_; }
    Tsettingsform* settings() const { return settings_; }
    Tnewsform* news() const { return news_; }
    Tholidayform* holiday() const { return holiday_; }
    Tepilogform* epilogue() const { return epilog_; }
    QtUi& ui() { return *ui_; }
    QListWidget* popup() const { return popup_; }
    bool ending() const { return ending_; }
    bool damaged() const { return damaged_; }
    bool dismissed() const { return dismissed_; }
    // The last thing the screen told a screen reader.
    QString announcement() const;
    LcdLabel* menuEntry(int i) const { return entries_[static_cast<std::size_t>(i)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The constructor's parts: the other screens and the port over them;
    // the labels of the club and of the day; the play control, "Do dalšího
    // zápasu", "Dovolená" and their panel; the menu control, the logo, the
    // menu's entries and its pop-up list.
    void createScreens();
    void createLabels();
    void createPlayControls();
    void createMenu();
    // Plays one day or several (`play` returns true when the manager was
    // dismissed) and finishes every way of playing the same way: a failure
    // on the game's files is told once and takes the play controls away
    // until another game is loaded; the panel of days passing goes; a
    // dismissal closes the window without the closing question. Then
    // `afterwards` runs, still busy.
    template <class Play> void playing(Play&& play, const std::function<void()>& afterwards = {});
    // Places the window of window mode, with the window manager's frame
    // when it is known and `assumed` before.
    void fitWindowMode(const QMargins& assumed);
    void layoutAll();
    void layoutCaption();
    void fitTitle();
    // Tells a screen reader what the day left: the caption, the match, the
    // account, the round and the place, after `lead`.
    void announceDay(const QString& lead);
    // Lights the menu entry under the pointer (-1: none); one at a time.
    void highlight(int entry);
    void clearHighlight();
    // Space or Enter released on the main screen: a focused menu entry or the
    // menu control opens. Only Space plays a day (playsDay): Enter is the key
    // that confirms the game's windows, and the results boards of a day come
    // one after another ("Další", "Další", "OK") with their default button
    // acting as Enter goes down, so the player cannot tell which Enter closes
    // the last one; the next Enter would land here and play a whole day.
    void activateFocused(bool playsDay);
    // The keyboard to the play control (to the screen while no game is
    // loaded): where it stands after a window of the menu, so that Space
    // plays a day rather than opening that window again.
    void keyboardToPlayControl();
    int focusedEntry() const;
    void showStatistics(int league);
    void showEuropean(int row);
    void showFinance();
    void showSquad();
    void showHistory();
    // "Kronika", the last row of "Statistiky".
    void showChronicle();
    // With "Zprávy dne" set, the day's messages and boards gathered while
    // `play` runs are shown in one window after it.
    template <class F> void withDayNews(const QString& caption, F&& play);
    template <class F> void guarded(F&& action);

    ProgramFolder program_;
    std::optional<std::uint64_t> seed_;
    GameRandom rnd_;
    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<Session> session_;
    Tinfoform* questionBox_;
    Taboutform* welcome_;
    Tmenuform* savedGames_;
    Tnewform* newGame_;
    Ttrenform* lineupEditor_;
    Tzapasform* matchScreen_;
    Tdkform* resultsBoard_;
    Ttabform* tables_;
    Tendyform* retiredList_;
    Tprogressform* progress_;
    Tlmform* groups_;
    Ttradeform* trade_;
    Ttrhform* market_;
    Tskautform* scout_;
    Thledatform* finder_;
    Tfinform* finance_;
    Tsquad* squadView_;
    Thistform* history_;
    Tkronikaform* chronicle_;
    Tkartaform* careerCard_;
    Tsettingsform* settings_;
    Tnewsform* news_;
    Tholidayform* holiday_;
    Tepilogform* epilog_;

    QLabel *background_, *title_, *managerCaption_, *manager_, *moneyCaption_, *money_;
    QLabel *roundCaption_, *round_, *placeCaption_, *place_;
    QLabel *menuControl_, *logo_;
    // The day: the play control ("Image9") and the event's caption
    // ("Label6"), the home/away caption ("Label8"), "vs." ("Label3"), the
    // left picture ("znak1": the home crest, or the competition's logo or
    // the neutral crest when the manager does not play) and the away crest
    // ("znak2"). The object names are the ones the tests find them by.
    QLabel *playControl_, *eventCaption_, *homeAway_, *versus_, *leftPicture_, *rightCrest_;
    QLabel* nextMatch_;
    QLabel* holidayControl_;
    QFrame* skipPanel_;
    QLabel* skipText_;
    QProgressBar* skipBar_;
    QMovie* logoMovie_;
    std::array<LcdLabel*, 6> entries_{};
    std::array<QLabel*, 6> arrows_{};
    QListWidget* popup_;
    // What changed after a day, for a screen reader.
    Announcer* announcer_;
    int popupEntry_ = -1;
    QPixmap arrow_, arrowLit_, menuPicture_, playPicture_;
    bool started_ = false;
    bool busy_ = false;
    bool ending_ = false;
    // The manager was dismissed: the game is over, the window closes
    // without asking and without saving.
    bool dismissed_ = false;
    bool managerPlays_ = false;
    int lit_ = -1;
    // How far the day's caption stands lower than in the design (larger text).
    double captionShift_ = 0;
    bool damaged_ = false; // a day failed on the game's files
    // The Space, Enter or Z pressed on this screen and not yet released: only
    // its release acts, so that a key which closed a dialog, or one held
    // down, never plays a day of its own.
    int keyDown_ = 0;
    bool skipping_ = false;
    bool stopSkipping_ = false;
};

} // namespace dravelin::screens
