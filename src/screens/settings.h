// The player's own settings: kept per user (QSettings, an INI file in the
// user's configuration folder), never in a saved game. The screens read them
// here and hand the core plain values only.
//
// Each setting has one key and one default; the default is the game's own
// way, so that a player who never opens "Nastavení" meets the game as it is.
#pragma once

#include <QString>
#include <QVariant>

namespace dravelin::screens {

class UserSettings {
public:
    // The day's messages and results boards gathered into one window,
    // "Zprávy dne", instead of a box for each.
    static bool dayNews();
    static void setDayNews(bool on);
    // The match tells its story: a clock to 90', the goals at their minutes.
    static bool matchStory();
    static void setMatchStory(bool on);
    // The story's pace: quick (about two seconds) or normal (about six).
    static bool quickStory();
    static void setQuickStory(bool quick);
    // The holiday answers an offer for a player "Ano" instead of "Ne".
    static bool holidayAcceptsOffers();
    static void setHolidayAcceptsOffers(bool yes);

    // Any other setting by its key, for the screens that add their own.
    static QVariant value(const QString& key, const QVariant& byDefault);
    static void setValue(const QString& key, const QVariant& value);
    // The file the settings are kept in.
    static QString fileName();
};

} // namespace dravelin::screens
