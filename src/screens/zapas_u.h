// The match screen: first the setting of the manager's match, then, after the
// play button, the score and the goal scorers. With the match's story on (a
// setting), the play button starts a clock that runs to 90': the goals come
// at their minutes with the running score, then the half time and the end.
#pragma once

#include "match/hra.h"
#include "match/story.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace dravelin::screens {

class Announcer;

class Tzapasform : public QDialog {
    Q_OBJECT
public:
    Tzapasform(const ProgramFolder& program, QWidget* parent = nullptr);
    // Fills the screen for a match; throws the game's I/O error for a missing
    // picture. Whether the match tells its story, and how fast, is the
    // player's setting as kept when the screen opens.
    void prepare(const MatchReport& report);
    // The end is shown: the final score and all the goals.
    bool revealed() const { return stage_ == Stage::End; }
    // The play button: the first press reveals (or starts the story, which a
    // press during it ends at once), the last one closes.
    void press();
    // The revealed score and the scorers with their minutes, as read out.
    QString revealText() const;

    // The story's clock: one tick a minute. A test may stop it and tick by
    // hand, or wait on the minute.
    bool storyRunning() const { return stage_ == Stage::Story; }
    int storyMinute() const { return minute_; }
    QTimer* storyClock() const { return clock_; }
    void tick();
    // The story's lines told so far, each with its minute.
    const QStringList& toldLines() const { return toldLines_; }
    // The whole story takes about this long.
    static constexpr int kQuickStoryMs = 2000;
    static constexpr int kNormalStoryMs = 6000;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The screen closes by its button or by Escape (the score is on the day's
    // board anyway); Alt+F4 and the close box do nothing.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Stage { Setting, Story, End };
    void layoutAll();
    void reveal();
    void startStory();
    void endStory();
    void closeScreen();
    // Tells the story's lines up to `minute`; each is read out when `aloud`.
    void tellUpTo(int minute, bool aloud);
    void showCommentary();
    ProgramFolder program_;
    QPixmap background_, homeCrest_, awayCrest_;
    QLabel *backgroundLabel_, *title_, *stadium_, *crowd_, *homeCrestLabel_, *awayCrestLabel_;
    QLabel *homeName_, *awayName_, *score_, *homeHeading_, *awayHeading_;
    QLabel *homeLineup_, *awayLineup_, *homeCoach_, *awayCoach_;
    QPushButton* button_;                 // "Hrát" before the reveal, "OK" after it
    std::array<QLabel*, 18> goalLines_{}; // 0..8 home, 9..17 away
    std::array<int, 18> minutes_{};
    QString homeNameText_, awayNameText_, stadiumText_;
    int homeGoals_ = 0, awayGoals_ = 0;
    Stage stage_ = Stage::Setting;
    Announcer* announcer_;
    // The story: its lines, how many are told, the clock and its minute.
    bool storyOn_ = false;
    std::vector<StoryLine> story_;
    std::size_t told_ = 0;
    int minute_ = 0;
    QTimer* clock_;
    QLabel *clockLabel_, *commentary_;
    QRect commentaryArea_; // where the lines told may stand
    int commentaryFont_ = 12;
    QStringList toldLines_;
};

} // namespace dravelin::screens
