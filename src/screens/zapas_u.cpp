#include "screens/zapas_u.h"

#include "screens/access.h"
#include "screens/common.h"
#include "screens/settings.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace dravelin::screens {

namespace {
// Sets `text` in the largest bold font from `largest` down to `smallest`
// pixels that fits `width`, elided at the smallest when nothing fits.
void fitText(QLabel* label, const QString& text, int width, int largest, int smallest) {
    QFont f("DejaVu Sans");
    f.setBold(true);
    for (int size = largest; size >= smallest; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(text) <= width || size == smallest)
            break;
    }
    label->setFont(f);
    label->setText(QFontMetrics(f).elidedText(text, Qt::ElideRight, width));
}
} // namespace

Tzapasform::Tzapasform(const ProgramFolder& program, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), program_(program) {
    setObjectName("zapasform");
    setWindowTitle("Zápas");
    setModal(true);
    backgroundLabel_ = new QLabel(this);
    backgroundLabel_->setScaledContents(true);
    const auto label = [this](const char* name, const char* style) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setStyleSheet(style);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    title_ = label("title", "color: #ffd84a;");
    stadium_ = label("stadium", "color: #f4f4f4;");
    crowd_ = label("crowd", "color: #d8e8d8;");
    homeCrestLabel_ = label("homeCrest", "");
    awayCrestLabel_ = label("awayCrest", "");
    homeName_ = label("homeName", "color: white;");
    awayName_ = label("awayName", "color: white;");
    score_ = label("score", "color: #ffd84a;");
    homeHeading_ = label("homeHeading", "color: white;");
    awayHeading_ = label("awayHeading", "color: white;");
    homeHeading_->setText("Sestava domácích");
    awayHeading_->setText("Sestava hostů");
    homeLineup_ = label("homeLineup", "color: #e8e8e8;");
    awayLineup_ = label("awayLineup", "color: #e8e8e8;");
    homeCoach_ = label("homeCoach", "color: #c8d8c8;");
    awayCoach_ = label("awayCoach", "color: #c8d8c8;");
    for (QLabel* l : {homeLineup_, awayLineup_}) {
        l->setWordWrap(true);
    }
    button_ = new QPushButton("Hrát", this);
    button_->setObjectName("button");
    button_->setStyleSheet(kButtonStyle);
    button_->setCursor(Qt::PointingHandCursor);
    // The screen's own keys press it, once per key.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setAutoDefault(false);
    connect(button_, &QPushButton::clicked, this, [this] { press(); });
    for (std::size_t i = 0; i < goalLines_.size(); ++i) {
        goalLines_[i] = label(i < 9 ? "homeGoal" : "awayGoal",
                              "color: white; background: black; padding-left: 3px;");
        goalLines_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        goalLines_[i]->hide();
    }
    clockLabel_ = label("clock", "color: #ffd84a;");
    clockLabel_->hide();
    commentary_ = label("commentary", "color: white; background: rgba(0, 0, 0, 170); "
                                      "padding: 2px 6px;");
    commentary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    commentary_->setAccessibleName("Průběh zápasu");
    commentary_->hide();
    clock_ = new QTimer(this);
    clock_->setObjectName("storyClock");
    connect(clock_, &QTimer::timeout, this, [this] { tick(); });
    announcer_ = new Announcer(this);
}

QString Tzapasform::revealText() const {
    QStringList goals[2];
    for (int side = 0; side < 2; ++side) {
        const int count = side == 0 ? homeGoals_ : awayGoals_;
        for (int i = 0; i < count && i < 9; ++i)
            goals[side] << goalLines_[static_cast<std::size_t>(side * 9 + i)]->text();
    }
    QString t = QString("Výsledek: %1 %2:%3 %4.")
                    .arg(homeNameText_)
                    .arg(homeGoals_)
                    .arg(awayGoals_)
                    .arg(awayNameText_);
    if (!goals[0].isEmpty())
        t += " Góly domácích: " + goals[0].join(", ") + ".";
    if (!goals[1].isEmpty())
        t += " Góly hostů: " + goals[1].join(", ") + ".";
    return t + " Tlačítko: OK (mezerník).";
}

void Tzapasform::prepare(const MatchReport& r) {
    background_ = loadPicture(program_.picture("zapas.jpg"));
    homeCrest_ = loadPicture(r.homeCrest);
    awayCrest_ = loadPicture(r.awayCrest);
    title_->setText(qs(r.title));
    stadium_->setText(qs(r.stadium));
    crowd_->setText(qs(r.crowd));
    homeNameText_ = qs(r.homeName);
    awayNameText_ = qs(r.awayName);
    homeLineup_->setText(qs(r.homeLineup));
    awayLineup_->setText(qs(r.awayLineup));
    homeCoach_->setText(qs(r.homeCoach));
    awayCoach_->setText(qs(r.awayCoach));
    homeGoals_ = r.homeGoals;
    awayGoals_ = r.awayGoals;
    score_->setText(QString("%1:%2").arg(r.homeGoals).arg(r.awayGoals));
    // Goal lines, each side sorted by minute (equal minutes keep their order).
    const auto home = sortedGoalLines(r.homeScorers);
    const auto away = sortedGoalLines(r.awayScorers);
    for (std::size_t i = 0; i < 9; ++i) {
        if (i < home.size()) {
            goalLines_[i]->setText(qs(home[i].text));
            minutes_[i] = home[i].minute;
        }
        if (i < away.size()) {
            goalLines_[9 + i]->setText(qs(away[i].text));
            minutes_[9 + i] = away[i].minute;
        }
    }
    stage_ = Stage::Setting;
    storyOn_ = UserSettings::matchStory();
    clock_->stop();
    clock_->setInterval((UserSettings::quickStory() ? kQuickStoryMs : kNormalStoryMs) /
                        kFullTimeMinute);
    story_ = storyOn_ ? matchStory(r) : std::vector<StoryLine>{};
    told_ = 0;
    minute_ = 0;
    toldLines_.clear();
    score_->hide();
    clockLabel_->hide();
    commentary_->hide();
    for (QLabel* l : goalLines_)
        l->hide();
    // Elided names keep their whole text for a screen reader.
    homeName_->setAccessibleName(homeNameText_);
    awayName_->setAccessibleName(awayNameText_);
    namePicture(homeCrestLabel_, "Znak: " + homeNameText_);
    namePicture(awayCrestLabel_, "Znak: " + awayNameText_);
    layoutAll();
    announcer_->say(title_->text() + ": " + homeNameText_ + " – " + awayNameText_ + ". " +
                        stadium_->text() + ", " + crowd_->text() + ". Tlačítko: Hrát (mezerník).",
                    this);
}

void Tzapasform::press() {
    switch (stage_) {
    case Stage::Setting:
        if (storyOn_)
            startStory();
        else
            reveal();
        return;
    case Stage::Story:
        endStory();
        return;
    case Stage::End:
        closeScreen();
        return;
    }
}

void Tzapasform::reveal() {
    stage_ = Stage::End;
    for (int i = 0; i < homeGoals_ && i < 9; ++i)
        goalLines_[static_cast<std::size_t>(i)]->show();
    for (int i = 0; i < awayGoals_ && i < 9; ++i)
        goalLines_[static_cast<std::size_t>(9 + i)]->show();
    score_->show();
    layoutAll();
    announcer_->say(revealText(), this);
}

void Tzapasform::startStory() {
    stage_ = Stage::Story;
    minute_ = 0;
    score_->setText("0:0");
    score_->show();
    clockLabel_->setText("0'");
    clockLabel_->show();
    layoutAll();
    announcer_->say("Výkop. Kterákoli klávesa ukáže konec zápasu.", this);
    clock_->start();
}

void Tzapasform::tick() {
    if (stage_ != Stage::Story)
        return;
    ++minute_;
    clockLabel_->setText(QString("%1'").arg(minute_));
    if (minute_ >= kFullTimeMinute) {
        endStory();
        return;
    }
    tellUpTo(minute_, true);
}

void Tzapasform::tellUpTo(int minute, bool aloud) {
    bool told = false;
    while (told_ < story_.size() && story_[told_].minute <= minute) {
        const StoryLine& l = story_[told_++];
        if (l.what == StoryWhat::Goal) {
            goalLines_[static_cast<std::size_t>(l.side * 9 + l.sideGoal)]->show();
            score_->setText(QString("%1:%2").arg(l.home).arg(l.away));
        }
        toldLines_ << QString("%1'  %2").arg(l.minute).arg(qs(l.text));
        if (aloud)
            announcer_->say(QString("%1. minuta: %2").arg(l.minute).arg(qs(l.text)), this);
        told = true;
    }
    if (told)
        showCommentary();
}

void Tzapasform::endStory() {
    clock_->stop();
    minute_ = kFullTimeMinute;
    clockLabel_->setText(QString("%1'").arg(kFullTimeMinute));
    tellUpTo(kFullTimeMinute, false);
    stage_ = Stage::End;
    score_->setText(QString("%1:%2").arg(homeGoals_).arg(awayGoals_));
    layoutAll();
    announcer_->say("Konec zápasu. " + revealText(), this);
}

void Tzapasform::closeScreen() {
    clock_->stop();
    button_->hide();
    for (std::size_t i = 0; i < goalLines_.size(); ++i) {
        goalLines_[i]->hide();
        minutes_[i] = 0;
    }
    clockLabel_->hide();
    commentary_->hide();
    stage_ = Stage::End;
    accept();
    button_->show();
}

void Tzapasform::showCommentary() {
    commentary_->setVisible(!toldLines_.isEmpty());
    // Read whole, also the lines the box no longer has room for.
    commentary_->setAccessibleDescription(toldLines_.join('\n'));
    // The minutes in one column: a one-digit minute gets a figure's width.
    QStringList lines;
    for (const QString& l : toldLines_)
        lines << (l.indexOf('\'') == 1 ? QChar(0x2007) + l : l);
    // A box as wide as its widest line, in a smaller font when the middle
    // is narrow (elided only when even that cannot hold it), and as high as
    // the newest lines that fit the middle, oldest at the top.
    QFont f = commentary_->font();
    commentary_->setText(lines.last());
    const int padding =
        commentary_->sizeHint().width() - QFontMetrics(f).horizontalAdvance(lines.last());
    const int room = commentaryArea_.width() - padding;
    for (int size = commentaryFont_; size >= commentaryFont_ * 5 / 6; --size) {
        f.setPixelSize(size);
        int widest = 0;
        for (const QString& l : lines)
            widest = std::max(widest, QFontMetrics(f).horizontalAdvance(l));
        if (widest <= room)
            break;
    }
    commentary_->setFont(f);
    for (QString& l : lines)
        l = QFontMetrics(f).elidedText(l, Qt::ElideRight, room);
    QSize hint;
    for (qsizetype first = 0;; ++first) {
        commentary_->setText(lines.mid(first).join('\n'));
        hint = commentary_->sizeHint();
        if (hint.height() <= commentaryArea_.height() || first + 1 == lines.size())
            break;
    }
    const int w = std::min(commentaryArea_.width(), hint.width());
    commentary_->setGeometry(commentaryArea_.center().x() - w / 2, commentaryArea_.top(), w,
                             std::min(commentaryArea_.height(), hint.height()));
}

void Tzapasform::resizeEvent(QResizeEvent*) {
    layoutAll();
}

void Tzapasform::keyPressEvent(QKeyEvent* event) {
    // A key held down presses the button once, not through both steps.
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        closeScreen();
        return;
    }
    // During the story any key shows the end; a modifier alone is no key.
    const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                          key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Super_L ||
                          key == Qt::Key_Super_R;
    if ((stage_ == Stage::Story && !modifier) || key == Qt::Key_Space || key == Qt::Key_Return ||
        key == Qt::Key_Enter)
        press();
}

void Tzapasform::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void Tzapasform::layoutAll() {
    const int W = width(), H = height();
    const double s = std::max(0.5, std::min(W / 800.0, H / 600.0));
    const auto px = [s](double v) { return static_cast<int>(v * s); };
    backgroundLabel_->setGeometry(0, 0, W, H);
    if (!background_.isNull())
        backgroundLabel_->setPixmap(background_);
    const auto font = [&](QLabel* l, double size, bool bold, const char* family) {
        QFont f(family);
        f.setPixelSize(std::max(6, px(size)));
        f.setBold(bold);
        l->setFont(f);
    };
    font(title_, 30, true, "DejaVu Serif");
    font(stadium_, 24, true, "DejaVu Serif");
    font(crowd_, 16, false, "DejaVu Serif");
    font(score_, 72, true, "DejaVu Sans Mono");
    font(homeHeading_, 16, true, "DejaVu Sans");
    font(awayHeading_, 16, true, "DejaVu Sans");
    for (QLabel* l : {homeLineup_, awayLineup_})
        font(l, 12, false, "DejaVu Sans");
    for (QLabel* l : {homeCoach_, awayCoach_})
        font(l, 12, true, "DejaVu Sans");
    for (QLabel* l : goalLines_)
        font(l, 11, true, "DejaVu Sans");

    // Crests in the top corners, 5 × s from the edges.
    const int crestW = px(110), crestH = px(132);
    if (!homeCrest_.isNull()) {
        homeCrestLabel_->setPixmap(
            homeCrest_.scaled(crestW, crestH, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        awayCrestLabel_->setPixmap(
            awayCrest_.scaled(crestW, crestH, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    homeCrestLabel_->setGeometry(px(5), px(5), crestW, crestH);
    awayCrestLabel_->setGeometry(W - px(5) - crestW, px(5), crestW, crestH);
    // Title centred at the top, stadium and crowd above the first third.
    const int midW = W - 2 * (crestW + px(10));
    title_->setGeometry(crestW + px(10), px(10), midW, px(40));
    stadium_->setGeometry(crestW + px(10), H / 3 - px(80), midW, px(34));
    crowd_->setGeometry(crestW + px(10), H / 3 - px(46), midW, px(24));
    // Club names at the edges just below the first third, the score between
    // them. A long name gets a smaller font, and is elided only when even
    // that cannot hold it.
    const int scoreW = px(150);
    const int nameW = W / 2 - scoreW / 2 - px(16);
    for (QLabel* l : {homeName_, awayName_}) {
        fitText(l, l == homeName_ ? homeNameText_ : awayNameText_, nameW, px(20),
                std::max(8, px(11)));
    }
    homeName_->setGeometry(px(10), H / 3 + px(10), nameW, px(30));
    awayName_->setGeometry(W - px(10) - nameW, H / 3 + px(10), nameW, px(30));
    score_->setGeometry(W / 2 - scoreW / 2, H / 3 - px(16), scoreW, px(90));
    // Goal lines: home at 60 × s from the left, away 10 × s from the right,
    // line i at 2/5 of the height + 20 × i.
    const int lineW = px(180), lineH = std::max(14, px(14));
    for (int i = 0; i < 9; ++i) {
        const int y = H * 2 / 5 + px(20) * (i + 1);
        goalLines_[static_cast<std::size_t>(i)]->setGeometry(px(60), y, lineW, lineH);
        goalLines_[static_cast<std::size_t>(9 + i)]->setGeometry(W - px(10) - lineW, y, lineW,
                                                                 lineH);
    }
    // Line-ups at three quarters of the height, coaches below.
    const int colW = W * 9 / 20;
    homeHeading_->setGeometry(px(10), H * 3 / 4 - px(20), colW, px(22));
    awayHeading_->setGeometry(W - px(10) - colW, H * 3 / 4 - px(20), colW, px(22));
    homeLineup_->setGeometry(px(10), H * 3 / 4 + px(4), colW, px(58));
    awayLineup_->setGeometry(W - px(10) - colW, H * 3 / 4 + px(4), colW, px(58));
    homeCoach_->setGeometry(px(10), H * 3 / 4 + px(64), colW, px(20));
    awayCoach_->setGeometry(W - px(10) - colW, H * 3 / 4 + px(64), colW, px(20));
    // The story: the clock under the score, the lines told in the middle
    // between the two columns of goal lines.
    font(clockLabel_, 24, true, "DejaVu Sans Mono");
    clockLabel_->setGeometry(W / 2 - scoreW / 2, H / 3 + px(72), scoreW, px(30));
    QFont cf("DejaVu Sans");
    commentaryFont_ = std::max(9, px(12));
    cf.setPixelSize(commentaryFont_);
    commentary_->setFont(cf);
    const int middleX = px(60) + lineW + px(10);
    const int middleTop = H / 3 + px(106);
    commentaryArea_ = QRect(middleX, middleTop, W - px(10) - lineW - px(10) - middleX,
                            H * 3 / 4 - px(26) - middleTop);
    if (!toldLines_.isEmpty())
        showCommentary();
    // The play button centred at the bottom, 10 × s above the edge.
    button_->setText(stage_ == Stage::End ? "OK" : stage_ == Stage::Story ? "Výsledek" : "Hrát");
    QFont bf("DejaVu Sans");
    bf.setPixelSize(std::max(8, px(16)));
    bf.setBold(true);
    button_->setFont(bf);
    const int bw = px(140), bh = px(40);
    button_->setGeometry((W - bw) / 2, H - px(10) - bh, bw, bh);
    button_->raise();
}

} // namespace dravelin::screens
