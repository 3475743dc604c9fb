#include "screens/charts.h"

#include "core/money.h"
#include "screens/common.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace dravelin::screens {

namespace {

// The game's colours: gold on green.
const QColor kGold("#ffd84a");
const QColor kText("#f4f4f4");
const QColor kPlot("#0b2616");
const QColor kGrid("#2f5a3f");
const QColor kFirstBand("#1f5c38");
const QColor kSecondBand("#17432a");
// The edge of a league's band, light enough that its legend box shows.
const QColor kBandEdge("#7fa88c");

QChart* themedChart(const QString& title) {
    auto* chart = new QChart;
    chart->setBackgroundBrush(Qt::NoBrush);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setPlotAreaBackgroundBrush(kPlot);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setTitle(title);
    chart->setTitleBrush(kGold);
    chart->setTitleFont(scaledFont(14, true, "DejaVu Serif"));
    chart->legend()->setLabelColor(kText);
    chart->legend()->setFont(scaledFont(10));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Each legend entry drawn as its series is: a line as a line (dashed
    // when dashed), a square point as a square.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

void themeAxis(QAbstractAxis* axis, const QString& title = {}) {
    axis->setLabelsBrush(kText);
    axis->setLabelsFont(scaledFont(10));
    axis->setLinePenColor(kText);
    axis->setGridLineColor(kGrid);
    if (!title.isEmpty()) {
        axis->setTitleText(title);
        axis->setTitleBrush(kGold);
        axis->setTitleFont(scaledFont(10, true));
    }
}

// An amount in millions of Kč, for the value axis.
qreal millions(std::int64_t money) {
    return static_cast<qreal>(money) / 1'000'000.0;
}

// A text in the plot area, for a chart with nothing to draw.
void plotText(QChart* chart, const QString& text) {
    auto* item = new QGraphicsSimpleTextItem(text, chart);
    item->setBrush(kText);
    item->setFont(scaledFont(14, true));
    item->setZValue(100); // over the series
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [item](const QRectF& area) {
        // In the middle of the first league's band, clear of the line
        // between the leagues.
        const QPointF at(area.center().x(), area.top() + area.height() / 4);
        item->setPos(at - item->boundingRect().center());
    });
}

} // namespace

QChart* balanceChart(const std::vector<BalancePoint>& days) {
    QChart* chart = themedChart("Vývoj konta v sezóně");
    auto* account = new QLineSeries;
    account->setName("Konto");
    account->setPen(QPen(kGold, 2.5));
    account->setPointsVisible(true); // a season of one day still shows its point
    account->setMarkerSize(8);
    auto* matches = new QScatterSeries;
    matches->setName("Zápas manažerova klubu");
    matches->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    matches->setMarkerSize(9);
    matches->setColor(Qt::white);
    matches->setBorderColor(kGold);
    // The axis follows the account, so that a season's ups and downs show.
    qreal low = days.empty() ? 0 : millions(days.front().money), high = low;
    for (const BalancePoint& p : days) {
        const qreal y = millions(p.money);
        account->append(p.day, y);
        if (p.match)
            matches->append(p.day, y);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    chart->addSeries(account);
    chart->addSeries(matches);

    auto* x = new QValueAxis;
    x->setRange(0, TDayBalance::kLastDay);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(7);
    x->setLabelFormat("%d");
    themeAxis(x, "Den sezóny");
    auto* y = new QValueAxis;
    const qreal margin = std::max<qreal>(0.5, (high - low) * 0.1);
    y->setRange(low - margin, high + margin);
    y->applyNiceNumbers();
    y->setLabelFormat(high - low < 5 ? "%.1f" : "%.0f");
    themeAxis(y, "mil. Kč");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

QChart* careerChart(const std::vector<CareerRow>& seasons) {
    QChart* chart = themedChart("Kariéra manažera");
    const int n = static_cast<int>(seasons.size());
    const qreal left = -0.5, right = std::max(n, 1) - 0.5;

    // The two leagues as bands: places 1..16 of the first, 17..32 of the second.
    const auto band = [&](const char* name, qreal top, qreal bottom, const QColor& colour) {
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        upper->append(left, top);
        upper->append(right, top);
        lower->append(left, bottom);
        lower->append(right, bottom);
        auto* area = new QAreaSeries(upper, lower);
        area->setName(name);
        area->setBrush(colour);
        area->setPen(Qt::NoPen); // the plot's own edges are the axes
        return area;
    };
    QAreaSeries* first = band("1. liga", 0.5, 16.5, kFirstBand);
    QAreaSeries* second = band("2. liga", 16.5, 32.5, kSecondBand);
    // Where the first league ends: a thin line between the bands.
    auto* border = new QLineSeries;
    border->append(left, 16.5);
    border->append(right, 16.5);
    border->setPen(QPen(kBandEdge, 1));

    auto* place = new QLineSeries;
    place->setName("Umístění");
    place->setPen(QPen(kGold, 2.5));
    place->setPointsVisible(true);
    place->setMarkerSize(10); // a career of one season is one point
    auto* up = new QScatterSeries;
    up->setName("Postup");
    up->setMarkerSize(12);
    up->setColor(QColor("#58d68d"));
    up->setBorderColor(Qt::white);
    auto* down = new QScatterSeries;
    down->setName("Sestup");
    down->setMarkerSize(12);
    down->setColor(QColor("#e74c3c"));
    down->setBorderColor(Qt::white);
    auto* points = new QLineSeries;
    points->setName("Body");
    QPen dashed(Qt::white, 1.5, Qt::DashLine);
    points->setPen(dashed);
    points->setPointsVisible(true);
    points->setMarkerSize(7);

    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(left, right);
    for (int i = 0; i < n; ++i) {
        const CareerRow& s = seasons[static_cast<std::size_t>(i)];
        place->append(i, s.overallPlace());
        if (s.recorded)
            points->append(i, s.points);
        if (i > 0) {
            const int before = seasons[static_cast<std::size_t>(i - 1)].league;
            if (s.league < before)
                up->append(i, s.overallPlace());
            else if (s.league > before)
                down->append(i, s.overallPlace());
        }
        x->append(qs(s.season()), i);
    }
    if (n > 8)
        x->setLabelsAngle(-45);
    if (n == 0) {
        // An axis without a category is not drawn at all: one blank one
        // keeps the axis and its title where they belong.
        x->append(" ", 0);
        plotText(chart, qs(kNoSeasonPlayed));
    }
    themeAxis(x, "Sezóna");

    auto* y = new QCategoryAxis;
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setRange(0.5, 32.5);
    y->setReverse(true);
    // Places 1 and 8 of each league, and the last of the second; the bands
    // show where one league ends.
    y->append("1. liga, 1.", 1);
    y->append("1. liga, 8.", 8);
    y->append("2. liga, 1.", 17);
    y->append("2. liga, 8.", 24);
    y->append("2. liga, 16.", 32);
    themeAxis(y, "Umístění");
    auto* pointsAxis = new QValueAxis;
    pointsAxis->setRange(0, 90); // 30 rounds of three points
    pointsAxis->setTickCount(7);
    pointsAxis->setLabelFormat("%d");
    themeAxis(pointsAxis, "Body");
    pointsAxis->setGridLineVisible(false);

    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(pointsAxis, Qt::AlignRight);
    for (QAbstractSeries* s :
         std::initializer_list<QAbstractSeries*>{first, second, place, up, down}) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->addSeries(points);
    points->attachAxis(x);
    points->attachAxis(pointsAxis);
    chart->addSeries(border);
    border->attachAxis(x);
    border->attachAxis(y);
    // The legend: the leagues' boxes in their colours with a light edge, so
    // that the darker second league shows on the window's green; the points
    // as the dashed line they are drawn with; the border line not at all.
    for (QAreaSeries* b : {first, second})
        for (QLegendMarker* m : chart->legend()->markers(b)) {
            m->setShape(QLegend::MarkerShapeRectangle); // a box of the text's height
            m->setBrush(b->brush());
            m->setPen(QPen(kBandEdge, 1));
        }
    for (QLegendMarker* m : chart->legend()->markers(points))
        m->setPen(dashed);
    for (QLegendMarker* m : chart->legend()->markers(border))
        m->setVisible(false);
    return chart;
}

Tchartform::Tchartform(QWidget* parent) : QDialog(parent) {
    QVBoxLayout* layout = startDialog(this, "chartform");
    const double k = dialogScale();
    view_ = new QChartView(this);
    view_->setObjectName("chart");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setStyleSheet("background: transparent;");
    // Inside the 800 × 600 design with the window's frame and margins.
    view_->setFixedSize(static_cast<int>(700 * k), static_cast<int>(400 * k));
    // The chart is a picture: the keyboard and a screen reader take its
    // numbers from the table in its place.
    view_->setFocusPolicy(Qt::NoFocus);
    table_ = new QTableWidget(this);
    table_->setObjectName("table");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->setFont(scaledFont(12));
    setHeaderFont(table_->horizontalHeader(), 12);
    table_->setFixedSize(view_->size());
    pages_ = new QStackedWidget(this);
    pages_->addWidget(view_);
    pages_->addWidget(table_);
    layout->addWidget(pages_);
    note_ = new QLabel(this);
    note_->setObjectName("note");
    note_->setFont(scaledFont(11));
    note_->setAlignment(Qt::AlignCenter);
    layout->addWidget(note_);
    close_ = okButton(this);
    tableButton_ = new QPushButton("&Tabulka", this);
    tableButton_->setObjectName("tableButton");
    tableButton_->setFont(scaledFont(13, true));
    tableButton_->setMinimumWidth(static_cast<int>(100 * k));
    tableButton_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tableButton_);
    buttons->addWidget(close_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(tableButton_, &QPushButton::clicked, this, [this] { showTable(!showsTable()); });
}

bool Tchartform::showsTable() const {
    return pages_->currentWidget() == table_;
}

void Tchartform::showTable(bool table) {
    pages_->setCurrentWidget(table ? static_cast<QWidget*>(table_) : view_);
    tableButton_->setText(table ? "&Graf" : "&Tabulka");
    if (table)
        table_->setFocus();
}

void Tchartform::setTable(const QStringList& header, const std::vector<QStringList>& rows) {
    table_->clear();
    table_->setColumnCount(static_cast<int>(header.size()));
    table_->setHorizontalHeaderLabels(header);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            table_->setItem(static_cast<int>(r), c, new QTableWidgetItem(rows[r][c]));
    table_->resizeColumnsToContents();
    table_->setAccessibleName(windowTitle() + ": tabulka");
    if (rows.empty()) // still a row to read: what the chart says instead
        table_->setAccessibleDescription(note_->text());
    showTable(false);
}

QChart* Tchartform::chart() const {
    return view_->chart();
}

void Tchartform::setChart(QChart* chart) {
    QChart* old = view_->chart();
    view_->setChart(chart);
    // The view owns only the chart it holds: the previous one goes here.
    if (old != chart)
        delete old;
    adjustSize();
}

void Tchartform::prepareBalance(const Game& game, std::optional<std::int64_t> today) {
    const std::vector<BalancePoint> days = seasonBalances(game, today);
    setWindowTitle("Vývoj konta");
    setChart(balanceChart(days));
    if (days.empty())
        note_->setText("Konto této sezóny zatím není zaznamenáno.");
    else
        note_->setText(qs("Den " + std::to_string(days.back().day) + ": " +
                          zobrazKc(days.back().money) +
                          "; čtverečky značí dny zápasů tvého klubu."));
    std::vector<QStringList> rows;
    for (const BalancePoint& p : days)
        rows.push_back(
            {QString::number(p.day), qs(zobrazKc(p.money)).trimmed(), p.match ? "zápas" : ""});
    setTable({"Den sezóny", "Konto", "Zápas"}, rows);
}

void Tchartform::prepareCareer(const Game& game) {
    const std::vector<CareerRow> seasons = careerRows(game);
    setWindowTitle("Kariéra");
    setChart(careerChart(seasons));
    note_->setText(seasons.empty() ? qs(kNoCareer)
                                   : "Umístění v obou ligách (zlatá čára), body (bílá "
                                     "čárkovaná čára), postupy a sestupy.");
    std::vector<QStringList> rows;
    for (const CareerRow& s : seasons)
        rows.push_back(
            {qs(s.season()), QString("%1.liga").arg(s.league), QString("%1.").arg(s.place),
             s.recorded ? QString::number(s.points) : QString(),
             s.recorded ? QString("%1:%2").arg(s.goalsFor).arg(s.goalsAgainst) : QString()});
    setTable({"Sezóna", "Liga", "Místo", "Body", "Skóre"}, rows);
}

void Tchartform::showBalance(const Game& game, std::optional<std::int64_t> today) {
    prepareBalance(game, today);
    execCentred(this);
}

void Tchartform::showCareer(const Game& game) {
    prepareCareer(game);
    execCentred(this);
}

} // namespace dravelin::screens
