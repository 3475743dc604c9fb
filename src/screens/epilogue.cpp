#include "screens/epilogue.h"

#include "screens/charts.h"
#include "screens/common.h"

#include <QAbstractAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

namespace {

const std::array<const char*, Tepilogform::kFacts> kFactNames = {
    "Sezóny:",          "Klub:",           "Ligy:",           "Tituly:", "Nejlepší sezóna:",
    "Nejhorší sezóna:", "Největší nákup:", "Největší prodej:"};

const std::array<const char*, 6> kColumns = {"Sezóna",     "Liga",       "Místo",
                                             "Pohár ČMFS", "Pohár UEFA", "Liga mistrů"};

std::string seasonText(const CareerRow& r) {
    return r.season() + ": " + std::to_string(r.place) + ". místo, " + std::to_string(r.league) +
           ". liga";
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

// The chart is narrower here than in the history: beyond four seasons their
// names are cut to "00/01", and beyond eight only every so many is named, so
// that each name shows whole.
void compactSeasons(QChart* chart, const std::vector<CareerRow>& seasons) {
    const std::size_t n = seasons.size();
    if (n <= 4)
        return;
    const std::size_t every = (n + 7) / 8;
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) {
        auto* x = qobject_cast<QCategoryAxis*>(axis);
        if (x == nullptr)
            continue;
        x->setLabelsAngle(0);
        for (std::size_t i = 0; i < n; ++i) {
            const int year = seasons[i].year;
            // The labels name their categories, so each stays one of its own.
            const QString label = i % every == 0
                                      ? QString("%1/%2")
                                            .arg(year % 100, 2, 10, QChar('0'))
                                            .arg((year + 1) % 100, 2, 10, QChar('0'))
                                      : QString(static_cast<qsizetype>(i + 1), QChar(' '));
            x->replaceLabel(qs(seasons[i].season()), label);
        }
    }
}

} // namespace

std::array<std::string, Tepilogform::kFacts> epilogueFacts(const CareerSummary& c) {
    std::array<std::string, Tepilogform::kFacts> f;
    const std::size_t n = c.seasons.size();
    f[0] = n == 0 ? std::string("žádná nedohraná do konce")
                  : std::to_string(n) + " (" + c.seasons.front().season() + " – " +
                        c.seasons.back().season() + ")";
    f[1] = c.clubs.empty() ? std::string("–") : joined(c.clubs);
    std::vector<std::string> leagues;
    for (const int l : c.leagues)
        leagues.push_back(std::to_string(l) + ". liga");
    f[2] = leagues.empty() ? std::string("–") : joined(leagues);
    std::vector<std::string> titles;
    const auto title = [&](int count, const char* what) {
        if (count > 0)
            titles.push_back(std::string(what) + " " + std::to_string(count) + "×");
    };
    title(c.leagueTitles, "mistr 1. ligy");
    title(c.cupTitles, "pohár ČMFS");
    title(c.uefaTitles, "pohár UEFA");
    title(c.clTitles, "Liga mistrů");
    f[3] = titles.empty() ? std::string("žádné") : joined(titles);
    f[4] = c.best ? seasonText(*c.best) : "–";
    f[5] = c.worst ? seasonText(*c.worst) : "–";
    f[6] = c.biggestPurchase.empty() ? std::string("žádný") : c.biggestPurchase;
    f[7] = c.biggestSale.empty() ? std::string("žádný") : c.biggestSale;
    return f;
}

Tepilogform::Tepilogform(QWidget* parent) : QDialog(parent) {
    QVBoxLayout* layout = startDialog(this, "epilogform", kEpilogueTitle);
    const double k = dialogScale();
    heading_ = new QLabel(this);
    heading_->setObjectName("heading");
    heading_->setFont(scaledFont(18, true, "DejaVu Serif"));
    heading_->setStyleSheet("color: #ffd84a;");
    heading_->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading_);
    auto* top = new QHBoxLayout;
    auto* facts = new QGridLayout;
    facts->setVerticalSpacing(static_cast<int>(4 * k));
    for (int i = 0; i < kFacts; ++i) {
        auto* name = new QLabel(kFactNames[static_cast<std::size_t>(i)], this);
        name->setFont(scaledFont(11, true));
        name->setStyleSheet("color: #b8d8b8;");
        auto* value = new QLabel(this);
        value->setObjectName(QString("fact%1").arg(i));
        value->setFont(scaledFont(11));
        value->setWordWrap(true);
        value->setMinimumWidth(static_cast<int>(180 * k));
        value->setMaximumWidth(static_cast<int>(210 * k));
        // A screen reader reads the value with its name.
        value->setAccessibleName(kFactNames[static_cast<std::size_t>(i)]);
        name->setBuddy(value);
        facts->addWidget(name, i, 0, Qt::AlignTop);
        facts->addWidget(value, i, 1, Qt::AlignTop);
        facts_[static_cast<std::size_t>(i)] = value;
    }
    facts->setRowStretch(kFacts, 1);
    top->addLayout(facts);
    view_ = new QChartView(this);
    view_->setObjectName("chart");
    view_->setAccessibleName("Graf umístění v sezónách");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setStyleSheet("background: transparent;");
    view_->setFixedSize(static_cast<int>(440 * k), static_cast<int>(290 * k));
    top->addWidget(view_);
    layout->addLayout(top);
    grid_ = new QTableWidget(0, static_cast<int>(kColumns.size()), this);
    grid_->setObjectName("grid");
    grid_->setAccessibleName("Sezóny kariéry");
    QStringList headings;
    for (const char* h : kColumns)
        headings << h;
    grid_->setHorizontalHeaderLabels(headings);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFont(scaledFont(10));
    setHeaderFont(grid_->horizontalHeader(), 10);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setDefaultSectionSize(static_cast<int>(18 * k));
    // Eight seasons without scrolling.
    grid_->setFixedHeight(static_cast<int>(172 * k));
    layout->addWidget(grid_);
    close_ = okButton(this);
    layout->addWidget(close_, 0, Qt::AlignCenter);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void Tepilogform::prepare(const Game& game) {
    prepare(careerSummary(game.files(), game.state));
}

void Tepilogform::prepare(const CareerSummary& c) {
    heading_->setText(qs(kEpilogueTitle) + (c.manager.empty() ? QString() : " – " + qs(c.manager)));
    const auto lines = epilogueFacts(c);
    for (int i = 0; i < kFacts; ++i)
        facts_[static_cast<std::size_t>(i)]->setText(qs(lines[static_cast<std::size_t>(i)]));
    grid_->setRowCount(static_cast<int>(c.seasons.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const CareerRow& s = c.seasons[static_cast<std::size_t>(r)];
        const std::array<std::string, 6> cells = {s.season(),
                                                  std::to_string(s.league) + ". liga",
                                                  std::to_string(s.place) + ". místo",
                                                  s.cupResult,
                                                  s.uefaResult,
                                                  s.clResult};
        for (int col = 0; col < grid_->columnCount(); ++col) {
            auto* item = new QTableWidgetItem(qs(cells[static_cast<std::size_t>(col)]));
            item->setFlags(Qt::ItemIsEnabled);
            grid_->setItem(r, col, item);
        }
    }
    QChart* old = view_->chart();
    QChart* chart = careerChart(c.seasons);
    compactSeasons(chart, c.seasons);
    view_->setChart(chart);
    if (old != chart)
        delete old;
    adjustSize();
}

void Tepilogform::run(const Game& game) {
    prepare(game);
    execCentred(this);
}

} // namespace dravelin::screens
