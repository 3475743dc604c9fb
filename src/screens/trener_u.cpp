/*
 * Builds a modal editor for a line-up held in a LineupEditor and keeps the widgets in step with
 * that model. bind fills the lists from the model; afterwards a player's choice goes from a box
 * straight into the model, and redraw places the names on the pitch from what the model returns.
 * Both the OK button and the close button pass through tryAccept, so a refused line-up keeps the
 * window open. The updating_ flag and the editor_ pointer guard the list signals: while the flag
 * is set or the pointer is null, a change in a list does not reach the model.
 */
#include "screens/trener_u.h"

#include "screens/common.h"
#include "screens/looks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace dravelin::screens {

// The widgets are created here without a model; bind supplies the entries later. layoutEditor
// comes last because it places every widget made before it.
Ttrenform::Ttrenform(const ProgramFolder& program, std::function<void(const QString&)> warn,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      warn_(std::move(warn)), k_(dialogScale()) {
    setObjectName("trenform");
    setWindowTitle("Sestava");
    setModal(true);
    body_ = scrollingBody(this);
    setStyleSheet(dialogStyle());
    pitch_ = new QLabel(body_);
    pitch_->setScaledContents(true);
    pitch_->setPixmap(loadPicture(program.picture("hriste.jpg")));
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // One label per choice box, so a box number also finds its name. The labels are children
        // of the pitch, which makes their coordinates relative to the picture.
        names_[i] = new QLabel(pitch_);
        names_[i]->setAlignment(Qt::AlignCenter);
        names_[i]->setFont(scaledFont(11, true));
        names_[i]->setStyleSheet("color: white; background: rgba(0,0,0,110); border-radius: 3px;");
        names_[i]->hide();
    }
    panel_ = new QGroupBox("Sestava", body_);
    panel_->setFont(scaledFont(12, true));
    const char* headings[4] = {"Brankář", "Obrana", "Záloha", "Útok"};
    for (int h = 0; h < 4; ++h) {
        auto* heading = new QLabel(headings[h], panel_);
        heading->setFont(scaledFont(11, true));
        headings_[static_cast<std::size_t>(h)] = heading;
        for (int j = 0; j < kLineSizes[h]; ++j) {
            // Boxes are numbered through all four lines: the second box of the last line is 11 + 1
            // = 12, and the highest is 13. The model uses the same numbers.
            const int b = kFirstBoxes[h] + j;
            auto* combo = new QComboBox(panel_);
            combo->setObjectName(QString("box%1").arg(b));
            // Read with its line and place: "Obrana 2", then the player chosen.
            // On Linux the bus names a combo box by its choice: the place
            // goes with it as its description.
            combo->setAccessibleName(kLineSizes[h] == 1
                                         ? QString(headings[h])
                                         : QString("%1 %2").arg(headings[h]).arg(j + 1));
            combo->setAccessibleDescription(combo->accessibleName());
            combo->setFont(scaledFont(11));
            connect(combo, &QComboBox::currentIndexChanged, this, [this, b](int index) {
                if (updating_ || editor_ == nullptr)
                    return;
                editor_->choose(b, index);
                redraw();
            });
            boxes_[static_cast<std::size_t>(b)] = combo;
        }
    }
    formationLabel_ = new QLabel("Rozestavení:", body_);
    formationLabel_->setFont(scaledFont(12, true));
    formation_ = new QComboBox(body_);
    formation_->setObjectName("formation");
    formationLabel_->setBuddy(formation_);
    formation_->setFont(scaledFont(12, true));
    // The list is filled before its signal is connected, because the first item added already
    // changes the current index.
    for (const Formation& f : kFormations)
        formation_->addItem(f.text);
    connect(formation_, &QComboBox::currentIndexChanged, this, [this] { Zmenasestavy(); });
    ok_ = new QPushButton("OK", body_);
    ok_->setObjectName("ok");
    ok_->setFont(scaledFont(13, true));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (tryAccept())
            accept();
    });
    layoutEditor();
}

// Places everything by hand from three scales: k_ for margins, g for the panel and its texts,
// pitchScale_ for the picture. It must run before redraw, which reads pitchScale_ and the pitch's
// size.
void Ttrenform::layoutEditor() {
    // The panel and its texts grow with the player's text size; the pitch,
    // a picture, keeps the window's scale where the screen has room for both.
    const double g = k_ * textScale();
    const auto px = [g](double v) { return static_cast<int>(v * g); };
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen != nullptr ? screen->availableGeometry().width() : 800;
    // The pitch gets the width left by the panel and the margins (24 + 16 + 10 = 50), between half
    // and full window scale. With k_ 1, text scale 1.5 and 800 pixels of room, the panel takes
    // 487, so the scale is (800 - 50 - 487) / 325, about 0.81. At text scale 1 the result of about
    // 1.31 is cut to 1.
    pitchScale_ = std::clamp((room - 50 * k_ - px(325)) / 325.0, 0.5 * k_, k_);
    const auto pitchPx = [this](double v) { return static_cast<int>(v * pitchScale_); };
    const int panelX = static_cast<int>(24 * k_) + pitchPx(325) + static_cast<int>(16 * k_);
    body_->setFixedSize(panelX + px(325) + static_cast<int>(10 * k_),
                        std::max(px(475), pitchPx(455) + static_cast<int>(16 * k_)));
    pitch_->setGeometry(static_cast<int>(24 * k_), static_cast<int>(8 * k_), pitchPx(325),
                        pitchPx(455));
    panel_->setGeometry(panelX, px(4), px(325), px(400));
    // Each box takes a row of 22 and each line ends with a gap of 6, so the lines start at 22, 50,
    // 166 and 282.
    int y = 22;
    for (int h = 0; h < 4; ++h) {
        headings_[static_cast<std::size_t>(h)]->setGeometry(px(10), px(y), px(100), px(18));
        for (int j = 0; j < kLineSizes[h]; ++j) {
            boxes_[static_cast<std::size_t>(kFirstBoxes[h] + j)]->setGeometry(px(100), px(y),
                                                                              px(215), px(20));
            y += 22;
        }
        y += 6;
    }
    formationLabel_->setGeometry(panelX, px(420), px(110), px(24));
    formation_->setGeometry(panelX + px(110), px(420), px(90), px(24));
    ok_->setGeometry(panelX + px(225), px(418), px(90), px(28));
    // The window takes the body's new size.
    if (layout() != nullptr)
        layout()->invalidate();
    adjustSize();
}

void Ttrenform::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A new text size: the panel grows or shrinks with it.
    if (event->type() == QEvent::FontChange && body_ != nullptr) {
        // The names follow the layout because their positions depend on the new pitch scale.
        layoutEditor();
        redraw();
    }
}

// Keeps a pointer to the editor, not a copy, so the editor must outlive its use here. Clearing,
// filling and selecting all emit index changes; updating_ holds them back, or half-filled lists
// would overwrite the model's choices.
void Ttrenform::bind(LineupEditor& editor) {
    editor_ = &editor;
    updating_ = true;
    formation_->setCurrentIndex(editor.formation());
    for (int b = 0; b < LineupEditor::kBoxes; ++b) {
        QComboBox* combo = boxes_[static_cast<std::size_t>(b)];
        combo->clear();
        const std::vector<std::string>& marks = editor.marks(b);
        for (std::size_t e = 0; e < editor.entries(b).size(); ++e) {
            // The marks run parallel to the entries, one for each entry, and an empty one adds
            // nothing to the text.
            const std::string& mark = marks[e];
            combo->addItem(qs(editor.entries(b)[e] + (mark.empty() ? "" : " – " + mark)));
        }
        // The choice is set after the entries are in, since a combo box cannot select an index it
        // does not have yet.
        combo->setCurrentIndex(editor.choice(b));
        combo->setVisible(editor.boxVisible(b));
    }
    updating_ = false;
    redraw();
}

// Blocks in the modal loop until a line-up is accepted. The choices were written to the model as
// they were made, so nothing is copied back afterwards.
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
    // Without an editor this only hides the names of the last line-up.
    redraw();
}

void Ttrenform::closeEvent(QCloseEvent* event) {
    // The close button does what "OK" does.
    event->ignore();
    // The event stays ignored whatever happens; only accept closes the window, and a hidden window
    // is not validated again.
    if (isVisible() && tryAccept())
        accept();
}

// Hands the formation to the model first, because the model then decides which boxes are visible.
// The entries in the boxes are not refilled.
void Ttrenform::Zmenasestavy() {
    if (updating_ || editor_ == nullptr)
        return;
    editor_->setFormation(formation_->currentIndex());
    for (int b = 0; b < LineupEditor::kBoxes; ++b)
        boxes_[static_cast<std::size_t>(b)]->setVisible(editor_->boxVisible(b));
    redraw();
}

void Ttrenform::redraw() {
    // Hiding every label first removes the names of boxes that the model no longer places.
    for (QLabel* l : names_)
        l->hide();
    if (editor_ == nullptr)
        return;
    for (const auto& place : editor_->pitch()) {
        QLabel* l = names_[static_cast<std::size_t>(place.box)];
        l->setText(qs(place.text));
        // The label takes its text's size before its width is read for centring.
        l->adjustSize();
        // The places are given from the window's corner, the pitch at 24, 8.
        const int w = l->width() + static_cast<int>(8 * k_);
        // At scale 1, a centre of 184 and a padded width of 80 give x = 160 - 40 = 120.
        const int x = static_cast<int>((place.centreX - 24) * pitchScale_) - w / 2;
        const int y = static_cast<int>((place.top - 8) * pitchScale_);
        // The inner max keeps the upper bound from falling below 0 when a name is wider than the
        // pitch, as std::clamp needs ordered bounds.
        l->setGeometry(std::clamp(x, 0, std::max(0, pitch_->width() - w)),
                       std::min(y, pitch_->height() - l->height()), w, l->height());
        l->show();
        l->raise();
    }
}

// Returns true when the window may close, which includes having no model. Otherwise the problem's
// text goes to warn_, after a beep if the model reports a duplicate.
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
