// The line-up editor window "Sestava" (Ttrenform): the pitch with the chosen
// players, fourteen choice boxes, the formation list and "OK".
#pragma once

#include "match/lineup_editor.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace dravelin::screens {

class Ttrenform : public QDialog {
    Q_OBJECT
public:
    // warn shows a refusal in the question box.
    Ttrenform(const ProgramFolder& program, std::function<void(const QString&)> warn,
              QWidget* parent = nullptr);
    // Shows the editor on the model until it accepts a line-up.
    void edit(LineupEditor& editor);
    // Used by exec() and by tests: refreshes the window from the model.
    void bind(LineupEditor& editor);
    QComboBox* box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    QComboBox* formationList() const { return formation_; }
    // "OK": validates and closes when the line-up may be stored.
    bool tryAccept();

protected:
    // Escape keeps the editor open; the close button acts as "OK".
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The lines of the panel: "Brankář", "Obrana", "Záloha", "Útok".
    static constexpr int kLineSizes[4] = {1, 5, 5, 3};
    static constexpr int kFirstBoxes[4] = {0, 1, 6, 11};
    void layoutEditor(); // places everything at the window's scale and text size
    void Zmenasestavy(); // the formation changed
    void redraw();
    LineupEditor* editor_ = nullptr;
    std::function<void(const QString&)> warn_;
    double k_;
    double pitchScale_ = 1; // the pitch picture's scale
    QWidget* body_ = nullptr;
    QLabel* pitch_;
    QGroupBox* panel_;
    std::array<QLabel*, 4> headings_{};
    QLabel* formationLabel_;
    QPushButton* ok_;
    std::array<QComboBox*, LineupEditor::kBoxes> boxes_{};
    std::array<QLabel*, LineupEditor::kBoxes> names_{};
    QComboBox* formation_;
    bool updating_ = false;
};

} // namespace dravelin::screens
