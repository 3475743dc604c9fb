/*
 * Asks until which day the holiday runs and whether offers for players are accepted. The
 * constructor builds the widgets once; run sets them for the current day, shows the dialog and
 * waits for the answer. toDay and acceptOffers read the widgets directly, so they hold the
 * player's decision only after run has returned true. The choice about offers is kept between runs
 * in UserSettings, while the day starts again from kHolidayLastDay.
 */
#include "screens/holiday_u.h"

#include "screens/common.h"
#include "screens/settings.h"
#include "session/session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dravelin::screens {

Tholidayform::Tholidayform(QWidget* parent) : QDialog(parent) {
    setObjectName("holidayform");
    setWindowTitle("Dovolená");
    setAccessibleName("Dovolená");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    text_ = new QLabel(this);
    text_->setObjectName("text");
    text_->setWordWrap(true);
    text_->setFont(scaledFont(13));
    text_->setMinimumWidth(static_cast<int>(380 * k));
    layout->addWidget(text_);
    auto* form = new QFormLayout;
    day_ = new QSpinBox(this);
    day_->setObjectName("day");
    day_->setFont(scaledFont(13, true));
    day_->setAccessibleName("Hrát do dne");
    auto* dayLabel = new QLabel("Hrát do d&ne:", this);
    dayLabel->setFont(scaledFont(13));
    // addRow with a ready label sets no buddy, so this call is what lets Alt+N move to the day.
    dayLabel->setBuddy(day_);
    form->addRow(dayLabel, day_);
    layout->addLayout(form);
    offers_ = new QCheckBox("Nabídky za hráče &přijímat (jinak odpověď Ne)", this);
    offers_->setObjectName("offers");
    offers_->setFont(scaledFont(13));
    offers_->setAccessibleName("Nabídky za hráče přijímat");
    layout->addWidget(offers_);
    go_ = new QPushButton("Na &dovolenou", this);
    go_->setObjectName("go");
    go_->setDefault(true);
    back_ = new QPushButton("&Zpět", this);
    back_->setObjectName("back");
    // Otherwise "Zpět" would become the default button on getting the keyboard; this way Enter
    // keeps pressing go_.
    back_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {go_, back_}) {
        b->setFont(scaledFont(13, true));
        b->setMinimumWidth(static_cast<int>(120 * k));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(go_, &QPushButton::clicked, this, &QDialog::accept);
    connect(back_, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tholidayform::run(int today) {
    // The earliest choice is the day after today: 10 gives 11, and a negative day counts as 0 and
    // gives 1.
    const int first = std::max(0, today) + 1;
    // The range must come before the value, because a spin box clamps setValue to the range it has
    // at that moment.
    day_->setRange(first, kHolidayLastDay);
    day_->setValue(kHolidayLastDay);
    text_->setText(QString("Hra poběží den za dnem až do zvoleného dne, nejdéle do konce sezóny "
                           "(den %1), který odehraješ sám. Sestava zůstane automatická, zápasy "
                           "ani výsledky se neukazují, zprávy počkají ve Zprávách dne. "
                           "Esc dovolenou zastaví.")
                       .arg(kHolidayLastDay));
    offers_->setChecked(UserSettings::holidayAcceptsOffers());
    day_->setFocus();
    day_->selectAll();
    if (execCentred(this) != QDialog::Accepted)
        return false;
    // Saved only on acceptance: a tick changed before "Zpět" or Escape is dropped when the next
    // run reads the setting again.
    UserSettings::setHolidayAcceptsOffers(offers_->isChecked());
    return true;
}

int Tholidayform::toDay() const {
    return day_->value();
}

bool Tholidayform::acceptOffers() const {
    return offers_->isChecked();
}

} // namespace dravelin::screens
