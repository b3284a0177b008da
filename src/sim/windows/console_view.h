// Text1, the console of the simulator window: a view of the engine's console
// text and caret. It forwards the person's keys and shows the text that the
// engine wrote back; it keeps no console state of its own.
#pragma once

#include <QTextEdit>

#include <string>

namespace tw::ui {

class ConsoleView : public QTextEdit {
    Q_OBJECT
public:
    explicit ConsoleView(QWidget* parent);

    // Shows the engine's text with the caret at the byte offset caret.
    // dropped counts the bytes the engine let go at the front of its text
    // so far. Only what changed since the last call is redrawn.
    void show_text(const std::string& text, std::size_t caret, std::size_t dropped);

signals:
    void key(QKeyEvent* event);
    void focused();
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A new size wraps the lines anew: the view stays at the caret.
    void resizeEvent(QResizeEvent* event) override;
    // A click without a selection puts the caret back on the prompt line.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string shown_;              // the engine text the document holds
    std::size_t shown_dropped_ = 0;  // the engine's dropped count for it
};

}  // namespace tw::ui
