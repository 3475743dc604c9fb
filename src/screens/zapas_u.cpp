#include "screens/zapas_u.h"

#include "screens/access.h"
#include "screens/common.h"
#include "screens/looks.h"
#include "screens/settings.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <tuple>

namespace dravelin::screens {

namespace {
// Sets `text` in the largest bold font from `largest` down to `smallest`
// pixels that fits `width`, elided at the smallest when nothing fits.
void fitText(QLabel* label, const QString& text, int width, int largest, int smallest,
             const char* family = "DejaVu Sans") {
    QFont f(family);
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
    stadiumText_ = qs(r.stadium);
    stadium_->setText(stadiumText_);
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
    announcer_->say(spoken(title_->text()) + ": " + homeNameText_ + " – " + awayNameText_ + ". " +
                        stadiumText_ + ", " + spoken(crowd_->text()) +
                        ". Tlačítko: Hrát (mezerník).",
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

// An ignored close event leaves the dialog open and makes QWidget::close() return false, so code
// that wants to end the screen has to go through press().
void Tzapasform::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void Tzapasform::layoutAll() {
    const int W = width(), H = height();
    const double s = std::max(0.5, std::min(W / 800.0, H / 600.0));
    // The player's text size on top of the screen's scale.
    const double t = textScale();
    const auto px = [s](double v) { return static_cast<int>(v * s); };
    const auto textPx = [&](double size) { return std::max(6, px(size * t)); };
    backgroundLabel_->setGeometry(0, 0, W, H);
    if (!background_.isNull())
        backgroundLabel_->setPixmap(background_);
    // In high contrast the texts stand on black, not on the picture.
    backgroundLabel_->setVisible(!highContrast());
    setAutoFillBackground(highContrast());
    if (highContrast()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }
    const auto font = [&](QLabel* l, double size, bool bold, const char* family) {
        QFont f(family);
        f.setPixelSize(textPx(size));
        f.setBold(bold);
        l->setFont(f);
    };
    // The height a label's font needs for one line, a little more.
    const auto lineHeight = [](const QLabel* l) { return QFontMetrics(l->font()).height() + 2; };
    font(title_, 30, true, "DejaVu Serif");
    font(crowd_, 16, false, "DejaVu Serif");
    font(score_, 72, true, "DejaVu Sans Mono");
    font(homeHeading_, 16, true, "DejaVu Sans");
    font(awayHeading_, 16, true, "DejaVu Sans");
    for (QLabel* l : {homeLineup_, awayLineup_})
        font(l, 12, false, "DejaVu Sans");
    for (QLabel* l : {homeCoach_, awayCoach_})
        font(l, 12, true, "DejaVu Sans");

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
    // Title centred at the top, stadium and crowd above the first third;
    // each below the one above it when the text is large. A long stadium
    // name takes a smaller font rather than losing its end.
    const int midX = crestW + px(10), midW = W - 2 * midX;
    title_->setGeometry(midX, px(10), midW, std::max(px(40), lineHeight(title_)));
    fitText(stadium_, stadiumText_, midW, textPx(24), std::max(8, px(16)), "DejaVu Serif");
    const int stadiumY = std::max(H / 3 - px(80), title_->geometry().bottom() + 1);
    stadium_->setGeometry(midX, stadiumY, midW, std::max(px(34), lineHeight(stadium_)));
    const int crowdY = std::max(H / 3 - px(46), stadium_->geometry().bottom() + 1);
    crowd_->setGeometry(midX, crowdY, midW, std::max(px(24), lineHeight(crowd_)));
    // The score between the club names, under the crowd; the names at the
    // edges beside it. A long name gets a smaller font, and is elided only
    // when even that cannot hold it.
    const QFontMetrics scoreMetrics(score_->font());
    const int scoreW = std::max(px(150), scoreMetrics.horizontalAdvance(score_->text()) + px(10));
    const int scoreH = std::max(px(90), scoreMetrics.height());
    const int scoreY = std::max(H / 3 - px(16), crowd_->geometry().bottom() + 1);
    score_->setGeometry(W / 2 - scoreW / 2, scoreY, scoreW, scoreH);
    const int nameW = W / 2 - scoreW / 2 - px(16);
    for (QLabel* l : {homeName_, awayName_}) {
        fitText(l, l == homeName_ ? homeNameText_ : awayNameText_, nameW, textPx(20),
                std::max(8, px(11)));
    }
    const int nameH = std::max(px(30), lineHeight(homeName_));
    const int nameY = scoreY + px(26) + (px(30) - nameH) / 2;
    homeName_->setGeometry(px(10), nameY, nameW, nameH);
    awayName_->setGeometry(W - px(10) - nameW, nameY, nameW, nameH);

    // From the bottom up: the play button centred 10 × s above the edge,
    // the coaches above it, each side's line-up above them and its heading
    // above that, at three quarters of the height where there is room.
    button_->setText(stage_ == Stage::End ? "OK" : stage_ == Stage::Story ? "Výsledek" : "Hrát");
    QFont bf("DejaVu Sans");
    bf.setPixelSize(std::max(8, px(16 * t)));
    bf.setBold(true);
    button_->setFont(bf);
    const int bw = std::max(px(140), button_->sizeHint().width());
    const int bh = std::max(px(40), button_->sizeHint().height());
    button_->setGeometry((W - bw) / 2, H - px(10) - bh, bw, bh);
    button_->raise();
    const int colW = W * 9 / 20;
    const int coachH = std::max(px(20), lineHeight(homeCoach_));
    const int coachY = std::min(H * 3 / 4 + px(64), button_->y() - px(4) - coachH);
    const int lineupH =
        std::max({px(58), homeLineup_->heightForWidth(colW), awayLineup_->heightForWidth(colW)});
    const int lineupY = std::min(H * 3 / 4 + px(4), coachY - lineupH);
    const int headingH = std::max(px(22), lineHeight(homeHeading_));
    const int headingY = std::min(H * 3 / 4 - px(20), lineupY - px(2) - headingH);
    for (const auto& [home, away, y, h] :
         {std::tuple{homeHeading_, awayHeading_, headingY, headingH},
          std::tuple{homeLineup_, awayLineup_, lineupY, lineupH},
          std::tuple{homeCoach_, awayCoach_, coachY, coachH}}) {
        home->setGeometry(px(10), y, colW, h);
        away->setGeometry(W - px(10) - colW, y, colW, h);
    }

    // Goal lines: home at 60 × s from the left, away 10 × s from the right,
    // line i at 2/5 of the height + 20 × i, or below the names; as wide as
    // their texts need, short of the score, and spaced and sized so that
    // all of a side's lines stand above the line-ups.
    const int goals = std::max(homeGoals_, awayGoals_);
    const int firstY = std::max(H * 2 / 5 + px(20), homeName_->geometry().bottom() + px(4));
    int lineH = std::max(14, textPx(14));
    int step = std::max(px(20), lineH + px(2));
    if (goals > 0 && firstY + step * (goals - 1) + lineH > headingY) {
        step = std::max(8, (headingY - firstY) / goals);
        lineH = std::min(lineH, step);
    }
    QFont goalFont("DejaVu Sans");
    goalFont.setBold(true);
    goalFont.setPixelSize(textPx(11));
    int widest = 0;
    for (QLabel* l : goalLines_)
        widest = std::max(widest, QFontMetrics(goalFont).horizontalAdvance(l->text()));
    const int lineW = std::min(W / 2 - scoreW / 2 - px(68), std::max(px(180), widest + px(8)));
    for (int i = 0; i < 9; ++i) {
        const int y = firstY + step * i;
        QLabel* home = goalLines_[static_cast<std::size_t>(i)];
        QLabel* away = goalLines_[static_cast<std::size_t>(9 + i)];
        home->setGeometry(px(60), y, lineW, lineH);
        away->setGeometry(W - px(10) - lineW, y, lineW, lineH);
        for (QLabel* l : {home, away}) {
            // The largest font up to the design's that the line holds.
            QFont f = goalFont;
            while (f.pixelSize() > 6 &&
                   (QFontMetrics(f).height() > lineH ||
                    QFontMetrics(f).horizontalAdvance(l->text()) > lineW - px(4)))
                f.setPixelSize(f.pixelSize() - 1);
            l->setFont(f);
        }
    }

    // The story: the clock under the score, the lines told in the middle
    // between the two columns of goal lines, above the line-ups.
    font(clockLabel_, 24, true, "DejaVu Sans Mono");
    const int clockY = std::max(H / 3 + px(72), score_->geometry().bottom() - px(2));
    clockLabel_->setGeometry(W / 2 - scoreW / 2, clockY, scoreW,
                             std::max(px(30), lineHeight(clockLabel_)));
    QFont cf("DejaVu Sans");
    commentaryFont_ = std::max(9, textPx(12));
    cf.setPixelSize(commentaryFont_);
    commentary_->setFont(cf);
    const int middleX = px(60) + lineW + px(10);
    const int middleTop = std::max(H / 3 + px(106), clockLabel_->geometry().bottom() + px(4));
    commentaryArea_ = QRect(middleX, middleTop, W - px(10) - lineW - px(10) - middleX,
                            std::max(0, headingY - px(6) - middleTop));
    if (!toldLines_.isEmpty())
        showCommentary();
}

} // namespace dravelin::screens
