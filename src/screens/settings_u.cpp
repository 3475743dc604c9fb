/*
 * Lets the player change the stored settings and the look, and lists the keys of the screens in a
 * read-only table. The constructor only builds the widgets; run() fills them through load(), shows
 * the window and calls keep() if it was accepted. Until then the changes live in the widgets
 * alone, so leaving the window another way needs no undoing.
 */
#include "screens/settings_u.h"

#include "screens/common.h"
#include "screens/looks.h"
#include "screens/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

// The list is display text only and binds no key, so a key changed on a screen has to be changed
// here as well. It is built on the first call and shared afterwards, and the constructor makes one
// table row of each entry.
const std::vector<Tsettingsform::Key>& Tsettingsform::keys() {
    static const std::vector<Key> list = {
        {"Hlavní obrazovka", "mezerník", "odehraje další den"},
        {"Hlavní obrazovka", "Z", "hraje dny do dalšího zápasu klubu"},
        {"Hlavní obrazovka", "D", "Dovolená: hraje dny až do zvoleného dne"},
        {"Hlavní obrazovka", "Esc", "zastaví hraní dnů (i dovolenou) po dnešním dni"},
        {"Hlavní obrazovka", "šipky nahoru a dolů", "vybírají položku nabídky"},
        {"Hlavní obrazovka", "šipka vpravo", "do rozbalené nabídky"},
        {"Hlavní obrazovka", "Enter", "otevře vybranou položku nebo uložené hry"},
        {"Hlavní obrazovka", "Tab", "přejde na další ovládací prvek"},
        {"Hlavní obrazovka", "N", "Nastavení"},
        {"Hlavní obrazovka", "F11", "okno nebo celá obrazovka"},
        {"Každé okno", "Enter", "potvrdí výchozí tlačítko"},
        {"Každé okno", "Esc", "zavře okno"},
        {"Každé okno", "Alt + podtržené písmeno", "stiskne tlačítko"},
        {"Otázka", "Alt + A, Alt + N", "odpoví Ano nebo Ne"},
        {"Zápas", "mezerník nebo Enter", "ukáže výsledek; další stisk zavře"},
        {"Zápas", "kterákoli klávesa", "při průběhu zápasu ukáže jeho konec"},
        {"Zprávy dne", "Enter, mezerník nebo Esc", "zavře zprávy"},
        {"Zprávy dne", "šipky vlevo a vpravo", "předchozí a další stránka výsledků"},
        {"Zprávy dne", "šipky nahoru a dolů", "posouvají seznam zpráv"},
        {"Dovolená", "Enter", "pojede na dovolenou do zvoleného dne"},
        {"Sestava", "Tab, šipky", "vybírají hráče do pozic"},
        {"Soupiska", "klik na záhlaví", "seřadí podle sloupce"},
    };
    return list;
}

Tsettingsform::Tsettingsform(QWidget* parent) : QDialog(parent) {
    setObjectName("settingsform");
    setWindowTitle("Nastavení");
    setAccessibleName("Nastavení");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    groups_ = new QVBoxLayout;
    layout->addLayout(groups_);

    auto* game = new QGroupBox("Hra", this);
    game->setObjectName("gameGroup");
    game->setFont(scaledFont(14, true));
    auto* gameRows = new QVBoxLayout(game);
    // Makes a check box in the game group. The tip serves twice, as the tooltip and as the
    // description for screen readers.
    const auto box = [&](const char* text, const char* name, const char* tip) {
        auto* b = new QCheckBox(text, game);
        b->setObjectName(name);
        b->setFont(scaledFont(13));
        b->setToolTip(tip);
        // The "&" only marks the Alt letter, so it is taken out of the spoken name: "&Rychlý
        // průběh zápasu" is read as "Rychlý průběh zápasu".
        b->setAccessibleName(QString(text).remove('&'));
        b->setAccessibleDescription(tip);
        gameRows->addWidget(b);
        return b;
    };
    dayNews_ = box("&Zprávy dne v jednom okně", "dayNews",
                   "Zprávy a výsledky dne v jednom okně místo okna pro každou zprávu");
    matchStory_ = box("Zápas &vypráví svůj průběh", "matchStory",
                      "Hodiny do 90. minuty, góly v jejich minutách, poločas a konec zápasu");
    quickStory_ =
        box("&Rychlý průběh zápasu", "quickStory", "Průběh zápasu za dvě vteřiny místo šesti");
    // The pace means something only while the match tells its story, so its box follows the one
    // above. toggled comes only when the state changes; load() therefore sets the starting state
    // itself.
    connect(matchStory_, &QCheckBox::toggled, quickStory_, &QCheckBox::setEnabled);
    groups_->addWidget(game);

    auto* look = new QGroupBox("Vzhled", this);
    look->setObjectName("lookGroup");
    look->setFont(scaledFont(14, true));
    auto* lookRows = new QFormLayout(look);
    textSize_ = new QComboBox(look);
    textSize_->setObjectName("textSize");
    textSize_->setFont(scaledFont(13));
    // The number is stored as item data beside its text, "125 %" with 125, so load() and keep()
    // work with the number and never parse the text. The last "%" has no digit after it, so arg()
    // leaves it as it is.
    for (const int p : kTextSizes)
        textSize_->addItem(QString("%1 %").arg(p), p);
    textSize_->setAccessibleName("Velikost písma");
    auto* sizeLabel = new QLabel("Velikost &písma:", look);
    sizeLabel->setFont(scaledFont(13));
    // A combo box has no text to carry an Alt letter; the label's letter moves the keyboard to its
    // buddy instead.
    sizeLabel->setBuddy(textSize_);
    lookRows->addRow(sizeLabel, textSize_);
    contrast_ = new QCheckBox("Vysoký &kontrast", look);
    contrast_->setObjectName("contrast");
    contrast_->setFont(scaledFont(13));
    contrast_->setAccessibleName("Vysoký kontrast");
    contrast_->setAccessibleDescription("Bílé a jasné texty na černé, nebo černé na jasné");
    lookRows->addRow(contrast_);
    groups_->addWidget(look);

    auto* keysGroup = new QGroupBox("Klávesy", this);
    keysGroup->setObjectName("keysGroup");
    keysGroup->setFont(scaledFont(14, true));
    auto* keysLayout = new QVBoxLayout(keysGroup);
    keys_ = new QTableWidget(static_cast<int>(keys().size()), 3, keysGroup);
    keys_->setObjectName("keys");
    keys_->setAccessibleName("Klávesy");
    keys_->setHorizontalHeaderLabels({"Obrazovka", "Klávesa", "Co dělá"});
    keys_->verticalHeader()->hide();
    keys_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keys_->setSelectionBehavior(QAbstractItemView::SelectRows);
    keys_->setSelectionMode(QAbstractItemView::SingleSelection);
    keys_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keys_->setFont(scaledFont(11));
    setHeaderFont(keys_->horizontalHeader(), 11);
    // The rows stay in the order of keys(), grouped by screen, so the headings take no clicks.
    keys_->horizontalHeader()->setSectionsClickable(false);
    keys_->verticalHeader()->setDefaultSectionSize(static_cast<int>(20 * k));
    for (int r = 0; r < keys_->rowCount(); ++r) {
        const Key& key = keys()[static_cast<std::size_t>(r)];
        int c = 0;
        // The order here must match the heading labels: screen, key, action.
        for (const char* text : {key.screen, key.key, key.action}) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            keys_->setItem(r, c++, item);
        }
    }
    // Measured after the cells are filled, as the widths come from their texts as well as from the
    // headings.
    keys_->resizeColumnsToContents();
    keys_->horizontalHeader()->setStretchLastSection(true);
    // The sideways scroll bar is switched off, so the table must be wide enough for its columns:
    // both frame edges, some spare room and the width of each column.
    int width = 2 * keys_->frameWidth() + static_cast<int>(14 * k);
    for (int c = 0; c < keys_->columnCount(); ++c)
        width += keys_->columnWidth(c);
    keys_->setMinimumWidth(width);
    // At 800 × 600 the window keeps its margins: the rest of the list scrolls.
    keys_->setMinimumHeight(static_cast<int>(150 * k));
    keys_->setMaximumHeight(static_cast<int>(300 * k));
    keysLayout->addWidget(keys_);
    layout->addWidget(keysGroup, 1);

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("ok");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Zrušit", this);
    cancel_->setObjectName("cancel");
    // Buttons in a dialog are auto-default unless told otherwise, and a focused one would take
    // Enter. With this off, Enter stays with "OK".
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok_, cancel_}) {
        b->setFont(scaledFont(13, true));
        b->setMinimumWidth(static_cast<int>(100 * k));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs before each showing, so that changes dropped by an earlier "Zrušit" do not come back in the
// reused widgets.
void Tsettingsform::load() {
    dayNews_->setChecked(UserSettings::dayNews());
    matchStory_->setChecked(UserSettings::matchStory());
    quickStory_->setChecked(UserSettings::quickStory());
    // Needed besides the connection in the constructor: if the story box is already unchecked and
    // the stored value is false, no toggled is sent and the pace box would stay enabled.
    quickStory_->setEnabled(matchStory_->isChecked());
    // findData() gives -1 for a size not in the list, and max() turns that into the first entry.
    // "OK" then applies that first size, as keep() finds it different from the current one.
    textSize_->setCurrentIndex(std::max(0, textSize_->findData(textPercent())));
    contrast_->setChecked(highContrast());
}

// The pace is stored even while its box is disabled, so the choice is there when the story is
// switched on again. setLook() is called only if the size or the contrast really differs.
void Tsettingsform::keep() {
    UserSettings::setDayNews(dayNews_->isChecked());
    UserSettings::setMatchStory(matchStory_->isChecked());
    UserSettings::setQuickStory(quickStory_->isChecked());
    if (textSize_->currentData().toInt() != textPercent() ||
        contrast_->isChecked() != highContrast())
        setLook(textSize_->currentData().toInt(), contrast_->isChecked());
}

// The focus is set each time because the window may be shown again with the keyboard left on
// another widget. A result other than Accepted returns before keep(), so nothing is written.
bool Tsettingsform::run() {
    load();
    adjustSize();
    dayNews_->setFocus();
    if (execCentred(this) != QDialog::Accepted)
        return false;
    keep();
    return true;
}

} // namespace dravelin::screens
