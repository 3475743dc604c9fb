// Every window test keeps the player's settings in a folder of its own, so
// that no test reads what another one (or the developer's game) set.
#pragma once

#include "screens/looks.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>

#include <memory>

namespace dravelin::testing {

// Installed once in a test program's main: a fresh settings folder for each
// test, removed after it.
class OwnSettingsFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        folder_ = std::make_unique<TempDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(folder_->path().string()));
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The next test starts in the game's own look.
        if (screens::textPercent() != 100 || screens::highContrast())
            screens::setLook(100, false);
        folder_.reset();
    }

    static void install() {
        ::testing::UnitTest::GetInstance()->listeners().Append(new OwnSettingsFolder);
    }

private:
    std::unique_ptr<TempDir> folder_;
};

} // namespace dravelin::testing
