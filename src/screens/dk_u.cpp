/*
 * Shows one page of a results board: eight ties, home sides on the left and away sides on the
 * right, with a title above and one button below. The constructors build the widgets once, and
 * rendering only changes their texts, colours and pictures, so one window can show page after
 * page. A BoardView passes from the window's render to the grid, and boardPageText puts the same
 * page into words for accessibility and the announcer.
 */
#include "screens/dk_u.h"

#include "screens/access.h"
#include "screens/common.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dravelin::screens {

// Lays out sixteen sides in eight rows: indices 0 to 7 are the home sides, 8 to 15 the away sides
// of the same rows. The object names follow from the index. Side 10, for example, is the away side
// of row 2 and gets Image11, Label21 for its name and Label22 for its goals.
BoardGrid::BoardGrid(QWidget* parent) : QWidget(parent) {
    const double k = dialogScale();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(static_cast<int>(10 * k));
    grid->setVerticalSpacing(static_cast<int>(4 * k));
    const int crestW = static_cast<int>(32 * k), crestH = static_cast<int>(38 * k);
    for (int i = 0; i < 16; ++i) {
        Side& s = sides_[static_cast<std::size_t>(i)];
        s.crest = new QLabel(this);
        s.crest->setFixedSize(crestW, crestH);
        s.crest->setAlignment(Qt::AlignCenter);
        s.name = new QLabel(this);
        const int row0 = i % 8;
        s.crest->setObjectName(QString("Image%1").arg(i < 8 ? row0 + 1 : row0 + 9));
        s.name->setObjectName(QString("Label%1").arg(i < 8 ? 2 * row0 + 1 : 2 * row0 + 17));
        s.name->setFont(scaledFont(14, true));
        s.name->setMinimumWidth(static_cast<int>(150 * k));
        s.goals = new QLabel(this);
        s.goals->setFont(scaledFont(16, true, "DejaVu Sans Mono"));
        s.goals->setStyleSheet("color: #ffd84a;");
        s.goals->setAlignment(Qt::AlignCenter);
        s.goals->setMinimumWidth(static_cast<int>(24 * k));
        s.goals->setObjectName(QString("Label%1").arg(i < 8 ? 2 * row0 + 2 : 2 * row0 + 18));
        const int row = i % 8;
        // The two halves mirror each other around the goals, so the columns run name, crest,
        // goals, gap, goals, crest, name. The home name is aligned right to stand against its
        // crest.
        if (i < 8) {
            s.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(s.name, row, 0);
            grid->addWidget(s.crest, row, 1);
            grid->addWidget(s.goals, row, 2);
        } else {
            grid->addWidget(s.goals, row, 4);
            grid->addWidget(s.crest, row, 5);
            grid->addWidget(s.name, row, 6);
        }
    }
    // Column 3 holds no widget; its minimum width alone keeps the two figures apart.
    grid->setColumnMinimumWidth(3, static_cast<int>(16 * k));
    // The ties of the page that the draw decided.
    draws_ = new QLabel(this);
    draws_->setObjectName("draws");
    draws_->setFont(scaledFont(12, false));
    draws_->setStyleSheet("color: #ffd84a;");
    draws_->setAlignment(Qt::AlignCenter);
    // Two lines kept on every page, so that no page grows under the pointer.
    draws_->setFixedHeight(2 * draws_->fontMetrics().height() + 2);
    grid->addWidget(draws_, 8, 0, 1, 7);
}

// One line for each tie decided by the draw, in the order of the rows; a page without one gives an
// empty list.
QStringList drawnTies(const BoardView& view) {
    QStringList lines;
    for (const BoardRow& r : view.rows)
        if (r.byDraw)
            lines << qs(r.home.name) + " " + qs(r.home.goals) + ":" + qs(r.away.goals) + " " +
                         qs(r.away.name) + ": " + kDecidedByDraw;
    return lines;
}

// Reads rows 0 to 7 unconditionally, so view.rows must hold eight entries. A crest that cannot be
// loaded throws out of here, with the sides before it already changed.
void BoardGrid::render(const BoardView& view) {
    const double k = dialogScale();
    for (int i = 0; i < 16; ++i) {
        const BoardRow& row = view.rows[static_cast<std::size_t>(i % 8)];
        const BoardSide& side = i < 8 ? row.home : row.away;
        Side& s = sides_[static_cast<std::size_t>(i)];
        // The box must match the fixed crest size set in the constructor, or the label would cut
        // the picture.
        s.crest->setPixmap(loadPicture(side.crest)
                               .scaled(static_cast<int>(32 * k), static_cast<int>(38 * k),
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation));
        s.name->setText(qs(side.name));
        s.goals->setText(qs(side.goals));
        const char* colour = side.colour == NameColour::Red     ? "#ff4040"
                             : side.colour == NameColour::Green ? "#40e060"
                                                                : "#f0f0f0";
        s.name->setStyleSheet(QString("color: %1;").arg(colour));
        namePicture(s.crest, "Znak: " + qs(side.name));
        // The winner's figure says the draw added his goal.
        s.goals->setToolTip(row.byDraw ? kDecidedByDraw : "");
    }
    const QStringList drawn = drawnTies(view);
    // Never more than two lines, to suit the label's fixed height. With four drawn ties the first
    // stands alone and the other three share the second line; with none the text of the page
    // before is cleared.
    draws_->setText(drawn.size() <= 2 ? drawn.join("\n")
                                      : drawn.first() + "\n" + drawn.mid(1).join("; "));
    setAccessibleName(qs(view.title));
    setAccessibleDescription(boardPageText(view));
}

Tdkform::Tdkform(QWidget* parent) : QDialog(parent) {
    setObjectName("dkform");
    setWindowTitle("Ligové kolo");
    setModal(true);
    const double k = dialogScale();
    setStyleSheet(dialogStyle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(static_cast<int>(16 * k), static_cast<int>(10 * k),
                               static_cast<int>(16 * k), static_cast<int>(12 * k));
    title_ = new QLabel("Ligové kolo", this);
    title_->setObjectName("title");
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(scaledFont(18, true, "DejaVu Serif"));
    title_->setStyleSheet("color: #ffd84a;");
    layout->addWidget(title_);
    grid_ = new BoardGrid(this);
    layout->addWidget(grid_);
    button_ = new QPushButton("OK", this);
    button_->setObjectName("Button1");
    button_->setFont(scaledFont(13, true));
    button_->setMinimumWidth(static_cast<int>(110 * k));
    button_->setDefault(true);
    layout->addWidget(button_, 0, Qt::AlignCenter);
    connect(button_, &QPushButton::clicked, this, &QDialog::accept);
    announcer_ = new Announcer(this);
}

// Colours cannot be heard, so green and red become words after the club's name.
QString boardPageText(const BoardView& view) {
    const auto side = [](const BoardSide& s) {
        QString t = qs(s.name);
        if (s.colour == NameColour::Green)
            t += " (postupuje)";
        else if (s.colour == NameColour::Red)
            t += " (tvůj klub)";
        return t;
    };
    QStringList lines{spoken(qs(view.title)) + "."};
    for (const BoardRow& r : view.rows) {
        // A row without either name is left out.
        if (r.home.name.empty() && r.away.name.empty())
            continue;
        // Without goals on either side the tie is read as a pairing with a dash; one figure is
        // enough for the score form.
        if (r.home.goals.empty() && r.away.goals.empty())
            lines << side(r.home) + " – " + side(r.away) + ".";
        else
            lines << side(r.home) + " " + qs(r.home.goals) + ":" + qs(r.away.goals) + " " +
                         side(r.away) + (r.byDraw ? QString(", ") + kDecidedByDraw : "") + ".";
    }
    lines << "Tlačítko: " + qs(view.button) + ".";
    return lines.join(' ');
}

// May be called again while the window is open.
void Tdkform::render(const BoardView& view) {
    setWindowTitle(qs(view.title));
    title_->setText(qs(view.title));
    button_->setText(qs(view.button));
    grid_->render(view);
    announcer_->say(boardPageText(view), button_);
    // Comes last because it measures the new texts; a window does not shrink by itself when its
    // names get shorter.
    adjustSize();
}

} // namespace dravelin::screens
