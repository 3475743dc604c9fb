/*
 * Builds a tabbed dialog once and fills it from a ChronicleView, turning its rows into small HTML
 * pages. prepare() has to come first: it makes the view, then loads the lists and filters with
 * their signals held back. After that, a choice in a list or box runs through the constructor's
 * connections to the matching fill or show method, which reads the view and redraws its page.
 * resultDays_ and shown_ are tied by index to the rounds' box and the match list, so each pair has
 * to be rebuilt together. A linked name on the season page leads to openCard().
 */
#include "screens/kronika_u.h"

#include "calendar/calendar.h"
#include "core/words.h"
#include "match/hra.h"
#include "screens/common.h"
#include "screens/karta_u.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace dravelin::screens {

namespace {

// The scheme of a link that opens a player's career card: "karta:<identity>".
constexpr const char* kCardLink = "karta";

// Texts from the chronicle pass through here before they join a page, so that a "&" or "<" in a
// club's name is shown as a character and is not read as markup.
QString esc(const std::string& utf8) {
    return qs(utf8).toHtmlEscaped();
}

// A season goes by the year it starts in: 2001 gives "2001/2002".
QString seasonOf(int year) {
    return QString("%1/%2").arg(year).arg(year + 1);
}

QTextBrowser* page(QWidget* parent, const char* name, const char* accessible) {
    auto* b = new QTextBrowser(parent);
    b->setObjectName(name);
    b->setAccessibleName(QString::fromUtf8(accessible));
    b->setFont(scaledFont(11));
    // A clicked link is only reported through anchorClicked. Otherwise the browser would try to
    // load "karta:…" as a document of its own and lose the page.
    b->setOpenLinks(false);
    return b;
}

QComboBox* combo(QWidget* parent, const char* name, const char* accessible) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(QString::fromUtf8(accessible));
    c->setFont(scaledFont(11));
    return c;
}

// Wide enough for its longest choice ("Všechny sezóny", "Všechny soutěže")
// with the game's padding and arrow, which the box's own size leaves out.
void fitChoices(QComboBox* c) {
    // The width is measured from the items present, so this has to be called again after the box
    // is refilled. An empty box gets the padding alone.
    int widest = 0;
    for (int i = 0; i < c->count(); ++i)
        widest = std::max(widest, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    c->setMinimumWidth(widest + static_cast<int>(std::lround(40 * dialogScale())));
}

QString tableHtml(const ChronicleView& v, const std::array<TTableRow, 16>& rows) {
    QString h = "<table cellspacing=0 cellpadding=3><tr><th align=right>#</th><th "
                "align=left>Klub</th><th align=right>V</th><th align=right>R</th><th "
                "align=right>P</th><th align=right>Skóre</th><th align=right>Body</th></tr>";
    // The place is just a running count, and nothing is sorted here: the rows have to arrive in
    // the order of the table.
    int place = 1;
    for (const TTableRow& r : rows)
        h += QString("<tr><td align=right>%1.</td><td>%2</td><td align=right>%3</td><td "
                     "align=right>%4</td><td align=right>%5</td><td align=right>%6:%7</td><td "
                     "align=right><b>%8</b></td></tr>")
                 .arg(place++)
                 .arg(esc(v.clubName(r.club)))
                 .arg(r.wins)
                 .arg(r.draws)
                 .arg(r.losses)
                 .arg(r.goalsFor)
                 .arg(r.goalsAgainst)
                 .arg(r.points);
    return h + "</table>";
}

// Serves both scorers and goalkeepers. `keeper` changes the last column's heading and turns the
// goals into an average per match; the rows keep the order they come in.
QString statHtml(const ChronicleView& v, const std::array<TStatRow, 16>& rows, bool keeper) {
    QString h =
        QString("<table cellspacing=0 cellpadding=3><tr><th align=right>#</th><th "
                "align=left>Hráč</th><th align=left>Klub</th><th align=right>Zápasy</th><th "
                "align=right>%1</th></tr>")
            .arg(keeper ? "Průměr" : "Góly");
    int place = 1;
    for (const TStatRow& r : rows) {
        // Club 0 marks an unused slot of the fixed array. It is skipped before the place is
        // counted, so the printed places have no gaps.
        if (r.club == 0)
            continue;
        QString value = QString::number(r.goals);
        // A goalkeeper without a match keeps the plain number of goals, which also avoids dividing
        // by zero.
        if (keeper && r.matches > 0) {
            // The average is held in whole tenths and cut, not rounded: 25 goals in 30 matches
            // give 250 / 30 = 8, shown as "0,8" with a decimal comma.
            const int x = r.goals * 10 / r.matches;
            value = QString("%1,%2").arg(x / 10).arg(x % 10);
        }
        // A player known by his identity opens his career card.
        QString name = esc(v.name(r.name));
        // Identity 0 means the player is not known, and his name stays plain text. For the others
        // the number after the scheme is what the anchorClicked handler in the constructor reads
        // back.
        if (r.player != 0)
            name = QString("<a href=\"%1:%2\" style=\"color:#ffd84a\">%3</a>")
                       .arg(kCardLink)
                       .arg(r.player)
                       .arg(name);
        h += QString("<tr><td align=right>%1.</td><td>%2</td><td>%3</td><td align=right>%4</td><td "
                     "align=right><b>%5</b></td></tr>")
                 .arg(place++)
                 .arg(name)
                 .arg(esc(v.clubName(r.club)))
                 .arg(r.matches)
                 .arg(value);
    }
    return h + "</table>";
}

// Results grouped under their round's caption, a round a table: the home
// club, the score and the away club in columns, how a level tie went on
// after them.
QString resultsHtml(const ChronicleView& v, const std::vector<const TResult*>& results) {
    QString h;
    std::string heading;
    for (const TResult* r : results) {
        const std::string caption = competitionName(r->kind) + ", " + roundCaption(*r);
        // Only neighbouring results are compared, so the results of one round have to follow each
        // other. A caption that came back later would open a second table under the same heading.
        if (caption != heading) {
            // The table of the previous round is still open here; before the first round there is
            // none to close.
            if (!heading.empty())
                h += "</table>";
            h += "<p><b>" + esc(caption) + "</b></p><table cellspacing=0 cellpadding=2>";
            heading = caption;
        }
        h += "<tr><td align=right>" + esc(v.clubName(r->home)) + "</td><td>–</td><td>" +
             esc(v.clubName(r->away)) + "</td><td align=center>" +
             QString("<b>%1:%2</b>").arg(r->homeGoals).arg(r->awayGoals) + "</td><td>" +
             esc(decisionText(v, *r)) + "</td></tr>";
    }
    // An empty text means there was no result at all. Otherwise the last round's table is still
    // open and is closed here.
    return h.isEmpty() ? QString::fromUtf8("<p>Žádné zápasy.</p>") : h + "</table>";
}

} // namespace

// Creates the widgets of all four tabs but puts no chronicle data in them; prepare() does that and
// can be called again on the same dialog.
Tkronikaform::Tkronikaform(QWidget* parent) : QDialog(parent) {
    setObjectName("kronikaform");
    setWindowTitle("Kronika");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->setFont(scaledFont(11, true));
    layout->addWidget(tabs_);

    // Seasons: the list above, the chosen season's page below.
    auto* seasonsTab = new QWidget(tabs_);
    auto* sl = new QVBoxLayout(seasonsTab);
    // The six columns match the six cells that prepare() writes for each season, in the same
    // order.
    seasons_ = new QTableWidget(0, 6, seasonsTab);
    seasons_->setObjectName("seasons");
    seasons_->setAccessibleName(QString::fromUtf8("Sezóny"));
    seasons_->setHorizontalHeaderLabels(
        {QString::fromUtf8("Sezóna"), "1.liga", "2.liga", QString::fromUtf8("Pohár ČMFS"),
         QString::fromUtf8("Pohár UEFA"), QString::fromUtf8("Liga mistrů")});
    seasons_->verticalHeader()->hide();
    seasons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    seasons_->setSelectionBehavior(QAbstractItemView::SelectRows);
    seasons_->setSelectionMode(QAbstractItemView::SingleSelection);
    seasons_->setFont(scaledFont(10));
    setHeaderFont(seasons_->horizontalHeader(), 10);
    seasons_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    seasons_->verticalHeader()->setDefaultSectionSize(static_cast<int>(18 * k));
    sl->addWidget(seasons_, 2);
    seasonPart_ = combo(seasonsTab, "seasonPart", "Část sezóny");
    // The order of these entries matters: fillSeasonPage() branches on the index, with 0 and 1 for
    // the leagues, 2 for the cups and moves between leagues, and the rest for the results.
    seasonPart_->addItems({QString::fromUtf8("1.liga: tabulka a střelci"),
                           QString::fromUtf8("2.liga: tabulka a střelci"),
                           QString::fromUtf8("Poháry, postupy a sestupy"),
                           QString::fromUtf8("Výsledky po kolech")});
    sl->addWidget(seasonPart_);
    seasonPage_ = page(seasonsTab, "seasonPage", "Sezóna");
    sl->addWidget(seasonPage_, 3);
    tabs_->addTab(seasonsTab, QString::fromUtf8(kTabs[0]));

    // The running season's results.
    auto* resultsTab = new QWidget(tabs_);
    auto* rl = new QVBoxLayout(resultsTab);
    resultsRound_ = combo(resultsTab, "resultsRound", "Kolo");
    rl->addWidget(resultsRound_);
    resultsPage_ = page(resultsTab, "resultsPage", "Výsledky");
    rl->addWidget(resultsPage_);
    tabs_->addTab(resultsTab, QString::fromUtf8(kTabs[1]));

    // The club's matches.
    auto* matchesTab = new QWidget(tabs_);
    auto* ml = new QVBoxLayout(matchesTab);
    auto* filters = new QHBoxLayout;
    matchSeason_ = combo(matchesTab, "matchSeason", "Sezóna");
    matchCompetition_ = combo(matchesTab, "matchCompetition", "Soutěž");
    matchAgainst_ = combo(matchesTab, "matchAgainst", "Soupeř");
    filters->addWidget(matchSeason_);
    filters->addWidget(matchCompetition_);
    filters->addWidget(matchAgainst_, 1);
    ml->addLayout(filters);
    headToHead_ = new QLabel(matchesTab);
    headToHead_->setObjectName("headToHead");
    headToHead_->setFont(scaledFont(11, true));
    headToHead_->setWordWrap(true);
    ml->addWidget(headToHead_);
    auto* split = new QHBoxLayout;
    matches_ = new QListWidget(matchesTab);
    matches_->setObjectName("matches");
    matches_->setAccessibleName(QString::fromUtf8("Zápasy klubu"));
    matches_->setFont(scaledFont(10));
    split->addWidget(matches_, 1);
    report_ = page(matchesTab, "report", "Zápis o zápase");
    split->addWidget(report_, 1);
    ml->addLayout(split, 1);
    tabs_->addTab(matchesTab, QString::fromUtf8(kTabs[2]));

    records_ = page(tabs_, "records", "Rekordy");
    tabs_->addTab(records_, QString::fromUtf8(kTabs[3]));

    close_ = new QPushButton("OK", this);
    close_->setObjectName("close");
    close_->setFont(scaledFont(13, true));
    close_->setMinimumWidth(static_cast<int>(100 * k));
    // Without this the button could act as the dialog's default, and Enter pressed in a list or a
    // box would close the chronicle.
    close_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    // The connections come last, when every widget exists. Adding the entries of seasonPart_ above
    // already changed its index from -1 to 0, which would otherwise have called fillSeasonPage()
    // during construction.
    connect(seasons_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { openSeason(row); });
    connect(seasonPart_, &QComboBox::currentIndexChanged, this, [this] { fillSeasonPage(); });
    connect(seasonPage_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool ok = false;
        // In "karta:125" the scheme is "karta" and the path is "125". A card opens only if the
        // scheme fits and the path is a number other than 0; other links are ignored.
        const PlayerId player = url.path().toUInt(&ok);
        if (url.scheme() == kCardLink && ok && player != 0)
            openCard(player);
    });
    connect(resultsRound_, &QComboBox::currentIndexChanged, this, [this] { fillResults(); });
    // The three filters share one handler, as fillMatches() reads all of them each time.
    for (QComboBox* c : {matchSeason_, matchCompetition_, matchAgainst_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { fillMatches(); });
    connect(matches_, &QListWidget::currentRowChanged, this, [this](int row) { showReport(row); });
}

Tkronikaform::~Tkronikaform() = default;

void Tkronikaform::prepare(Game& game) {
    // Only the pointer is kept, for openCard() to reach the files later, so the game has to
    // outlive the use of this dialog.
    game_ = &game;
    view_ = std::make_unique<ChronicleView>(game.files(), game.managerClub().name.str());
    runningYear_ = runningYear(game);
    const ChronicleView& v = *view_;

    // The seasons, the latest first.
    const std::vector<SeasonRow> rows = seasonRows(v);
    // Rebuilding the rows could change the current cell and send openSeason() into a half-filled
    // table, so the signals wait until all rows are in.
    seasons_->blockSignals(true);
    seasons_->clearSelection();
    seasons_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rows are taken from the back: of three seasons, table row 0 shows rows[2] and row 2
        // shows rows[0].
        const SeasonRow& r = rows[rows.size() - 1 - i];
        const std::string cells[6] = {r.seasonText, r.champion1, r.champion2,
                                      r.cup,        r.uefa,      r.champions};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(qs(cells[c]));
            // The year travels with the cell, so openSeason() needs no knowledge of the reversed
            // order. It reads the cell of column 0.
            item->setData(Qt::UserRole, r.year);
            item->setToolTip(qs(r.manager));
            seasons_->setItem(static_cast<int>(i), c, item);
        }
    }
    seasons_->blockSignals(false);
    // -1 stands for no opened season. With an empty chronicle it stops fillSeasonPage() from
    // replacing the text set below when another part is chosen.
    openedYear_ = -1;
    if (!rows.empty())
        seasons_->setCurrentCell(0, 0);
    else
        seasonPage_->setHtml(QString::fromUtf8(
            "<p>Kronika zatím nemá žádnou ukončenou sezónu. Každá sezóna se do ní zapíše na "
            "jejím konci.</p>"));

    // The running season's days with matches.
    resultDays_.clear();
    // A day usually has several results; the set keeps it once and puts the days in ascending
    // order.
    std::set<int> days;
    for (const TResult* r : filterResults(v, runningYear_, {}))
        days.insert(r->day);
    resultsRound_->blockSignals(true);
    resultsRound_->clear();
    for (int d : days) {
        const CalendarDay* day = calendarDay(d);
        QString caption =
            day != nullptr && day->kind == DayKind::League
                ? QString::fromUtf8("%1. ligové kolo")
                      .arg(1 +
                           [&] {
                               // The number of a league round is one more than the count of league
                               // days before it: with league days 3, 10 and 17, day 17 finds two
                               // earlier ones and becomes round 3. Days of other kinds are not
                               // counted and show their own caption.
                               int n = 0;
                               for (int e = 0; e < d; ++e)
                                   if (calendarDay(e) && calendarDay(e)->kind == DayKind::League)
                                       ++n;
                               return n;
                           }())
                : qs(day != nullptr && day->caption ? day->caption : "");
        resultsRound_->addItem(caption);
        // Pushed together with the item above, so that index i of the box is resultDays_[i], also
        // for a day without a caption.
        resultDays_.push_back(d);
    }
    resultsRound_->blockSignals(false);
    fitChoices(resultsRound_);
    // Opens on the last day that has results.
    if (!resultDays_.empty())
        resultsRound_->setCurrentIndex(static_cast<int>(resultDays_.size()) - 1);
    // The call is needed even after the index was set. With a single day the box already stood at
    // 0, so no signal came, and with no day at all the page still has to say so.
    fillResults();

    // The filters of the club's matches.
    for (QComboBox* c : {matchSeason_, matchCompetition_, matchAgainst_}) {
        // Clearing a box and adding its first item both change its index, and each change would
        // run fillMatches() on filters that are only partly loaded.
        c->blockSignals(true);
        c->clear();
    }
    // The data of the first entry means "no limit": -1 for the seasons, 0 for the competitions and
    // the opponents. fillMatches() translates these values back.
    matchSeason_->addItem(QString::fromUtf8("Všechny sezóny"), -1);
    std::set<int> years;
    std::set<std::uint16_t> opponents;
    // The unfiltered list is read once, so the boxes offer only the years and opponents the club
    // really has matches with.
    for (const ClubMatch& m : managerMatches(v, std::nullopt, std::nullopt, 0)) {
        years.insert(m.result->year);
        // Side 2 means the manager's club played away, so the opponent is the home club; otherwise
        // it is the away club.
        const int side = managerSide(v, *m.result);
        opponents.insert(side == 2 ? m.result->home : m.result->away);
    }
    for (auto it = years.rbegin(); it != years.rend(); ++it)
        matchSeason_->addItem(seasonOf(*it), *it);
    matchCompetition_->addItem(QString::fromUtf8("Všechny soutěže"), 0);
    for (int kind = 1; kind <= 5; ++kind)
        matchCompetition_->addItem(qs(competitionName(kind)), kind);
    matchAgainst_->addItem(QString::fromUtf8("Všichni soupeři"), 0);
    std::vector<std::pair<QString, std::uint16_t>> named;
    for (std::uint16_t o : opponents)
        named.emplace_back(qs(v.clubName(o)), o);
    // The set was ordered by club number. The names are sorted by the rules of the user's locale,
    // since plain character codes would put a name with "Č" after "Z".
    std::sort(named.begin(), named.end(),
              [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto& [name, ref] : named)
        matchAgainst_->addItem(name, ref);
    for (QComboBox* c : {matchSeason_, matchCompetition_, matchAgainst_}) {
        c->blockSignals(false);
        fitChoices(c);
    }
    // One call after all three boxes are ready replaces the signals that were held back.
    fillMatches();

    // The records.
    const RecordsView r = recordsView(v, game.files());
    QString h = "<table cellpadding=3>";
    // Adds one line to `h`, escaping the value but not the label, which is a literal from this
    // method.
    const auto row = [&](const char* what, const std::string& text) {
        h += "<tr><td><b>" + QString::fromUtf8(what) + "</b></td><td>" + esc(text) + "</td></tr>";
    };
    row("Nejvíce ligových gólů v sezóně:", r.mostGoals);
    row("Největší výhra:", r.biggestWin);
    row("Rekordní návštěva:", r.recordAttendance);
    row("Nejdražší nákup:", r.biggestPurchase);
    row("Nejdražší prodej:", r.biggestSale);
    row("Nejdelší ligová série bez porážky:", r.unbeatenRun);
    h += "</table><p><b>" + QString::fromUtf8("Nejlepší střelci 1.ligy všech dob") +
         "</b></p><table>";
    int place = 1;
    for (const auto& [name, goals] : r.firstLeagueScorers)
        h += QString("<tr><td align=right>%1.</td><td>%2</td><td align=right>%3</td></tr>")
                 .arg(place++)
                 .arg(esc(name))
                 .arg(goals);
    if (r.firstLeagueScorers.empty())
        h += "<tr><td>–</td></tr>";
    records_->setHtml(h + "</table>");

    const double k = dialogScale();
    resize(static_cast<int>(760 * k), static_cast<int>(540 * k));
}

// Does nothing before prepare() has stored a game.
void Tkronikaform::openCard(PlayerId player) {
    if (game_ == nullptr)
        return;
    // The card is made at the first request and reused afterwards. As a child of this dialog it is
    // deleted with it.
    if (card_ == nullptr)
        card_ = new Tkartaform(this);
    try {
        card_->run(game_->files(), player);
    } catch (const IoError& e) {
        // A failed read ends with the card hidden and the reason passed to the message function,
        // if one was set. The chronicle itself stays open.
        card_->hide();
        if (message_)
            message_(qs(e.what()));
    }
}

void Tkronikaform::run(Game& game) {
    // If this throws, the dialog is never executed and the caller gets the exception.
    prepare(game);
    tabs_->setCurrentIndex(0);
    execCentred(this);
}

void Tkronikaform::openSeason(int row) {
    // The row is -1 when the table has no current cell, and the item may be absent; in both cases
    // the page stays as it is.
    if (row < 0 || row >= seasons_->rowCount() || seasons_->item(row, 0) == nullptr)
        return;
    openedYear_ = seasons_->item(row, 0)->data(Qt::UserRole).toInt();
    fillSeasonPage();
}

void Tkronikaform::fillSeasonPage() {
    if (!view_ || openedYear_ < 0)
        return;
    const ChronicleView& v = *view_;
    // If the view has no season of that year, the page keeps its former content.
    const TChronicleSeason* s = findSeason(v, openedYear_);
    if (s == nullptr)
        return;
    QString h = "<h3>" + QString::fromUtf8("Sezóna ") + seasonOf(s->year) + "</h3>";
    const int part = seasonPart_->currentIndex();
    if (part == 0 || part == 1) {
        // The table beside its scorers and goalkeepers: both read at once.
        const auto n = static_cast<std::size_t>(part);
        h += "<table cellspacing=0 cellpadding=0><tr><td valign=top>" + tableHtml(v, s->tables[n]) +
             "</td><td width=24></td><td valign=top><b>" + QString::fromUtf8("Střelci") + "</b>" +
             statHtml(v, s->scorers[n], false) + "<br><b>" + QString::fromUtf8("Brankáři") +
             "</b>" + statHtml(v, s->keepers[n], true) + "</td></tr></table>";
    } else if (part == 2) {
        // The names stand in the order of the season's finals, as one index serves both arrays.
        static constexpr const char* kFinals[3] = {"Pohár ČMFS", "Pohár UEFA", "Liga mistrů"};
        for (std::size_t f = 0; f < 3; ++f) {
            const TFinalRef& r = s->finals[f];
            h += "<p><b>" + QString::fromUtf8(kFinals[f]) + ":</b> ";
            // Winner 0 means no final is recorded, and a dash stands in for the clubs and the
            // score.
            if (r.winner == 0)
                h += "–";
            else
                h += QString::fromUtf8("vítěz ") + esc(v.clubName(r.winner)) +
                     QString::fromUtf8(", finalista ") + esc(v.clubName(r.finalist)) +
                     QString::fromUtf8(", finále %1:%2").arg(r.winnerGoals).arg(r.finalistGoals) +
                     (r.how == kTieLots ? QString::fromUtf8(" (los)") : QString());
            h += "</p>";
        }
        const auto pair = [&](const char* what, const std::array<std::uint16_t, 2>& p) {
            h += "<p><b>" + QString::fromUtf8(what) + "</b> " + esc(v.clubName(p[0])) + ", " +
                 esc(v.clubName(p[1])) + "</p>";
        };
        pair("Postup do 1.ligy:", s->upToFirst);
        pair("Sestup z 1.ligy:", s->downFromFirst);
        pair("Postup do 2.ligy:", s->upToSecond);
        pair("Sestup z 2.ligy:", s->downFromSecond);
        h += "<p><b>" + QString::fromUtf8("Manažer:") + "</b> " + esc(v.clubName(s->managerClub)) +
             QString::fromUtf8(", %1.liga, %2. místo").arg(s->managerLeague).arg(s->managerPlace) +
             "</p>";
    } else {
        // Only the year is set in the filter, so all competitions of the season are listed,
        // grouped by round in resultsHtml().
        ResultFilter f;
        f.year = s->year;
        h += resultsHtml(v, filterResults(v, runningYear_, f));
    }
    seasonPage_->setHtml(h);
}

void Tkronikaform::fillResults() {
    if (!view_)
        return;
    const int i = resultsRound_->currentIndex();
    // The index is -1 when the season has no day with a result yet.
    if (i < 0 || i >= static_cast<int>(resultDays_.size())) {
        resultsPage_->setHtml(QString::fromUtf8("<p>V této sezóně se ještě nehrálo.</p>"));
        return;
    }
    std::vector<const TResult*> day;
    // The same filter as in prepare(), now narrowed to the chosen day. All matches of that day are
    // shown, not just the club's own.
    for (const TResult* r : filterResults(*view_, runningYear_, {}))
        if (r->day == resultDays_[static_cast<std::size_t>(i)])
            day.push_back(r);
    resultsPage_->setHtml(resultsHtml(*view_, day));
}

void Tkronikaform::fillMatches() {
    if (!view_)
        return;
    const ChronicleView& v = *view_;
    const int year = matchSeason_->currentData().toInt();
    const int kind = matchCompetition_->currentData().toInt();
    const auto against = static_cast<std::uint16_t>(matchAgainst_->currentData().toInt());
    // Turns the "no limit" values of the boxes into empty optionals; for the opponent 0 is passed
    // on as it is. With -1, 0 and 0 the whole list comes back.
    shown_ = managerMatches(v, year < 0 ? std::nullopt : std::optional<int>(year),
                            kind == 0 ? std::nullopt : std::optional<int>(kind), against);
    // shown_ is already the new list while the widget still holds the old rows. A row change sent
    // now would make showReport() pair an old row with a new match.
    matches_->blockSignals(true);
    matches_->clear();
    for (const ClubMatch& m : shown_) {
        const TResult& r = *m.result;
        matches_->addItem(seasonOf(r.year) + ", " + qs(roundCaption(r)) + ": " +
                          qs(v.clubShort(r.home)) + " – " + qs(v.clubShort(r.away)) +
                          QString(" %1:%2").arg(r.homeGoals).arg(r.awayGoals));
    }
    matches_->blockSignals(false);
    if (against != 0) {
        // The balance is counted from shown_, so the chosen season and competition narrow it too.
        // Without a chosen opponent only the number of matches is given.
        const HeadToHead h = dravelin::headToHead(v, shown_);
        headToHead_->setText(QString::fromUtf8("Vzájemná bilance s %1: %2, %3, %4, %5, skóre %6:%7")
                                 .arg(qs(v.clubName(against)))
                                 .arg(qs(counted(h.matches, "zápas", "zápasy", "zápasů")))
                                 .arg(qs(counted(h.won, "výhra", "výhry", "výher")))
                                 .arg(qs(counted(h.drawn, "remíza", "remízy", "remíz")))
                                 .arg(qs(counted(h.lost, "prohra", "prohry", "proher")))
                                 .arg(h.scored)
                                 .arg(h.conceded));
    } else {
        headToHead_->setText(QString::fromUtf8("Zápasů: %1").arg(shown_.size()));
    }
    if (shown_.empty()) {
        report_->setHtml(QString::fromUtf8("<p>Žádný zápas.</p>"));
        return;
    }
    // Starts at the last match of the list: with 12 matches that is row 11.
    matches_->setCurrentRow(static_cast<int>(shown_.size()) - 1);
    showReport(matches_->currentRow());
}

void Tkronikaform::showReport(int row) {
    // Row -1, sent when the list has no current item, leaves the report unchanged.
    if (!view_ || row < 0 || row >= static_cast<int>(shown_.size()))
        return;
    // The row serves directly as the index into shown_, because fillMatches() adds one item for
    // each entry and in the same order.
    const ReportText t = reportText(*view_, shown_[static_cast<std::size_t>(row)]);
    QString h = "<p><b>" + esc(t.title) + "</b><br>" + esc(t.stadium) + " " + esc(t.crowd) + "</p>";
    h += "<p><b>" + esc(t.homeName) + " – " + esc(t.awayName) + "</b><br><b>" + esc(t.score) +
         "</b> " + esc(t.halfTime) + "</p>";
    h += "<p>" + esc(t.homeName) + "<br>" + esc(t.homeCoach) + "<br>" + esc(t.homeLineup) + "</p>";
    h += "<p>" + esc(t.awayName) + "<br>" + esc(t.awayCoach) + "<br>" + esc(t.awayLineup) + "</p>";
    h += "<p><b>" + QString::fromUtf8("Branky") + "</b><br>";
    // The home club's scorers all come before the away club's; the club's name after each tells
    // them apart.
    for (const std::string& s : t.homeScorers)
        h += esc(s) + " (" + esc(t.homeName) + ")<br>";
    for (const std::string& s : t.awayScorers)
        h += esc(s) + " (" + esc(t.awayName) + ")<br>";
    h += "</p>";
    // The paragraph is left out when there is nothing told about the match.
    if (!t.told.empty()) {
        h += "<p>";
        for (const std::string& s : t.told)
            h += esc(s) + "<br>";
        h += "</p>";
    }
    report_->setHtml(h);
}

} // namespace dravelin::screens
