// Small helpers shared by the screens: the scale of the 800 × 600 design to
// the screen, picture loading and text conversion.
#pragma once

#include "records/gamefiles.h"

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class QHeaderView;
class QDialog;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

#include <functional>

namespace dravelin::screens {

// The design is 800 × 600; a full-screen window scales it by the smaller of
// width / 800 and height / 600 and centres it, so that nothing is stretched or
// cut on a wide monitor.
struct DesignScale {
    double s = 1.0;
    int offsetX = 0, offsetY = 0;
    static DesignScale of(const QSize& area);
    int x(double v) const;
    int y(double v) const;
    int len(double v) const; // a size: Round(v × s)
    QRect rect(double x, double y, double w, double h) const;
};

// The scale for modal windows: that of the main screen shown full screen
// (the smaller of width / 800 and height / 600), a little less so that a
// window keeps its margin around it, and at least 1.
double dialogScale();
// The room a window keeps above it for the title bar that a window manager
// draws around it, as long as it has not drawn one.
inline constexpr int kTitleBarRoom = 30;
// A font of the dialogs' design size `pixelSize`, scaled to the screen and
// to the player's text size.
QFont scaledFont(double pixelSize, bool bold = false, const QString& family = {});

// The look of the game's own dialogs: dark green, gold group titles.
extern const char* const kDialogStyle;
// The game's buttons, gold on green, for windows that do not carry the
// whole dialog style.
extern const char* const kButtonStyle;
// Scroll bars of lists and tables, gold on dark green, scaled as the dialogs.
QString scrollBarStyle();
// kDialogStyle with the scroll bars: the style sheet of the game's dialogs.
QString dialogStyle();
// A table header's bold font at pixelSize, scaled. The style sheet draws the
// sections with a font of its own, so the size goes into the header's style.
void setHeaderFont(QHeaderView* header, double pixelSize);
// Margins of a dialog's main layout, scaled.
void setDialogMargins(class QLayout* layout);
// A window of the game set up as every dialog is: its object name, title
// (none when empty), modal, the game's look, and a column laid out with the
// game's margins, which it returns.
QVBoxLayout* startDialog(QDialog* dialog, const char* objectName, const QString& title = QString());
// The "OK" that closes a window: the default button, in the game's font.
QPushButton* okButton(QWidget* parent, int width = 100);
// The widget a window lays its content out on, inside a scroll area that
// takes the whole content where the screen has room for it and scrolls it
// where the screen has not (a large text on a small screen), following the
// keyboard from control to control.
QWidget* scrollingBody(class QDialog* window);

// Lets a text field take only characters that code page 1250 can store; a
// refused character calls `refused` with the game's message.
void acceptOnlyCp1250(QLineEdit* field, std::function<void(const QString&)> refused);

// Shows a modal window of the game in the middle of the main screen (its
// parent's window), whatever its size and wherever it stood last time.
int execCentred(class QDialog* dialog);
// A screen of the game drawn over the whole main screen (the match, the
// market, the scout): it takes the main screen's place and size, full
// screen when the main screen is, then runs modally.
int execOverMainScreen(class QDialog* dialog);
// A window of the game takes the keys pressed after it shows, never those
// typed before it opened: once this is set (by the main screen), a key whose
// timestamp, read against the steady clock's milliseconds through the least
// delay seen on any input, lies before the showing of its window (by
// execCentred or execOverMainScreen) is dropped. An Escape among them calls
// `stop` (the main screen stops playing days after the current one).
void setTypedAheadEscape(std::function<void()> stop);
// After a window closed: the keyboard goes back to the window under it,
// the next modal window or the main screen, raised and activated.
void giveBackKeyboard(QWidget* closed);

// The main screen as a window (F11): the largest 4:3 client area that fits
// the screen's free area with the window's frame (800 × 600 or more where
// the screen has room for it), its frame centred, and the title bar never
// above the free area.
QRect windowModeRect(const QRect& available, const QMargins& frame);

// A message as the message and question boxes print it: digit groups of an
// amount, the amount and its "Kč", and a one-letter word and the word after
// it are held together by no-break spaces, so that a wrapped line never
// ends inside "2 237 520 000 Kč" or with a lone "a" or "v".
QString keepTogether(const QString& text);

QString qs(const std::string& utf8);
std::string us(const QString& text);

// Loads a picture of the game's data; a missing or unreadable file is the
// game's input/output error.
QPixmap loadPicture(const fs::path& path);

} // namespace dravelin::screens
