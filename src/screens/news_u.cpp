/*
 * Shows a day's messages as a list on the first tab and each results board as a grid on a tab of
 * its own. The widgets are built once in the constructor, while render() empties and refills the
 * tabs, so one window can serve many days. run() calls render() first and then shows the window
 * modally. Shortcuts turn the pages and scroll the list, and the closing keys go through
 * keyPressEvent().
 */
#include "screens/news_u.h"

#include "screens/common.h"
#include "screens/dk_u.h"
#include "screens/looks.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

Tnewsform::Tnewsform(QWidget* parent) : QDialog(parent) {
    setObjectName("newsform");
    setWindowTitle("Zprávy dne");
    setAccessibleName("Zprávy dne");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    caption_ = new QLabel(this);
    caption_->setObjectName("heading");
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(scaledFont(18, true, "DejaVu Serif"));
    layout->addWidget(caption_);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");
    pages_->setAccessibleName("Stránky zpráv");
    pages_->setFont(scaledFont(12, true));
    pages_->setUsesScrollButtons(true);
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Made without a parent: render() adds the list to the tab widget, which takes it over.
    messages_ = new QListWidget;
    messages_->setObjectName("messages");
    messages_->setAccessibleName("Zprávy");
    messages_->setWordWrap(true);
    messages_->setFont(scaledFont(13));
    messages_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keyboard stays on "OK": the window's keys turn the pages and
    // scroll the messages.
    messages_->setFocusPolicy(Qt::NoFocus);
    messages_->setMinimumSize(static_cast<int>(560 * k), static_cast<int>(300 * k));
    layout->addWidget(pages_, 1);
    close_ = new QPushButton("OK", this);
    close_->setObjectName("close");
    close_->setFont(scaledFont(13, true));
    close_->setMinimumWidth(static_cast<int>(110 * k));
    close_->setDefault(true);
    layout->addWidget(close_, 0, Qt::AlignCenter);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    // The arrows turn the pages and scroll the messages wherever the
    // keyboard stands in the window.
    const auto key = [this](Qt::Key pressed, auto act) {
        auto* s = new QShortcut(QKeySequence(pressed), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, act);
    };
    const auto turn = [this](int by) {
        // Adding count() keeps the sum from going negative, so the pages wrap round: of three
        // pages, a step back from page 0 gives (0 - 1 + 3) % 3 = 2. The division needs at least
        // one page, so render() has to come first.
        pages_->setCurrentIndex((pages_->currentIndex() + by + pages_->count()) % pages_->count());
    };
    const auto scroll = [this](int by) {
        QScrollBar* bar = messages_->verticalScrollBar();
        bar->setValue(bar->value() + by * bar->singleStep());
    };
    // The actions hold copies of turn and scroll, as these locals are gone once the constructor
    // returns.
    key(Qt::Key_Right, [turn] { turn(1); });
    key(Qt::Key_PageDown, [turn] { turn(1); });
    key(Qt::Key_Left, [turn] { turn(-1); });
    key(Qt::Key_PageUp, [turn] { turn(-1); });
    key(Qt::Key_Down, [scroll] { scroll(1); });
    key(Qt::Key_Up, [scroll] { scroll(-1); });
}

void Tnewsform::render(const DayNews& news, const QString& caption) {
    caption_->setText(caption);
    // removeTab() takes a page out without deleting it, so the old grids are deleted here, while
    // the list is kept to be filled again.
    while (pages_->count() > 0) {
        QWidget* page = pages_->widget(0);
        pages_->removeTab(0);
        if (page != messages_)
            page->deleteLater();
    }
    messages_->clear();
    // A heading goes in where the day changes, but only if the first and last messages differ in
    // day, so the messages should come in day order. Days 3, 3, 4 give "Den 3" and "Den 4"; days
    // 3, 3 give no heading.
    int lastDay = -2;
    for (const DayNews::Item& m : news.messages) {
        // A holiday's messages under the day they came on.
        if (m.day != lastDay && news.messages.front().day != news.messages.back().day) {
            auto* head = new QListWidgetItem(QString("Den %1").arg(m.day), messages_);
            head->setFlags(Qt::ItemIsEnabled);
            head->setForeground(cellColour(QColor("#ffd84a")));
        }
        lastDay = m.day;
        auto* item = new QListWidgetItem(qs(m.title) + ": " + keepTogether(qs(m.text)), messages_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // The ties the draw decided, named in the list too.
    for (const BoardView& b : news.boards)
        for (const QString& line : drawnTies(b))
            new QListWidgetItem(qs(b.title) + ": " + line, messages_);
    if (messages_->count() == 0)
        new QListWidgetItem("Žádné zprávy.", messages_);
    // Counts the messages alone: two messages of two days take four rows with their headings, yet
    // the tab says 2.
    pages_->addTab(messages_, QString("Zprávy (%1)").arg(news.messages.size()));
    for (const BoardView& b : news.boards) {
        auto* grid = new BoardGrid;
        grid->render(b);
        grid->setAccessibleName(qs(b.title));
        pages_->addTab(grid, qs(b.title));
    }
    pages_->setCurrentIndex(0);
    adjustSize();
}

void Tnewsform::run(const DayNews& news, const QString& caption) {
    render(news, caption);
    close_->setFocus();
    execCentred(this);
}

// Escape is taken here because QDialog would answer it with reject(); this way the closing keys
// end in accept(), as the OK button does.
void Tnewsform::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace dravelin::screens
