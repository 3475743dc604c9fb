#include "screens/trener_u.h"

#include "screens/common.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace dravelin::screens {

Ttrenform::Ttrenform(const ProgramFolder& program, std::function<void(const QString&)> warn,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      warn_(std::move(warn)), k_(dialogScale()) {
    setObjectName("trenform");
    setWindowTitle("Sestava");
    setModal(true);
    const auto px = [this](double v) { return static_cast<int>(v * k_); };
    setFixedSize(px(700), px(475));
    setStyleSheet(dialogStyle());
    pitch_ = new QLabel(this);
    pitch_->setGeometry(px(24), px(8), px(325), px(455));
    pitch_->setScaledContents(true);
    pitch_->setPixmap(loadPicture(program.picture("hriste.jpg")));
    for (std::size_t i = 0; i < names_.size(); ++i) {
        names_[i] = new QLabel(this);
        names_[i]->setAlignment(Qt::AlignCenter);
        names_[i]->setFont(scaledFont(11, true));
        names_[i]->setStyleSheet("color: white; background: rgba(0,0,0,110); border-radius: 3px;");
        names_[i]->hide();
    }
    auto* panel = new QGroupBox("Sestava", this);
    panel->setFont(scaledFont(12, true));
    panel->setGeometry(px(365), px(4), px(325), px(400));
    const char* headings[4] = {"Brankář", "Obrana", "Záloha", "Útok"};
    const int firstBox[4] = {0, 1, 6, 11};
    const int count[4] = {1, 5, 5, 3};
    int y = 22;
    for (int h = 0; h < 4; ++h) {
        auto* heading = new QLabel(headings[h], panel);
        heading->setFont(scaledFont(11, true));
        heading->setGeometry(px(10), px(y), px(100), px(18));
        for (int j = 0; j < count[h]; ++j) {
            const int b = firstBox[h] + j;
            auto* combo = new QComboBox(panel);
            combo->setObjectName(QString("box%1").arg(b));
            // Read with its line and place: "Obrana 2", then the player chosen.
            // On Linux the bus names a combo box by its choice: the place
            // goes with it as its description.
            combo->setAccessibleName(count[h] == 1 ? QString(headings[h])
                                                   : QString("%1 %2").arg(headings[h]).arg(j + 1));
            combo->setAccessibleDescription(combo->accessibleName());
            combo->setFont(scaledFont(11));
            combo->setGeometry(px(100), px(y), px(215), px(20));
            connect(combo, &QComboBox::currentIndexChanged, this, [this, b](int index) {
                if (updating_ || editor_ == nullptr)
                    return;
                editor_->choose(b, index);
                redraw();
            });
            boxes_[static_cast<std::size_t>(b)] = combo;
            y += 22;
        }
        y += 6;
    }
    auto* formationLabel = new QLabel("Rozestavení:", this);
    formationLabel->setFont(scaledFont(12, true));
    formationLabel->setGeometry(px(365), px(420), px(110), px(24));
    formation_ = new QComboBox(this);
    formation_->setObjectName("formation");
    formationLabel->setBuddy(formation_);
    formation_->setFont(scaledFont(12, true));
    formation_->setGeometry(px(475), px(420), px(90), px(24));
    for (const Formation& f : kFormations)
        formation_->addItem(f.text);
    connect(formation_, &QComboBox::currentIndexChanged, this, [this] { Zmenasestavy(); });
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setFont(scaledFont(13, true));
    ok->setGeometry(px(590), px(418), px(90), px(28));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (tryAccept())
            accept();
    });
}

void Ttrenform::bind(LineupEditor& editor) {
    editor_ = &editor;
    updating_ = true;
    formation_->setCurrentIndex(editor.formation());
    for (int b = 0; b < LineupEditor::kBoxes; ++b) {
        QComboBox* combo = boxes_[static_cast<std::size_t>(b)];
        combo->clear();
        const std::vector<std::string>& marks = editor.marks(b);
        for (std::size_t e = 0; e < editor.entries(b).size(); ++e) {
            const std::string& mark = marks[e];
            combo->addItem(qs(editor.entries(b)[e] + (mark.empty() ? "" : " – " + mark)));
        }
        combo->setCurrentIndex(editor.choice(b));
        combo->setVisible(editor.boxVisible(b));
    }
    updating_ = false;
    redraw();
}

void Ttrenform::edit(LineupEditor& editor) {
    bind(editor);
    execCentred(this);
    // The accepted line-up is in the model. Let go of it before the lists are
    // emptied for the next preparation: an emptied box reports "nothing
    // chosen", which must not reach the line-up about to be stored.
    editor_ = nullptr;
    updating_ = true;
    for (QComboBox* combo : boxes_)
        combo->clear();
    updating_ = false;
    redraw();
}

void Ttrenform::closeEvent(QCloseEvent* event) {
    // The close button does what "OK" does.
    event->ignore();
    if (isVisible() && tryAccept())
        accept();
}

void Ttrenform::Zmenasestavy() {
    if (updating_ || editor_ == nullptr)
        return;
    editor_->setFormation(formation_->currentIndex());
    for (int b = 0; b < LineupEditor::kBoxes; ++b)
        boxes_[static_cast<std::size_t>(b)]->setVisible(editor_->boxVisible(b));
    redraw();
}

void Ttrenform::redraw() {
    for (QLabel* l : names_)
        l->hide();
    if (editor_ == nullptr)
        return;
    for (const auto& place : editor_->pitch()) {
        QLabel* l = names_[static_cast<std::size_t>(place.box)];
        l->setText(qs(place.text));
        l->adjustSize();
        const int w = l->width() + static_cast<int>(8 * k_);
        l->setGeometry(static_cast<int>(place.centreX * k_) - w / 2,
                       static_cast<int>(place.top * k_), w, l->height());
        l->show();
        l->raise();
    }
}

bool Ttrenform::tryAccept() {
    if (editor_ == nullptr)
        return true;
    const auto problem = editor_->validate();
    if (!problem)
        return true;
    if (editor_->duplicateWarning())
        QApplication::beep();
    warn_(qs(*problem));
    return false;
}

} // namespace dravelin::screens
