// The program entry: one running copy, the screens, the event loop.
#include "core/allocation.h"
#include "core/seed.h"
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/info.h"
#include "session/places.h"
#include "session/saveslock.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <stdexcept>

int main(int argc, char* argv[]) {
    dravelin::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dravelin");
    QApplication::setApplicationDisplayName("Dravelin");

    // One copy at a time; a second start says so instead of vanishing.
    QLockFile lock(QDir::temp().filePath("Dravelin.lock"));
    if (!dravelin::screens::takeSingleCopyLock(lock))
        return 0;

    // A build folder keeps data/ and saves/ beside the executable; an
    // installed game keeps each player's saves in his own data folder.
    std::optional<dravelin::ProgramFolder> program;
    try {
        program = dravelin::locateGame(
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()),
            dravelin::UserEnvironment::current());
    } catch (const dravelin::IoError& e) {
        QMessageBox::critical(nullptr, "Dravelin", QString::fromStdString(e.what()));
        return 1;
    }
    // The saves folder belongs to this copy while it runs: the simulator
    // takes the same lock, so nothing changes a slot under the game.
    std::optional<dravelin::SavesLock> savesLock;
    try {
        savesLock.emplace(*program);
    } catch (const dravelin::IoError& e) {
        QMessageBox::critical(nullptr, "Dravelin", QString::fromStdString(e.what()));
        return 1;
    }
    // DRAVELIN_SEED replays a game: the same seed and the same actions play
    // the same days. Without it every start and new game is seeded by the clock.
    std::optional<std::uint64_t> seed;
    if (const char* text = std::getenv("DRAVELIN_SEED"); text != nullptr && *text != '\0') {
        try {
            seed = dravelin::seedFromText(text);
        } catch (const std::invalid_argument& e) {
            QMessageBox::critical(nullptr, "Dravelin", QString::fromStdString(e.what()));
            return 1;
        }
    }
    dravelin::screens::TForm1 main(*program, seed);
    // Full screen; F11 turns it into a window of its own and back.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(dravelin::screens::windowModeRect(screen->availableGeometry(), {}));
    main.showFullScreen();
    QTimer::singleShot(0, &main, [&main] { main.FormActivate(); });
    return QApplication::exec();
}
