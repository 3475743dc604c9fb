// What a screen reader reads from the screens: the names and roles of the
// controls that are pictures or painted text, and the announcement line each
// window keeps for what changes in it (a results page, a score, a message).
//
// Qt 6.4 has no announcement event, and its bridge to the desktop's
// accessibility bus passes no Alert on. What changes is therefore read from
// a label whose name changes (the bus reports the new name), and from the
// description of the control that has the keyboard, which a screen reader
// reads when the control takes the focus.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QString>

#include <functional>

namespace dravelin::screens {

// A painted control (a picture or a dot-matrix label acting on a click)
// shown to a screen reader as `role` (a button, a menu item) named `name`;
// its press action does what `press` does, the click of the player (none
// when `press` is empty: a painted window, a display).
void actAs(QWidget* widget, QAccessible::Role role, const QString& name,
           std::function<void()> press);
// A picture that says something (a crest): a graphic named `name`.
void namePicture(QLabel* picture, const QString& name);

// The line of a window that a screen reader reads what changed from. It
// draws nothing; its accessible name is the last thing said.
class Announcer : public QLabel {
    Q_OBJECT
public:
    // The description that tells it from the window's other labels.
    static constexpr const char* kDescription = "Oznámení";
    explicit Announcer(QWidget* window);
    // Says `text`: the line's name changes (NameChanged), the window's
    // Alert goes out for the platforms that pass it on, and `focused` (the
    // control that will have the keyboard, when given) carries it as its
    // description.
    void say(const QString& text, QWidget* focused = nullptr);

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A caption as a sentence read aloud: without the brackets the screen sets
// around it ("( 8000 diváků )"), starting with a capital ("pohár UEFA").
QString spoken(const QString& caption);

// The role and the name a screen reader gets for a widget.
QAccessible::Role accessibleRole(QWidget* widget);
QString accessibleName(QWidget* widget);

} // namespace dravelin::screens
