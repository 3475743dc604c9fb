/*
 * Keeps the player's choices in a per-user INI file. Typed getters and setters pair a key with its
 * default and go through value() and setValue(), which open the store anew on each call, so no
 * copy is held here.
 */
#include "screens/settings.h"

#include <QSettings>

namespace dravelin::screens {

namespace {
// The part before the slash becomes the section in the INI file. With a renamed key, a choice
// stored earlier is no longer found and the default returns.
const char* const kDayNews = "zpravy/denniOkno";
const char* const kMatchStory = "zapas/pribeh";
const char* const kQuickStory = "zapas/rychly";
const char* const kHolidayAccepts = "dovolena/prijimatNabidky";

// INI in the user's configuration folder ($XDG_CONFIG_HOME/Dravelin, or the
// folder QSettings::setPath names, as a test does for its own).
QSettings store() {
    // QSettings cannot be copied; the temporary is built directly in the caller.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Dravelin", "Dravelin");
}
} // namespace

QVariant UserSettings::value(const QString& key, const QVariant& byDefault) {
    return store().value(key, byDefault);
}

void UserSettings::setValue(const QString& key, const QVariant& value) {
    QSettings s = store();
    s.setValue(key, value);
    s.sync();
}

QString UserSettings::fileName() {
    return store().fileName();
}

bool UserSettings::dayNews() {
    return value(kDayNews, false).toBool();
}
void UserSettings::setDayNews(bool on) {
    setValue(kDayNews, on);
}
bool UserSettings::matchStory() {
    return value(kMatchStory, false).toBool();
}
void UserSettings::setMatchStory(bool on) {
    setValue(kMatchStory, on);
}
bool UserSettings::quickStory() {
    return value(kQuickStory, true).toBool();
}
void UserSettings::setQuickStory(bool quick) {
    setValue(kQuickStory, quick);
}
bool UserSettings::holidayAcceptsOffers() {
    return value(kHolidayAccepts, false).toBool();
}
void UserSettings::setHolidayAcceptsOffers(bool yes) {
    setValue(kHolidayAccepts, yes);
}

} // namespace dravelin::screens
