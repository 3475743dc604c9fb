#include "screens/fin_u.h"

#include "core/money.h"
#include "finance/season_page.h"
#include "records/cp1250.h"
#include "screens/charts.h"
#include "screens/common.h"
#include "screens/info.h"
#include "screens/stad_u.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

// Runs an action and turns an IoError into a message. The rest of the action is skipped, but the
// caller goes on after guarded as if it had succeeded. Other exceptions pass through.
template <class F> void Tfinform::guarded(F&& action) {
    try {
        action();
    } catch (const IoError& e) {
        info_->showMessage(qs(e.what()));
    }
}

Tfinform::Tfinform(const ProgramFolder& program, Tinfoform* info, QWidget* parent)
    : QDialog(parent), program_(program), info_(info) {
    setObjectName("finform");
    setWindowTitle("Finance");
    setModal(true);
    setStyleSheet(dialogStyle() +
                  "QProgressBar { border: 1px solid #c8d8c8; background: #0b2616; color: white;"
                  " text-align: center; }"
                  "QProgressBar::chunk { background: #3f8f5a; }"
                  "QLabel#value, QLabel#price { color: white; }"
                  "QLabel#total { color: #ffd84a; }");
    const double k = dialogScale();
    stad_ = new Tstadform(this);
    charts_ = new Tchartform(this);

    const auto caption = [this](const char* text) {
        auto* l = new QLabel(text, this);
        l->setFont(scaledFont(12, true));
        return l;
    };
    const auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFont(scaledFont(12));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for the longest figure the screen shows, so that the
        // window keeps its size whatever the numbers are.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance("99999*1000=99999000"));
        return l;
    };
    const auto spin = [this, k](const char* name, int step) {
        auto* s = new QSpinBox(this);
        s->setObjectName(name);
        s->setFont(scaledFont(12));
        s->setSingleStep(step);
        s->setMinimumWidth(static_cast<int>(90 * k));
        s->setAlignment(Qt::AlignRight);
        // The inputs move only in their steps: nothing can be typed.
        if (auto* edit = s->findChild<QLineEdit*>())
            edit->setReadOnly(true);
        return s;
    };

    // The title, the pages "Stadion" and "Hospodaření", the cost of the
    // purchases and the buttons: at 800 × 600 it fits the main screen, and
    // a page can be added without widening it.
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    title_ = new QLabel(this);
    title_->setObjectName("heading");
    title_->setFont(scaledFont(18, true, "DejaVu Serif"));
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->setFont(scaledFont(12, true));
    layout->addWidget(tabs_, 1);

    // "Stadion": the picture with the stadium's figures and the ticket
    // prices beside it, the purchases under them.
    auto* stadiumPage = new QWidget(tabs_);
    auto* stadium = new QVBoxLayout(stadiumPage);
    auto* top = new QHBoxLayout;
    stadium->addLayout(top);
    picture_ = new QLabel(this);
    picture_->setObjectName("picture");
    picture_->setFixedSize(static_cast<int>(250 * k), static_cast<int>(140 * k));
    picture_->setAlignment(Qt::AlignCenter);
    top->addWidget(picture_, 0, Qt::AlignTop);
    auto* facts = new QGridLayout;
    top->addLayout(facts, 1);
    capacity_ = value("capacity");
    seatsText_ = value("seatsText");
    placesPrice_ = value("placesPrice");
    seatsPrice_ = value("seatsPrice");
    roofPrice_ = value("roofPrice");
    lightsPrice_ = value("lightsPrice");
    attendance_ = value("attendance");
    ticket_ = spin("ticket", kTicketStep);
    euroTicket_ = spin("euroTicket", kTicketStep);
    ticket_->setRange(kTicketMin, kTicketMax);
    euroTicket_->setRange(kTicketMin, kEuroTicketMax);
    int row = 0;
    facts->addWidget(caption("Kapacita"), row, 0);
    facts->addWidget(capacity_, row++, 1);
    facts->addWidget(caption("Místa k sezení"), row, 0);
    facts->addWidget(seatsText_, row++, 1);
    facts->addWidget(caption("Průměrná návštěva:"), row, 0);
    facts->addWidget(attendance_, row++, 1);
    facts->addWidget(caption("Vstupné:"), row, 0);
    ticket_->setAccessibleName("Vstupné (Kč)");
    euroTicket_->setAccessibleName("Vstupné na evropský pohár (Kč)");
    facts->addWidget(ticket_, row++, 1, Qt::AlignRight);
    facts->addWidget(caption("E. pohár:"), row, 0);
    facts->addWidget(euroTicket_, row++, 1, Qt::AlignRight);
    facts->setRowStretch(row, 1);

    auto* buyBox = new QGroupBox("Nákupy", this);
    buyBox->setFont(scaledFont(12, true));
    auto* buy = new QGridLayout(buyBox);
    places_ = spin("places", kPlacesStep);
    seats_ = spin("seats", kPlacesStep);
    row = 0;
    buy->addWidget(caption("Přikup počet míst"), row, 0);
    buy->addWidget(places_, row, 1);
    buy->addWidget(caption("Cena:"), row, 2);
    buy->addWidget(placesPrice_, row++, 3);
    buy->addWidget(caption("Předělej na sezení"), row, 0);
    buy->addWidget(seats_, row, 1);
    buy->addWidget(caption("Cena:"), row, 2);
    buy->addWidget(seatsPrice_, row++, 3);
    buy->addWidget(caption("Krytí tribun:"), row, 0);
    auto* roof = new QHBoxLayout;
    roofDown_ = new QPushButton("<", this);
    roofDown_->setObjectName("roofDown");
    roofUp_ = new QPushButton(">", this);
    roofUp_->setObjectName("roofUp");
    roofBar_ = new QProgressBar(this);
    roofBar_->setObjectName("roofBar");
    roofBar_->setRange(0, kRoofMax);
    roofBar_->setFormat("%v %");
    roofBar_->setFont(scaledFont(11));
    for (QPushButton* b : {roofDown_, roofUp_}) {
        b->setFont(scaledFont(12, true));
        // A narrow button of one sign: less padding than the others, and as
        // wide as its sign needs at a larger text.
        b->setStyleSheet("QPushButton { padding: 5px 4px; }");
        b->setMinimumWidth(static_cast<int>(28 * k));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setAutoRepeat(true);
        b->setAutoDefault(false);
    }
    roof->addWidget(roofDown_);
    roof->addWidget(roofBar_, 1);
    roof->addWidget(roofUp_);
    buy->addLayout(roof, row, 1);
    buy->addWidget(caption("Cena:"), row, 2);
    buy->addWidget(roofPrice_, row++, 3);
    lights_ = new QCheckBox("Umělé osvětlení", this);
    lights_->setObjectName("lights");
    lights_->setFont(scaledFont(12, true));
    buy->addWidget(lights_, row, 0, 1, 2);
    buy->addWidget(caption("Cena:"), row, 2);
    buy->addWidget(lightsPrice_, row++, 3);
    buy->setColumnStretch(3, 1);
    stadium->addWidget(buyBox);
    tabs_->addTab(stadiumPage, "Stadion");

    // "Hospodaření": the account of the last match and the European money.
    auto* accountPage = new QWidget(tabs_);
    auto* accountLayout = new QVBoxLayout(accountPage);
    auto* account = new QGridLayout;
    accountLayout->addLayout(account);
    gate_ = value("gate");
    stalls_ = value("stalls");
    upkeep_ = value("upkeep");
    salaries_ = value("salaries");
    total_ = value("total");
    total_->setFont(scaledFont(12, true));
    uefa_ = value("uefa");
    auto* income = caption("PŘÍJMY");
    auto* expenses = caption("VÝDAJE");
    income->setObjectName("heading");
    expenses->setObjectName("heading");
    row = 0;
    account->addWidget(income, row++, 0, 1, 2);
    account->addWidget(caption("Vstupné:"), row, 0);
    account->addWidget(gate_, row++, 1);
    account->addWidget(caption("Stánkový prodej:"), row, 0);
    account->addWidget(stalls_, row++, 1);
    account->addWidget(expenses, row++, 0, 1, 2);
    account->addWidget(caption("Údržba stadionu:"), row, 0);
    account->addWidget(upkeep_, row++, 1);
    account->addWidget(caption("Platy hráčů:"), row, 0);
    account->addWidget(salaries_, row++, 1);
    account->addWidget(caption("Celkem za kolo:"), row, 0);
    account->addWidget(total_, row++, 1);
    account->addWidget(caption("Peníze od UEFA:"), row, 0);
    account->addWidget(uefa_, row++, 1);
    account->setColumnStretch(2, 1);
    accountLayout->addStretch();
    tabs_->addTab(accountPage, "Hospodaření");

    // "Sezóna": where the money went, kind by kind, in the running and the
    // last season; a table, so that a screen reader reads each amount with
    // its kind and its season.
    auto* seasonPage = new QWidget(tabs_);
    auto* seasonLayout = new QVBoxLayout(seasonPage);
    season_ = new QTableWidget(seasonPage);
    season_->setObjectName("season");
    season_->setAccessibleName("Sezóna: příjmy a výdaje podle druhu");
    season_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    season_->setSelectionBehavior(QAbstractItemView::SelectRows);
    season_->setSelectionMode(QAbstractItemView::SingleSelection);
    season_->verticalHeader()->hide();
    season_->setFont(scaledFont(11));
    setHeaderFont(season_->horizontalHeader(), 11);
    season_->verticalHeader()->setDefaultSectionSize(season_->fontMetrics().height());
    season_->setColumnCount(3);
    season_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    season_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    season_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    seasonLayout->addWidget(season_, 1);
    seasonNote_ = new QLabel(seasonPage);
    seasonNote_->setObjectName("seasonNote");
    seasonNote_->setFont(scaledFont(11));
    seasonNote_->setWordWrap(true);
    seasonLayout->addWidget(seasonNote_);
    tabs_->addTab(seasonPage, "Sezóna");

    // What the purchases set now will cost, and the account after them.
    purchases_ = new QLabel(this);
    purchases_->setObjectName("purchases");
    purchases_->setFont(scaledFont(12, true));
    purchases_->setAlignment(Qt::AlignCenter);
    layout->addWidget(purchases_);
    auto* buttons = new QHBoxLayout;
    balance_ = new QPushButton("Vývoj konta", this);
    balance_->setObjectName("balance");
    newStadium_ = new QPushButton("Nový stadion", this);
    newStadium_->setObjectName("newStadium");
    close_ = new QPushButton("Zavřít", this);
    close_->setObjectName("close");
    buttons->addWidget(balance_);
    buttons->addWidget(newStadium_);
    buttons->addStretch();
    buttons->addWidget(close_);
    for (QPushButton* b : {balance_, newStadium_, close_}) {
        b->setFont(scaledFont(13, true));
        b->setMinimumWidth(static_cast<int>(130 * k));
    }
    layout->addLayout(buttons);
    close_->setDefault(true);
    // The buttons that open a window never take Enter for themselves: when
    // that window closes the keyboard is back on them, and Enter closes
    // this screen instead of opening the window again.
    balance_->setAutoDefault(false);
    newStadium_->setAutoDefault(false);

    connect(places_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!rendering_ && desk_) {
            desk_->setPlaces(v);
            render();
        }
    });
    connect(seats_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!rendering_ && desk_) {
            desk_->setSeats(v);
            render();
        }
    });
    connect(ticket_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!rendering_ && desk_) {
            desk_->setTicket(v);
            render();
        }
    });
    connect(euroTicket_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!rendering_ && desk_) {
            desk_->setEuroTicket(v);
            render();
        }
    });
    connect(roofDown_, &QPushButton::clicked, this, [this] {
        if (desk_) {
            desk_->roofDown();
            render();
        }
    });
    connect(roofUp_, &QPushButton::clicked, this, [this] {
        if (desk_) {
            desk_->roofUp();
            render();
        }
    });
    connect(lights_, &QCheckBox::toggled, this, [this](bool on) {
        if (!rendering_ && desk_) {
            desk_->setLights(on);
            render();
        }
    });
    connect(newStadium_, &QPushButton::clicked, this, [this] { newStadiumClick(); });
    connect(balance_, &QPushButton::clicked, this,
            [this] { guarded([&] { charts_->showBalance(*game_, desk_->view().balanceAfter); }); });
    connect(close_, &QPushButton::clicked, this, [this] { closeClick(); });
}

void Tfinform::prepare(const Game& game) {
    game_ = &game;
    desk_.reset();
    desk_.emplace(game);
    showPicture();
    render();
    renderSeason();
}

void Tfinform::showPicture() {
    picture_->setPixmap(
        loadPicture(desk_->picture())
            .scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Blocks until the dialog is closed. If prepare throws, the dialog is not shown and session_ stays
// null.
void Tfinform::run(Session& session) {
    prepare(session.game());
    // Must be set before the dialog opens, because closing it or selling the stadium writes
    // through session_.
    session_ = &session;
    execCentred(this);
    session_ = nullptr;
    desk_.reset();
}

// The callback looks up session_ when it is called, not when it is made, so it may be used only
// while run is showing the dialog.
FinanceDesk::UnitOfWork Tfinform::unit() {
    return [this](const std::function<void()>& writes) { session_->asOneUnit(writes); };
}

// Redraws the whole screen from the desk, since one change can affect other figures, limits and
// locks. It needs a desk, so prepare must have run.
void Tfinform::render() {
    const FinanceView v = desk_->view();
    // Setting a range, a value or a check mark below can emit the same signals as the user's own
    // input; the flag keeps the handlers quiet until all widgets agree with the desk.
    rendering_ = true;
    title_->setText(qs(v.title));
    capacity_->setText(qs(v.capacity));
    seatsText_->setText(qs(v.seats));
    placesPrice_->setText(qs(v.placesPrice));
    seatsPrice_->setText(qs(v.seatsPrice));
    roofPrice_->setText(qs(v.roofPrice));
    lightsPrice_->setText(qs(v.lightsPrice));
    attendance_->setText(qs(v.attendance));
    gate_->setText(qs(v.account.gate));
    stalls_->setText(qs(v.account.stalls));
    upkeep_->setText(qs(v.account.upkeep));
    salaries_->setText(qs(v.account.salaries));
    total_->setText(qs(v.account.total));
    uefa_->setText(qs(v.uefaMoney));
    purchases_->setText(qs(v.purchasesLine));
    // Only an account below zero turns the line red; exactly zero stays gold.
    purchases_->setStyleSheet(v.balanceAfter < 0 ? "color: #ff8070;" : "color: #ffd84a;");
    // The range comes before the value, or the spin box would clamp the value to its old limits:
    // with 0 to 99 still set, 500 would become 99. A maximum below the minimum leaves one legal
    // value, so 10 and 5 give the range 10 to 10.
    const auto input = [](QSpinBox* s, const StepInput& in) {
        s->setRange(in.minimum, std::max(in.minimum, in.maximum));
        s->setValue(in.value);
        s->setEnabled(in.enabled);
    };
    input(places_, desk_->places());
    input(seats_, desk_->seats());
    input(ticket_, desk_->ticket());
    input(euroTicket_, desk_->euroTicket());
    roofBar_->setValue(desk_->roof());
    // The roof can be taken back down to roofStart but not below it, and up to kRoofMax.
    roofDown_->setEnabled(desk_->roof() > desk_->roofStart());
    roofUp_->setEnabled(desk_->roof() < kRoofMax);
    lights_->setChecked(desk_->lights());
    lights_->setEnabled(!desk_->lightsLocked());
    rendering_ = false;
}

void Tfinform::renderSeason() {
    const SeasonPages pages = seasonPages(game_->files(), game_->managerClub().money);
    const SeasonPage* columns[] = {&pages.running, &pages.last};
    season_->clear();
    season_->setHorizontalHeaderLabels({"Druh", qs(pages.running.title), qs(pages.last.title)});
    // The headings of income and costs, the kinds under them, the sum and
    // the change.
    struct Row {
        QString caption;
        std::function<std::int64_t(const SeasonPage&)> amount; // none: a heading
    };
    std::vector<Row> rows;
    const auto kindRow = [](int k) {
        return Row{qs(moneyKindName(static_cast<MoneyKind>(k))), [k](const SeasonPage& p) {
                       return p.lines.at(static_cast<std::size_t>(k)).amount;
                   }};
    };
    rows.push_back({kIncomeHeading, {}});
    for (int k = 0; k < kMoneyKinds; ++k) {
        if (k == static_cast<int>(MoneyKind::Wages))
            rows.push_back({kCostsHeading, {}});
        rows.push_back(kindRow(k));
    }
    rows.push_back({kSumCaption, [](const SeasonPage& p) { return p.sum; }});
    rows.push_back({kChangeCaption, [](const SeasonPage& p) { return p.change; }});
    season_->setRowCount(static_cast<int>(rows.size()));
    QFont bold = season_->font();
    bold.setBold(true);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        auto* caption = new QTableWidgetItem(rows[r].caption);
        season_->setItem(row, 0, caption);
        const bool total = r + 2 >= rows.size();
        if (!rows[r].amount || total)
            caption->setFont(bold);
        for (int c = 0; c < 2; ++c) {
            const SeasonPage& page = *columns[c];
            QString text;
            if (rows[r].amount)
                text = page.kept ? qs(zobrazKc(rows[r].amount(page))).trimmed() : "–";
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (total)
                item->setFont(bold);
            season_->setItem(row, c + 1, item);
        }
    }
    // Every row shows without scrolling: the page grows to the table.
    season_->setMinimumHeight(season_->horizontalHeader()->sizeHint().height() +
                              season_->rowCount() *
                                  season_->verticalHeader()->defaultSectionSize() +
                              2 * season_->frameWidth());
    QStringList notes;
    for (const SeasonPage* page : columns)
        if (!page->note.empty())
            notes << qs(page->title) + ": " + qs(page->note);
    seasonNote_->setText(notes.join("\n"));
    seasonNote_->setVisible(!notes.isEmpty());
    seasonNote_->setAccessibleName(notes.join(" "));
}

// The desk's closing writes run before accept, while run still holds the session. After a file
// error the message is shown first and the window then closes all the same.
void Tfinform::closeClick() {
    guarded([&] { desk_->close(unit()); });
    accept();
}

void Tfinform::newStadiumClick() {
    if (!info_->ask(qs(desk_->saleQuestion())))
        return;
    stad_->prepare(qs(cp1250ToUtf8(desk_->club().stadiumName.str())), desk_->newStadiumChoice(),
                   [this](const std::string& name, int thousands) {
                       // A file error ends the action; a refused choice stays on the screen.
                       guarded([&] { desk_->sellAndBuild(name, thousands, unit()); });
                   });
    execCentred(stad_);
    render();
    guarded([&] {
        showPicture();
        renderSeason();
    });
}

} // namespace dravelin::screens
