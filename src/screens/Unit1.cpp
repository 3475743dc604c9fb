#include "screens/Unit1.h"

#include "calendar/tables.h"
#include "competitions/cup.h"
#include "competitions/european_view.h"
#include "day/next_match.h"
#include "records/clubcode.h"
#include "screens/about.h"
#include "screens/access.h"
#include "screens/common.h"
#include "screens/dk_u.h"
#include "screens/endy_u.h"
#include "screens/epilogue.h"
#include "screens/fin_u.h"
#include "screens/hist_u.h"
#include "screens/hledat_u.h"
#include "screens/holiday_u.h"
#include "screens/info.h"
#include "screens/karta_u.h"
#include "screens/kronika_u.h"
#include "screens/lcd.h"
#include "screens/lm_u.h"
#include "screens/looks.h"
#include "screens/menu_u.h"
#include "screens/new_u.h"
#include "screens/news_u.h"
#include "screens/progress_u.h"
#include "screens/qt_ui.h"
#include "screens/settings.h"
#include "screens/settings_u.h"
#include "screens/skaut_u.h"
#include "screens/squad_u.h"
#include "screens/tab_u.h"
#include "screens/trade_u.h"
#include "screens/trener_u.h"
#include "screens/trh_u.h"
#include "screens/zapas_u.h"
#include "session/slots.h"
#include "transfers/market.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace dravelin::screens {

namespace {
const char* const kEntries[6] = {"Klub", "Soupiska", "Obchod", "Skaut", "Statistiky", "Historie"};
constexpr int kKlub = 0;
constexpr int kSoupiska = 1;
constexpr int kObchod = 2;
constexpr int kSkaut = 3;
constexpr int kStatistiky = 4;
constexpr int kHistorie = 5;
const char* const kNextMatchTip = "Hrát dny až do dalšího zápasu klubu (Z); Esc zastaví";
// On the manager's match day there is nothing to skip: the match is his to start.
const char* const kMatchTodayTip = "Dnes hraje tvůj klub: zápas odehraj tlačítkem vlevo (mezerník)";
// The window manager's frame before the window has shown one.
const QMargins kWindowFrame(4, kTitleBarRoom, 4, 4);
} // namespace

template <class F> void TForm1::guarded(F&& action) {
    try {
        action();
    } catch (const IoError& e) {
        questionBox_->showMessage(qs(e.what()));
    }
}

TForm1::TForm1(const ProgramFolder& program, std::optional<std::uint64_t> seed, QWidget* parent)
    : QWidget(parent), program_(program), seed_(seed), rnd_(0) {
    setObjectName("Form1");
    setWindowTitle("Dravelin");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The design's size: below it the texts would run into each other. A
    // screen too small for a window of that size with its frame bounds it
    // to the window that F11 gives there.
    {
        QSize least(800, 600);
        if (const QScreen* s = QGuiApplication::primaryScreen())
            least = least.boundedTo(windowModeRect(s->availableGeometry(), kWindowFrame).size());
        setMinimumSize(least);
    }
    createScreens();
    createLabels();
    createPlayControls();
    createMenu();
    // The painted controls as a screen reader meets them; the screen is the
    // game's main window.
    actAs(this, QAccessible::Window, "Dravelin", {});
    for (int i = 0; i < 6; ++i)
        actAs(entries_[static_cast<std::size_t>(i)], QAccessible::MenuItem, kEntries[i],
              [this, i] { menuEntryClick(i); });
    actAs(playControl_, QAccessible::Button, "Odehrát další den", [this] { playDay(); });
    actAs(nextMatch_, QAccessible::Button, "Do dalšího zápasu", [this] { playToNextMatch(); });
    actAs(menuControl_, QAccessible::Button, "Uložené hry", [this] { menuControlClick(); });
    actAs(logo_, QAccessible::Link, "Nápověda", [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(
            QString::fromStdString(program_.picture("napoveda.html").string())));
    });
    for (int i = 0; i < 6; ++i)
        arrows_[static_cast<std::size_t>(i)]->setAccessibleName(QString(kEntries[i]) + " ▸");
    announcer_ = new Announcer(this);
    setTabOrder(entries_[5], menuControl_);
    // The high-contrast theme, when the player chose it, on every window.
    applyLook(this);
    // Until a game is loaded the screen shows only its frame.
    for (QWidget* w : std::initializer_list<QWidget*>{managerCaption_, moneyCaption_, roundCaption_,
                                                      placeCaption_, playControl_, versus_,
                                                      nextMatch_, holidayControl_})
        w->hide();
    layoutAll();
}

// The other screens, created once and kept for the whole run.
void TForm1::createScreens() {
    questionBox_ = new Tinfoform(this);
    progress_ = new Tprogressform(this);
    lineupEditor_ = new Ttrenform(
        program_, [this](const QString& t) { questionBox_->showMessage(t); }, this);
    matchScreen_ = new Tzapasform(program_, this);
    resultsBoard_ = new Tdkform(this);
    tables_ = new Ttabform(this);
    retiredList_ = new Tendyform(this);
    welcome_ = new Taboutform(this);
    finance_ = new Tfinform(program_, questionBox_, this);
    squadView_ = new Tsquad(program_, questionBox_, this);
    history_ = new Thistform(this);
    chronicle_ = new Tkronikaform(this);
    chronicle_->setMessages([this](const QString& t) { questionBox_->showMessage(t); });
    epilog_ = new Tepilogform(this);
    careerCard_ = new Tkartaform(this);
    ui_ = std::make_unique<QtUi>(questionBox_, lineupEditor_, matchScreen_, resultsBoard_, tables_,
                                 retiredList_, progress_);
    groups_ = new Tlmform(this);
    ui_->setGroupWindow(groups_);
    session_ = std::make_unique<Session>(program_, rnd_, *ui_);
    newGame_ = new Tnewform(program_, rnd_, seed_, *ui_, questionBox_, this);
    trade_ = new Ttradeform(
        *ui_, [this](const QString& t) { questionBox_->showMessage(t); }, this);
    market_ = new Ttrhform(program_, this);
    scout_ = new Tskautform(program_, this);
    finder_ = new Thledatform(this);
    savedGames_ = new Tmenuform(
        program_, questionBox_, newGame_, [this] { return close(); }, this);
    settings_ = new Tsettingsform(this);
    news_ = new Tnewsform(this);
    holiday_ = new Tholidayform(this);
    // An Escape typed before a window opened still stops the days played.
    setTypedAheadEscape([this] {
        if (skipping_)
            stopSkipping_ = true;
    });
    savedGames_->setSettingsAction([this] { settings_->run(); });
}

void TForm1::createLabels() {
    background_ = new QLabel(this);
    background_->setScaledContents(true);
    background_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto label = [this](const char* name, const char* style) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setStyleSheet(style);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    title_ = label("title", "color: #ffd84a;");
    title_->setAlignment(Qt::AlignCenter);
    managerCaption_ = label("managerCaption", "color: #b8d8b8;");
    managerCaption_->setText("Manažer:");
    manager_ = label("manager", "color: white;");
    moneyCaption_ = label("moneyCaption", "color: #b8d8b8;");
    moneyCaption_->setText("Konto:");
    money_ = label("money", "color: white;");
    // Standing alone, the amount needs no space before its first group.
    ui_->moneyDisplay = [this](const QString& text) { money_->setText(text.trimmed()); };
    roundCaption_ = label("roundCaption", "color: #b8d8b8;");
    roundCaption_->setText("Kolo:");
    round_ = label("round", "color: white;");
    placeCaption_ = label("placeCaption", "color: #b8d8b8;");
    placeCaption_->setText("Pořadí:");
    place_ = label("place", "color: white;");
    eventCaption_ = label("Label6", "color: #ffd84a;");
    homeAway_ = label("Label8", "color: white;");
    versus_ = label("Label3", "color: white;");
    versus_->setText("vs.");
    versus_->setAlignment(Qt::AlignCenter);
    leftPicture_ = label("znak1", "");
    rightCrest_ = label("znak2", "");
    for (QLabel* l : {leftPicture_, rightCrest_})
        l->setAlignment(Qt::AlignCenter);
}

void TForm1::createPlayControls() {
    playControl_ = new QLabel(this);
    playControl_->setObjectName("Image9");
    playControl_->setCursor(Qt::PointingHandCursor);
    playControl_->setToolTip("Odehrát další den (mezerník)");
    playControl_->installEventFilter(this);
    // After a game is loaded the keyboard stands on the play control, where
    // Space plays the next day; Tab and the arrows move it to the menu.
    playControl_->setFocusPolicy(Qt::TabFocus);
    playControl_->setStyleSheet("QLabel:focus { border: 2px solid #ffd84a; border-radius: 6px; }");
    nextMatch_ = new QLabel("Do dalšího zápasu ▸", this);
    nextMatch_->setObjectName("nextMatch");
    nextMatch_->setAlignment(Qt::AlignCenter);
    nextMatch_->setCursor(Qt::PointingHandCursor);
    nextMatch_->setToolTip(kNextMatchTip);
    nextMatch_->setStyleSheet("QLabel { color: #ffd84a; background: rgba(11, 38, 22, 210);"
                              " border: 1px solid #d4af37; border-radius: 5px; padding: 2px 10px; }"
                              "QLabel:hover { color: #0b2616; background: #ffd84a; }"
                              "QLabel:disabled { color: #7a8a7a; background: rgba(11, 38, 22, 150);"
                              " border-color: #4a5a4a; }");
    nextMatch_->installEventFilter(this);
    holidayControl_ = new QLabel("Dovolená ▸", this);
    holidayControl_->setObjectName("holidayControl");
    holidayControl_->setAlignment(Qt::AlignCenter);
    holidayControl_->setCursor(Qt::PointingHandCursor);
    holidayControl_->setToolTip("Hrát dny až do zvoleného dne, nejdéle do konce sezóny (D)");
    holidayControl_->setAccessibleName("Dovolená");
    holidayControl_->setStyleSheet(nextMatch_->styleSheet());
    holidayControl_->installEventFilter(this);
    // The days passing while the game plays on to the next match.
    skipPanel_ = new QFrame(this);
    skipPanel_->setObjectName("skipPanel");
    skipPanel_->setStyleSheet(
        "QFrame#skipPanel { background: rgba(11, 38, 22, 225); border: 1px solid #d4af37;"
        " border-radius: 6px; }"
        "QLabel { color: white; }"
        "QProgressBar { border: 1px solid #d4af37; background: #0b2616; color: white; }"
        "QProgressBar::chunk { background: #1f8b4e; }");
    skipText_ = new QLabel(skipPanel_);
    skipText_->setObjectName("skipText");
    skipBar_ = new QProgressBar(skipPanel_);
    skipBar_->setObjectName("skipBar");
    skipBar_->setTextVisible(false);
    // The text above the bar, so that the whole of it fits at any size.
    auto* skipLayout = new QVBoxLayout(skipPanel_);
    skipLayout->addWidget(skipText_, 0, Qt::AlignHCenter);
    skipLayout->addWidget(skipBar_);
    skipPanel_->hide();
}

void TForm1::createMenu() {
    menuControl_ = new QLabel(this);
    menuControl_->setObjectName("menuControl");
    menuControl_->setCursor(Qt::PointingHandCursor);
    menuControl_->setToolTip("Uložené hry (Enter)");
    menuControl_->installEventFilter(this);
    // The controls can be reached with Tab and arrows and used with Enter; a
    // gold frame shows where the keyboard stands.
    // Tab focus only: a mouse click leaves the keyboard on the screen, where
    // Space plays the next day.
    menuControl_->setFocusPolicy(Qt::TabFocus);
    menuControl_->setStyleSheet("QLabel:focus { border: 2px solid #ffd84a; border-radius: 4px; }");
    logo_ = new QLabel(this);
    logo_->setObjectName("logo");
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);
    logo_->setMouseTracking(true);
    logo_->setScaledContents(true);
    logoMovie_ = new QMovie(this);
    for (int i = 0; i < 6; ++i) {
        auto* e = new LcdLabel(kEntries[i], this);
        e->setObjectName(kEntries[i]);
        e->setFocusPolicy(Qt::TabFocus);
        e->installEventFilter(this);
        entries_[static_cast<std::size_t>(i)] = e;
        auto* a = new QLabel(this);
        a->setObjectName(QString("arrow%1").arg(i));
        a->setCursor(Qt::PointingHandCursor);
        a->setScaledContents(true);
        a->setMouseTracking(true);
        a->installEventFilter(this);
        arrows_[static_cast<std::size_t>(i)] = a;
    }
    popup_ = new QListWidget(this);
    popup_->setObjectName("popup");
    popup_->setStyleSheet(
        "QListWidget { background: #0b2616; color: white; border: 1px solid #d4af37;"
        " outline: 0; }"
        "QListWidget::item:hover { background: #1f6b3e; }"
        "QListWidget::item:selected { background: #d4af37; color: #0b2616; }");
    popup_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    popup_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    popup_->hide();
    connect(popup_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { popupRowClick(popup_->row(item)); });
    popup_->installEventFilter(this);
    popup_->setFocusPolicy(Qt::NoFocus); // given the keyboard when it opens
}

TForm1::~TForm1() = default;

void TForm1::resizeEvent(QResizeEvent*) {
    layoutAll();
}

void TForm1::layoutAll() {
    const DesignScale d = DesignScale::of(size());
    background_->setGeometry(rect());
    // In high contrast the texts stand on black, not on the picture.
    background_->setVisible(!highContrast());
    setAutoFillBackground(highContrast());
    if (highContrast()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }
    // The player's text size: the texts grow, and the block of the club's
    // figures grows with them and pushes the day's caption down.
    const double t = textScale();
    const auto font = [&](QLabel* l, double px, bool bold, const char* family = "DejaVu Sans") {
        QFont f(family);
        f.setPixelSize(std::max(6, d.len(px * t)));
        f.setBold(bold);
        l->setFont(f);
    };
    menuControl_->setGeometry(d.rect(8, 8, 44, 44));
    logo_->setGeometry(d.rect(60, 4, 150, 64));
    logoMovie_->setScaledSize(logo_->size());
    if (logoMovie_->isValid() && logoMovie_->state() != QMovie::Running)
        logoMovie_->jumpToFrame(0);
    fitTitle();
    title_->setGeometry(d.rect(180, 12, 440, 54 * t));
    font(managerCaption_, 17, true);
    font(moneyCaption_, 17, true);
    font(manager_, 17, false);
    font(money_, 17, true);
    // At 100 % the design's places; larger, the rows stand further apart,
    // a little right of the menu's arrows, and the place gets a row of its own.
    const double left = t > 1 ? 280 : 270, captionW = 100 * t, step = 28 * t;
    const double top = 12 + 54 * t + 10;
    managerCaption_->setGeometry(d.rect(left, top, captionW, 26 * t));
    manager_->setGeometry(
        d.rect(left + captionW, top, 730 - left - captionW + (t > 1 ? 60 : 0), 26 * t));
    moneyCaption_->setGeometry(d.rect(left, top + step, captionW, 26 * t));
    money_->setGeometry(
        d.rect(left + captionW, top + step, 730 - left - captionW + (t > 1 ? 60 : 0), 26 * t));
    for (QLabel* l : {roundCaption_, placeCaption_})
        font(l, 15, true);
    for (QLabel* l : {round_, place_})
        font(l, 15, false);
    roundCaption_->setGeometry(d.rect(left, top + 2 * step, captionW, 24 * t));
    round_->setGeometry(d.rect(left + captionW, top + 2 * step, 110 * t, 24 * t));
    if (t > 1) {
        placeCaption_->setGeometry(d.rect(left, top + 3 * step, captionW, 24 * t));
        place_->setGeometry(d.rect(left + captionW, top + 3 * step, 160 * t, 24 * t));
    } else {
        placeCaption_->setGeometry(d.rect(490, 132, 80, 24));
        place_->setGeometry(d.rect(570, 132, 160, 24));
    }
    // How far the figures' block reaches below its place in the design.
    captionShift_ = t > 1 ? top + 3 * step + 24 * t - 156 : 0;
    for (int i = 0; i < 6; ++i) {
        entries_[static_cast<std::size_t>(i)]->setGeometry(d.rect(36, 170 + i * 60, 200, 30));
        arrows_[static_cast<std::size_t>(i)]->setGeometry(d.rect(244, 170 + i * 60 + 1, 28, 28));
    }
    font(eventCaption_, 22, true, "DejaVu Serif");
    font(homeAway_, 18, true);
    font(versus_, 20, true, "DejaVu Serif");
    versus_->setGeometry(d.rect(530, 300 + captionShift_, 36 * t, 30 * t));
    playControl_->setGeometry(d.rect(0, 190 + captionShift_, 56, 56));
    leftPicture_->resize(d.len(80), d.len(96));
    QFont nf("DejaVu Sans");
    nf.setPixelSize(std::max(8, d.len(15 * t)));
    nf.setBold(true);
    nextMatch_->setFont(nf);
    nextMatch_->adjustSize();
    holidayControl_->setFont(nf);
    holidayControl_->adjustSize();
    skipText_->setFont(nf);
    skipPanel_->setGeometry(d.rect(290, 490, 420, 64));
    skipBar_->setFixedHeight(std::max(6, d.len(12)));
    rightCrest_->resize(d.len(80), d.len(96));
    QFont pf("DejaVu Sans");
    pf.setPixelSize(std::max(8, d.len(15 * t)));
    pf.setBold(true);
    popup_->setFont(pf);
    // The two control pictures follow the scale.
    if (!menuPicture_.isNull())
        menuControl_->setPixmap(menuPicture_.scaled(menuControl_->size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
    if (!playPicture_.isNull())
        playControl_->setPixmap(playPicture_.scaled(playControl_->size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
    layoutCaption();
    popup_->hide();
}

void TForm1::fitTitle() {
    // The club's name, larger with the text as far as its place holds it
    // (never below the design's size, at which every name fits).
    const DesignScale d = DesignScale::of(size());
    QFont f("DejaVu Serif");
    f.setBold(true);
    f.setPixelSize(std::max(6, d.len(34 * textScale())));
    while (f.pixelSize() > d.len(34) &&
           QFontMetrics(f).horizontalAdvance(title_->text()) > d.len(440))
        f.setPixelSize(f.pixelSize() - 1);
    title_->setFont(f);
}

void TForm1::layoutCaption() {
    const DesignScale d = DesignScale::of(size());
    eventCaption_->adjustSize();
    // A long caption in larger text: as large as the screen's width holds
    // it beside the play control, never below the design's size.
    for (QFont f = eventCaption_->font();
         f.pixelSize() > d.len(22) && eventCaption_->width() > d.len(800 - 56 - 220);) {
        f.setPixelSize(f.pixelSize() - 1);
        eventCaption_->setFont(f);
        eventCaption_->adjustSize();
    }
    homeAway_->adjustSize();
    const CaptionLayout l = dravelin::layoutCaption({d.s, d.offsetX, versus_->x(), versus_->width(),
                                                     eventCaption_->width(), playControl_->width(),
                                                     homeAway_->width(), leftPicture_->width()});
    // In larger text the pair keeps to the screen: moved left as far as the
    // caption would reach past its right edge.
    const int overflow =
        std::max(0, l.captionLeft + eventCaption_->width() - (d.x(800) - d.len(8)));
    playControl_->move(l.pictureLeft - overflow, playControl_->y());
    eventCaption_->move(l.captionLeft - overflow,
                        playControl_->y() + (playControl_->height() - eventCaption_->height()) / 2);
    homeAway_->move(l.homeAwayLeft, d.y(380 + captionShift_));
    nextMatch_->move(versus_->x() + versus_->width() / 2 - nextMatch_->width() / 2,
                     d.y(430 + captionShift_));
    holidayControl_->move(versus_->x() + versus_->width() / 2 - holidayControl_->width() / 2,
                          nextMatch_->y() + nextMatch_->height() + d.len(6));
    // The last control keeps to the screen: what stands under the crests
    // moves up as far as it would reach past the bottom.
    if (const int below = holidayControl_->geometry().bottom() - (d.y(600) - d.len(4)); below > 0)
        for (QWidget* w : std::initializer_list<QWidget*>{homeAway_, nextMatch_, holidayControl_})
            w->move(w->x(), w->y() - below);
    const int crestTop = versus_->y() + versus_->height() / 2 - leftPicture_->height() / 2;
    if (managerPlays_) {
        leftPicture_->move(l.leftCrestLeft, crestTop);
        rightCrest_->move(l.rightCrestLeft, crestTop);
    } else {
        leftPicture_->move(l.logoLeft, crestTop);
    }
}

void TForm1::refresh() {
    if (!session_->loaded())
        return;
    const MainScreenView v = session_->view();
    for (QWidget* w :
         std::initializer_list<QWidget*>{managerCaption_, moneyCaption_, roundCaption_,
                                         placeCaption_, playControl_, nextMatch_, holidayControl_})
        w->show();
    // The holiday stops before the season end: on it there is nothing to skip.
    holidayControl_->setEnabled(session_->game().state.day < kHolidayLastDay);
    title_->setText(qs(v.title));
    fitTitle();
    manager_->setText(qs(v.manager));
    money_->setText(qs(v.money));
    round_->setText(qs(v.round));
    place_->setText(qs(v.place));
    if (v.next.caption)
        eventCaption_->setText(qs(*v.next.caption));
    homeAway_->setText(qs(v.next.homeAway));
    managerPlays_ = v.next.managerPlays;
    const bool matchToday = session_->managerPlaysToday();
    nextMatch_->setEnabled(!matchToday);
    nextMatch_->setToolTip(matchToday ? kMatchTodayTip : kNextMatchTip);
    // A career that is over is only looked at: no day is played again.
    if (session_->careerEnded()) {
        playControl_->hide();
        nextMatch_->hide();
        holidayControl_->hide();
        eventCaption_->setText(qs(kEndedCaption));
    }
    const auto crest = [&](QLabel* l, const fs::path& p) {
        l->setPixmap(
            loadPicture(p).scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    crest(leftPicture_, v.next.left);
    // The crests by the clubs' names; "Doma X" / "Venku X" names the opponent.
    const QString opponent = qs(v.next.homeAway).section(' ', 1);
    if (managerPlays_) {
        namePicture(leftPicture_, "Znak: " + (v.next.managerHome ? title_->text() : opponent));
        namePicture(rightCrest_, "Znak: " + (v.next.managerHome ? opponent : title_->text()));
    } else {
        namePicture(leftPicture_, "Logo soutěže");
    }
    if (managerPlays_) {
        crest(rightCrest_, v.next.right);
        rightCrest_->show();
        versus_->show();
    } else {
        rightCrest_->hide();
        versus_->hide();
    }
    // A day without the manager's match shows the competition's logo, or the
    // neutral crest on a league day and the two breaks.
    leftPicture_->show();
    layoutCaption();
}

void TForm1::announceDay(const QString& lead) {
    QStringList parts{lead, spoken(eventCaption_->text()) + "."};
    if (managerPlays_ && !homeAway_->text().isEmpty())
        parts << homeAway_->text() + ".";
    parts << "Konto: " + money_->text() + ".";
    parts << "Kolo: " + round_->text() + ", pořadí: " + place_->text() + ".";
    // Told apart from the day before even when nothing else changed.
    parts << QString("Na řadě je %1. den sezóny.").arg(session_->game().state.day + 1);
    announcer_->say(parts.join(' '), playControl_->isVisible() ? playControl_ : nullptr);
}

QString TForm1::announcement() const {
    return announcer_->accessibleName();
}

void TForm1::prepareScreen() {
    if (seed_)
        rnd_.reseed(*seed_);
    else
        rnd_.reseedFromClock();
    guarded([&] {
        background_->setPixmap(loadPicture(program_.picture("pozadi.jpg")));
        // The arrows are drawn on black, which lets the background through.
        arrow_ = loadPicture(program_.picture("sipka.bmp"));
        arrow_.setMask(arrow_.createMaskFromColor(Qt::black));
        arrowLit_ = loadPicture(program_.picture("sipka2.bmp"));
        arrowLit_.setMask(arrowLit_.createMaskFromColor(Qt::black));
        menuPicture_ = loadPicture(program_.picture("menu.gif"));
        playPicture_ = loadPicture(program_.picture("dalsi.gif"));
        for (QLabel* a : arrows_)
            a->setPixmap(arrow_);
        logoMovie_->setFileName(QString::fromStdString(program_.picture("logo.gif").string()));
        logo_->setMovie(logoMovie_);
        logoMovie_->jumpToFrame(0);
        layoutAll();
        welcome_->setPicture(loadPicture(program_.picture("uvod.jpg")));
    });
}

void TForm1::FormActivate() {
    if (started_)
        return;
    started_ = true;
    prepareScreen();
    execCentred(welcome_);
    // The player must start or load a game, or end.
    while (!ending_) {
        if (savedGames_->run(false) == Tmenuform::Outcome::Quit || ending_) {
            ending_ = true;
            break;
        }
        if (loadChosenSlot())
            break;
    }
    if (ending_) {
        QApplication::quit();
        return;
    }
    // The keyboard belongs to the game at once: Space plays the first day
    // without a click on the window first.
    raise();
    activateWindow();
}

bool TForm1::loadChosenSlot() {
    try {
        session_->loadSlot(savedGames_->chosenSlot());
        damaged_ = false;
        refresh();
        announceDay("Hra nahrána: " + title_->text() + ".");
        // An ended career opens on its epilogue.
        if (session_->careerEnded())
            showEpilogue();
        // The keyboard goes to the play control (also when the window is
        // activated again as the menu closes), so Space plays the first day.
        playControl_->setFocus(Qt::OtherFocusReason);
        return true;
    } catch (const IoError& e) {
        questionBox_->showMessage(qs(e.what()));
        // The menu opens next time on the game that is still loaded.
        if (session_->loaded())
            savedGames_->setChosenSlot(std::stoi(session_->game().state.slotName.str()));
        return false;
    }
}

template <class Play> void TForm1::playing(Play&& play, const std::function<void()>& afterwards) {
    busy_ = true;
    keyDown_ = 0;
    popup_->hide();
    bool dismissed = false;
    try {
        dismissed = play();
    } catch (const IoError& e) {
        // Said once: the day that failed left the files as they were, and
        // the play controls go away until another game is loaded, instead
        // of failing the same way at every click.
        damaged_ = true;
        playControl_->hide();
        nextMatch_->hide();
        holidayControl_->hide();
        questionBox_->showMessage(qs(e.what()) + "\n\n" + qs(kGameDamaged));
    }
    skipPanel_->hide();
    skipping_ = false;
    if (dismissed) {
        // The dismissal ends the game: the career's epilogue, then the window
        // closes without the question.
        dismissed_ = true;
        showEpilogue();
        close();
    }
    if (afterwards)
        afterwards();
    busy_ = false;
}

void TForm1::playDay() {
    if (busy_ || !session_->loaded() || damaged_ || session_->careerEnded())
        return;
    playing([&] {
        ui_->newDay();
        bool dismissed = false;
        const int day = session_->game().state.day;
        withDayNews(QString("Den %1").arg(day), [&] {
            dismissed = session_->playDay() == DayOutcome::Dismissed;
            if (!dismissed) {
                refresh();
                announceDay("Den odehrán.");
            }
        });
        return dismissed;
    });
}

void TForm1::playToNextMatch() {
    // Disabled on the manager's match day: that day is played with the play control.
    if (busy_ || !session_->loaded() || damaged_ || !nextMatch_->isEnabled() ||
        session_->careerEnded())
        return;
    playing([&] {
        skipping_ = true;
        stopSkipping_ = false;
        // The manager plays every league round: the next one bounds the days.
        const int most = std::max(1, daysToNextLeagueDay(session_->game().state.day));
        skipBar_->setRange(0, most);
        skipBar_->setValue(0);
        skipText_->setText("Hraje se do dalšího zápasu (Esc zastaví)");
        skipPanel_->show();
        skipPanel_->raise();
        ui_->newDay();
        bool dismissed = false;
        const int first = session_->game().state.day;
        withDayNews(QString("Do dalšího zápasu, od dne %1").arg(first), [&] {
            dismissed = session_->playToNextMatch([&](int played) {
                refresh();
                ui_->newDay();
                ui_->newsDay = session_->game().state.day;
                skipBar_->setMaximum(std::max(most, played));
                skipBar_->setValue(played);
                skipText_->setText(QString("Odehráno dní: %1 (Esc zastaví)").arg(played));
                // Lets the caption repaint and an Escape arrive between two days.
                QCoreApplication::processEvents();
                return !stopSkipping_ && !ending_;
            }) == SkipStop::Dismissed;
            if (!dismissed) {
                refresh();
                announceDay("Hra se zastavila.");
            }
        });
        return dismissed;
    });
}

template <class F> void TForm1::withDayNews(const QString& caption, F&& play) {
    DayNews news;
    const bool gather = UserSettings::dayNews();
    if (gather) {
        ui_->newsDay = session_->game().state.day;
        ui_->gatherInto(&news);
    }
    struct Stop {
        QtUi& ui;
        ~Stop() { ui.gatherInto(nullptr); }
    } stop{*ui_};
    play();
    ui_->gatherInto(nullptr);
    if (!news.empty())
        news_->run(news, caption);
}

void TForm1::playHoliday() {
    if (busy_ || !session_->loaded() || damaged_ || !holidayControl_->isEnabled() ||
        session_->careerEnded())
        return;
    const int from = session_->game().state.day;
    popup_->hide();
    keyDown_ = 0;
    busy_ = true;
    const bool chosen = holiday_->run(from);
    busy_ = false;
    if (!chosen) {
        keyboardToPlayControl();
        return;
    }
    const int to = holiday_->toDay();
    Session::Holiday h;
    // A holiday stops before the season end, so it never dismisses.
    playing(
        [&] {
            skipping_ = true;
            stopSkipping_ = false;
            skipBar_->setRange(0, std::max(1, to - std::max(0, from)));
            skipBar_->setValue(0);
            skipText_->setText(QString("Dovolená do dne %1 (Esc zastaví)").arg(to));
            skipPanel_->show();
            skipPanel_->raise();
            h = session_->playHoliday(to, holiday_->acceptOffers(), [&](int played) {
                refresh();
                skipBar_->setValue(played);
                skipText_->setText(QString("Dovolená: den %1 z %2 (Esc zastaví)")
                                       .arg(session_->game().state.day)
                                       .arg(to));
                QCoreApplication::processEvents();
                return !stopSkipping_ && !ending_;
            });
            refresh();
            announceDay(h.cancelled ? "Dovolená přerušena." : "Dovolená skončila.");
            return false;
        },
        [&] {
            keyboardToPlayControl();
            if (!damaged_ && h.days > 0)
                news_->run(h.news, QString(h.cancelled ? "Dovolená přerušena: dny %1–%2"
                                                       : "Dovolená: dny %1–%2")
                                       .arg(std::max(0, from))
                                       .arg(session_->game().state.day - 1));
        });
}

void TForm1::menuControlClick() {
    if (busy_ || !session_->loaded())
        return;
    busy_ = true;
    popup_->hide();
    try {
        session_->saveState();
    } catch (const IoError& e) {
        // The league files may be ahead of the main.sav on disk: opening the
        // menu would let the player load that older state over them.
        questionBox_->showMessage(qs(e.what()) + "\n\n" + qs(kMenuNotOpened));
        busy_ = false;
        return;
    }
    savedGames_->setLoadedSlot(std::stoi(session_->game().state.slotName.str()));
    if (savedGames_->run(true) == Tmenuform::Outcome::Quit || ending_) {
        busy_ = false;
        return;
    }
    loadChosenSlot();
    busy_ = false;
}

void TForm1::showEpilogue() {
    guarded([&] { epilog_->run(session_->game()); });
}

void TForm1::menuEntryClick(int entry) {
    if (busy_)
        return;
    // A career that is over is looked at (its history, tables, cup screens
    // and chronicle), never changed.
    if (session_->loaded() && session_->careerEnded() && entry != kHistorie &&
        entry != kStatistiky) {
        popup_->hide();
        questionBox_->showMessage(qs(kCareerEndedText));
        return;
    }
    if (entry == kSkaut) {
        popup_->hide();
        keyboardToPlayControl();
        openScout();
        return;
    }
    if (entry != kObchod && entry != kStatistiky) {
        popup_->hide();
        keyboardToPlayControl();
        if (entry == kKlub)
            showFinance();
        else if (entry == kSoupiska)
            showSquad();
        else if (entry == kHistorie)
            showHistory();
        return;
    }
    if (popup_->isVisible()) {
        popup_->hide();
        return;
    }
    popupEntry_ = entry;
    popup_->clear();
    popup_->setAccessibleName(kEntries[entry]);
    if (entry == kObchod)
        popup_->addItems({"Trh hráčů", "Nákup hráčů", "Hledat hráče", "Sledovaní hráči"});
    else
        popup_->addItems(
            {"1.liga", "2.liga", "pohár ČMFS", "pohár UEFA", "Liga Mistrů", "Kronika"});
    const QLabel* arrow = arrows_[static_cast<std::size_t>(entry)];
    int width = 0;
    for (int i = 0; i < popup_->count(); ++i)
        width = std::max(width, popup_->fontMetrics().horizontalAdvance(popup_->item(i)->text()));
    const int rowHeight = popup_->sizeHintForRow(0);
    popup_->setGeometry(arrow->geometry().right() - 2, arrow->geometry().center().y() - 2,
                        width + 24, (rowHeight + 1) * popup_->count() + 3);
    popup_->show();
    popup_->raise();
    popup_->setCurrentRow(0);
    // Opened by a click or a key, its rows follow the arrows and Enter.
    popup_->setFocus();
}

void TForm1::popupRowClick(int row) {
    keyboardToPlayControl();
    popup_->hide();
    if (popupEntry_ == kStatistiky && (row == 0 || row == 1))
        showStatistics(row + 1);
    else if (popupEntry_ == kStatistiky && row == 2)
        Button9Click();
    else if (popupEntry_ == kStatistiky && (row == 3 || row == 4))
        showEuropean(row);
    else if (popupEntry_ == kStatistiky && row == 5)
        showChronicle();
    if (popupEntry_ == kObchod && row == 0)
        openMarket();
    if (popupEntry_ == kObchod && row == 1)
        openTrade();
    if (popupEntry_ == kObchod && (row == 2 || row == 3))
        openFinder(row == 3);
}

void TForm1::Button9Click() {
    if (!session_->loaded())
        return;
    guarded([&] { showCupScreen(session_->game()); });
}

// "pohár UEFA" (row 3) and "Liga Mistrů" (row 4) of "Statistiky".
void TForm1::showEuropean(int row) {
    if (!session_->loaded())
        return;
    guarded([&] {
        if (row == 3)
            showUefaScreen(session_->game());
        else
            showChampionsScreen(session_->game());
    });
}

void TForm1::openTrade() {
    if (!session_->loaded())
        return;
    guarded([&] {
        session_->saveState();
        const Game& g = session_->game();
        const int slot = std::stoi(g.state.slotName.str());
        trade_->run(g.files(), title_->text(), qs(slotGameName(readSlotList(program_), slot)),
                    [this](const TradeWindow& window) { session_->confirmTrade(window); });
        refresh();
    });
}

void TForm1::openTradeAt(const PlayerPlace& mark) {
    if (!session_->loaded())
        return;
    guarded([&] {
        session_->saveState();
        const Game& g = session_->game();
        const int slot = std::stoi(g.state.slotName.str());
        trade_->run(
            g.files(), title_->text(), qs(slotGameName(readSlotList(program_), slot)),
            [this](const TradeWindow& window) { session_->confirmTrade(window); }, mark);
        refresh();
    });
}

void TForm1::openFinder(bool shortlist) {
    if (!session_->loaded())
        return;
    Thledatform::Actions a;
    a.showError = [this](const QString& t) { questionBox_->showMessage(t); };
    a.openTrade = [this](const FoundPlayer& p) { openTradeAt({p.league, p.club, p.slot}); };
    a.scout = [this](const FoundPlayer& p) {
        guarded([&] { session_->giveScoutTask(p.league, p.club, p.slot); });
    };
    a.careerCard = [this](const FoundPlayer& p) {
        careerCard_->run(session_->game().files(), p.id);
    };
    guarded([&] {
        Game& g = session_->game();
        finder_->run(g.files(), g.state,
                     shortlist ? Thledatform::Mode::Shortlist : Thledatform::Mode::Finder, a);
        refresh();
    });
}

void TForm1::openMarket() {
    if (!session_->loaded())
        return;
    guarded([&] { market_->run(marketRows(session_->game().files(), session_->game().state)); });
}

void TForm1::openScout() {
    if (!session_->loaded())
        return;
    guarded([&] { scout_->run(session_->game().state); });
}

void TForm1::showStatistics(int league) {
    if (!session_->loaded())
        return;
    // Opened from the menu, a scorer's or a goalkeeper's row opens his
    // career card; the tables of the season end offer none.
    tables_->setCareerCard([this](int n, int club, int slot) {
        Store& files = session_->game().files();
        guarded([&] { careerCard_->run(files, playerId(files, n, club, slot)); });
    });
    guarded([&] {
        const LeagueTables t = tabulka(session_->game(), league, statisticsCaption(league));
        ui_->showTables(t);
    });
    tables_->setCareerCard({});
}

void TForm1::showFinance() {
    if (!session_->loaded())
        return;
    guarded([&] { finance_->run(*session_); });
    guarded([&] {
        session_->reloadClub();
        refresh();
    });
}

void TForm1::showSquad() {
    if (!session_->loaded())
        return;
    const Game& g = session_->game();
    guarded([&] {
        squadView_->run(g.files(), kDomesticCodes.code(g.state.league, g.state.clubIndex));
    });
    guarded([&] {
        session_->reloadClub();
        refresh();
    });
}

void TForm1::showChronicle() {
    if (!session_->loaded())
        return;
    guarded([&] { chronicle_->run(session_->game()); });
}

void TForm1::showHistory() {
    if (!session_->loaded())
        return;
    guarded([&] { history_->run(session_->game()); });
}

void TForm1::highlight(int entry) {
    if (entry == lit_)
        return;
    if (lit_ >= 0) {
        entries_[static_cast<std::size_t>(lit_)]->setDotColour(Qt::white);
        if (!arrow_.isNull())
            arrows_[static_cast<std::size_t>(lit_)]->setPixmap(arrow_);
    }
    lit_ = entry;
    if (lit_ >= 0) {
        entries_[static_cast<std::size_t>(lit_)]->setDotColour(QColor(0, 255, 0));
        if (!arrowLit_.isNull())
            arrows_[static_cast<std::size_t>(lit_)]->setPixmap(arrowLit_);
    }
}

void TForm1::clearHighlight() {
    highlight(-1);
    if (logoMovie_->state() == QMovie::Running) {
        logoMovie_->stop();
        logoMovie_->jumpToFrame(0);
    }
}

void TForm1::mouseMoveEvent(QMouseEvent*) {
    // The pointer is over the background.
    clearHighlight();
}

void TForm1::changeEvent(QEvent* event) {
    // A window opened over the main screen: the pointer has left the menu,
    // and a key pressed from now on belongs to that window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        highlight(-1);
        keyDown_ = 0;
    }
    QWidget::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 6; ++i) {
        if (watched != entries_[static_cast<std::size_t>(i)] &&
            watched != arrows_[static_cast<std::size_t>(i)])
            continue;
        switch (event->type()) {
        case QEvent::Enter:
            highlight(i);
            break;
        case QEvent::MouseMove:
            highlight(i);
            return true; // the background must not see it and clear the entry
        case QEvent::Leave:
            if (lit_ == i)
                highlight(-1); // entering the entry's other half lights it again
            break;
        case QEvent::MouseButtonPress:
            menuEntryClick(i);
            return true;
        default:
            break;
        }
    }
    if (watched == popup_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (popup_->currentRow() >= 0)
                popupRowClick(popup_->currentRow());
            return true;
        }
        if (key == Qt::Key_Escape || key == Qt::Key_Left) {
            if (popupEntry_ >= 0)
                entries_[static_cast<std::size_t>(popupEntry_)]->setFocus();
            popup_->hide();
            return true;
        }
    }
    if (watched == playControl_ && event->type() == QEvent::MouseButtonPress) {
        playDay();
        return true;
    }
    if (watched == nextMatch_ && event->type() == QEvent::MouseButtonPress) {
        playToNextMatch();
        return true;
    }
    if (watched == holidayControl_ && event->type() == QEvent::MouseButtonPress) {
        playHoliday();
        return true;
    }
    if (watched == menuControl_ && event->type() == QEvent::MouseButtonPress) {
        menuControlClick();
        return true;
    }
    if (watched == logo_) {
        if (event->type() == QEvent::Enter && logoMovie_->state() != QMovie::Running)
            logoMovie_->start();
        if (event->type() == QEvent::MouseButtonPress) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(
                QString::fromStdString(program_.picture("napoveda.html").string())));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int TForm1::focusedEntry() const {
    for (int i = 0; i < 6; ++i)
        if (entries_[static_cast<std::size_t>(i)]->hasFocus())
            return i;
    return -1;
}

void TForm1::keyboardToPlayControl() {
    if (playControl_->isVisible())
        playControl_->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void TForm1::activateFocused(bool playsDay) {
    if (const int entry = focusedEntry(); entry >= 0) {
        menuEntryClick(entry);
        return;
    }
    if (menuControl_->hasFocus()) {
        menuControlClick();
        return;
    }
    if (playsDay)
        playDay();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    const int entry = focusedEntry();
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            keyDown_ = event->key();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The arrows walk the menu, from the top or the bottom when the
        // keyboard stands elsewhere.
        if (entry < 0)
            entries_[event->key() == Qt::Key_Up ? 5u : 0u]->setFocus();
        else
            entries_[static_cast<std::size_t>((entry + (event->key() == Qt::Key_Up ? 5 : 1)) % 6)]
                ->setFocus();
        return;
    case Qt::Key_Right:
        if (popup_->isVisible() && entry == popupEntry_)
            popup_->setFocus();
        return;
    case Qt::Key_Escape:
        // While days are skipped, Escape stops after the current day.
        if (skipping_) {
            stopSkipping_ = true;
            return;
        }
        popup_->hide();
        keyboardToPlayControl();
        return;
    case Qt::Key_Z:
    case Qt::Key_N:
    case Qt::Key_D:
        if (!event->isAutoRepeat())
            keyDown_ = event->key();
        return;
    case Qt::Key_F11:
        toggleWindowMode();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Z &&
        key != Qt::Key_N && key != Qt::Key_D) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (event->isAutoRepeat())
        return;
    const bool pressedHere = keyDown_ == key;
    keyDown_ = 0;
    if (!pressedHere)
        return;
    if (key == Qt::Key_Z)
        playToNextMatch();
    else if (key == Qt::Key_N)
        openSettings();
    else if (key == Qt::Key_D)
        playHoliday();
    else
        activateFocused(key == Qt::Key_Space);
}

void TForm1::openSettings() {
    if (busy_)
        return;
    popup_->hide();
    if (settings_->run()) {
        // The new look: the screen lays itself out at the new text size.
        layoutAll();
        refresh();
    }
    keyboardToPlayControl();
}

void TForm1::toggleWindowMode() {
    if (!isFullScreen()) {
        showFullScreen();
        return;
    }
    showNormal();
    fitWindowMode(kWindowFrame);
    // The window manager frames the window a moment later; with its real
    // frame known, the window is placed once more.
    QTimer::singleShot(300, this, [this] {
        if (!isFullScreen() && isVisible())
            fitWindowMode(kWindowFrame);
    });
}

void TForm1::fitWindowMode(const QMargins& assumed) {
    // A window of its own: 4:3, as large as the screen allows, its title bar
    // on the screen. The frame is the window manager's once it has one.
    const QScreen* where = screen();
    const QRect available = where ? where->availableGeometry() : QRect(0, 0, 800, 600);
    const QRect client = geometry(), frame = frameGeometry();
    const QMargins known(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect wanted = windowModeRect(available, known.top() > 0 ? known : assumed);
    if (wanted != client)
        setGeometry(wanted);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!dismissed_ && !questionBox_->ask("Chceš opravdu skončit?")) {
        event->ignore();
        return;
    }
    ending_ = true;
    // The day's work is saved at its end; saving once more on the way out
    // costs nothing and keeps the game as the player leaves it. A dismissed
    // manager's game stays as the season end left it.
    if (session_->loaded() && !dismissed_)
        guarded([&] { session_->saveState(); });
    event->accept();
}

} // namespace dravelin::screens
