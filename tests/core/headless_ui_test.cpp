// The headless user interface tells what the game says, one line each.
#include "session/headless_ui.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

// A line break in a message turns into a space in the echoed line, so one call gives one line,
// while ui.messages keeps the text with its break.
TEST(HeadlessUi, EchoesMessagesAndQuestionsWithTheAnswerOnOneLineEach) {
    HeadlessUi ui;
    std::vector<std::string> lines;
    ui.echo = [&](const std::string& l) { lines.push_back(l); };
    ui.message("Skaut našel hráče.\nPodívej se.", "Skaut");
    // Without answerYes the question is refused; both questions reach echo, and neither is added
    // to ui.messages, which must hold one entry at the end.
    EXPECT_FALSE(ui.ask("Prodat hráče?"));
    ui.answerYes = true;
    EXPECT_TRUE(ui.ask("Prodat hráče?"));
    EXPECT_EQ(lines, (std::vector<std::string>{"Skaut: Skaut našel hráče. Podívej se.",
                                               "Otázka: Prodat hráče? -> ne",
                                               "Otázka: Prodat hráče? -> ano"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Skaut našel hráče.\nPodívej se.") << "kept as shown";
}

} // namespace
} // namespace dravelin
