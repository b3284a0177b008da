// Text1 shows the engine's console text: what it holds always equals the
// engine's text, and a reply redraws only the end of the document, also once
// the engine lets its oldest lines go.
#include <QSignalSpy>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

#include "sim/windows/console_view.h"

namespace tw::test {
namespace {

using tw::ui::ConsoleView;

std::string shown(std::string text) {
    std::erase(text, '\r');
    return text;
}

struct Change {
    int position, removed, added;
};

class ConsoleViewTest : public ::testing::Test {
protected:
    ConsoleViewTest() : spy(view.document(), &QTextDocument::contentsChange) {}

    // Shows the text; returns the one change it made to the document.
    Change show(const std::string& text, std::size_t dropped = 0) {
        spy.clear();
        view.show_text(text, text.size(), dropped);
        EXPECT_EQ(view.toPlainText().toStdString(), shown(text));
        EXPECT_EQ(view.textCursor().position(), QString::fromStdString(shown(text)).size());
        if (spy.isEmpty()) return {-1, 0, 0};
        const QList<QVariant> last = spy.takeLast();
        return {last[0].toInt(), last[1].toInt(), last[2].toInt()};
    }

    ConsoleView view{nullptr};
    QSignalSpy spy;
};

TEST_F(ConsoleViewTest, AReplyRewritesOnlyTheEndOfTheText) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "R1#show clock\r\n*10:00:00.000 UTC Mon Mar 1 1993\r\n";
    show(text + "R1#");
    const int before = static_cast<int>(QString::fromStdString(shown(text)).size());
    const Change typed = show(text + "R1#s");
    EXPECT_EQ(typed.position, before + 3);
    EXPECT_EQ(typed.added, 1);
    const Change reply = show(text + "R1#show clock\r\n*10:00:01.000 UTC Mon Mar 1 1993\r\nR1#");
    EXPECT_GE(reply.position, before + 3);
    EXPECT_EQ(show(text + "R1#show clock\r\n*10:00:01.000 UTC Mon Mar 1 1993\r\nR1#").position, -1);
}

TEST_F(ConsoleViewTest, LinesTheEngineLetsGoLeaveTheFrontOfTheView) {
    const std::string old_lines = "first line\r\nsecond line\r\n";
    show(old_lines + "R1>enable\r\nR1#");
    // The engine dropped the two old lines and wrote its reply.
    const std::string now = "R1>enable\r\nR1#conf t\r\nEnter configuration commands\r\nR1(config)#";
    show(now, old_lines.size());
    // A restart of the engine's count (a new start screen) is shown afresh.
    show("Press \"Enter\" to start", 0);
    // Text that is not ASCII is kept whole across the redraws.
    show("Press \"Enter\" to start\r\nLab caf\xc3\xa9 \xe2\x86\x92 R1>");
    show("Press \"Enter\" to start\r\nLab caf\xc3\xa9 \xe2\x86\x92 R2>");
}

}  // namespace
}  // namespace tw::test
