#include "console_view.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace tw::ui {

namespace {

// Characters the view shows for engine text: CR LF becomes one line break.
QString shown_form(std::string_view text) {
    QString out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    out.remove('\r');
    return out;
}

int shown_length(std::string_view text) { return static_cast<int>(shown_form(text).size()); }

// The length of the common start of a and b, moved back so that it splits
// neither a CR LF pair nor a UTF-8 sequence.
std::size_t common_start(std::string_view a, std::string_view b) {
    std::size_t n = static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()),
                                                           b.begin())
                                                 .first -
                                             a.begin());
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    while (n > 0 && ((n < a.size() && continuation(a[n])) || (n < b.size() && continuation(b[n])) ||
                     (a[n - 1] == '\r')))
        --n;
    return n;
}

}  // namespace

ConsoleView::ConsoleView(QWidget* parent) : QTextEdit(parent) {
    setObjectName("Text1");
    setAcceptRichText(false);
    // The engine is the only writer of the text: the view edits nothing by
    // itself (no paste or drop behind the engine's back), yet keeps its caret.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // The view's own edits are no learner's edits to undo, and an undo stack
    // would grow with every reply.
    setUndoRedoEnabled(false);
    QFont courier("Courier New", 9);
    courier.setStyleHint(QFont::TypeWriter);
    setFont(courier);
}

void ConsoleView::show_text(const std::string& text, std::size_t caret, std::size_t dropped) {
    QTextCursor cursor(document());
    // Lines the engine let go at the front go here too; anything the view
    // cannot follow is shown afresh.
    if (dropped < shown_dropped_ || dropped - shown_dropped_ > shown_.size()) {
        shown_.clear();
        setPlainText(QString());
    } else if (dropped > shown_dropped_) {
        const std::size_t front = dropped - shown_dropped_;
        cursor.setPosition(0);
        cursor.setPosition(shown_length(std::string_view(shown_).substr(0, front)), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        shown_.erase(0, front);
    }
    shown_dropped_ = dropped;

    // Only what changed is rewritten: the text after the common start.
    const std::size_t same = common_start(shown_, text);
    const int end = document()->characterCount() - 1;
    if (same < shown_.size() || same < text.size()) {
        cursor.setPosition(end - shown_length(std::string_view(shown_).substr(same)));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.insertText(shown_form(std::string_view(text).substr(same)));
        shown_ = text;
    }

    const std::size_t at = std::min(caret, text.size());
    QTextCursor caret_cursor = textCursor();
    caret_cursor.setPosition(document()->characterCount() - 1 - shown_length(std::string_view(text).substr(at)));
    setTextCursor(caret_cursor);
    ensureCursorVisible();
}

void ConsoleView::keyPressEvent(QKeyEvent* event) { emit key(event); }

void ConsoleView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    emit focused();
}

void ConsoleView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    ensureCursorVisible();
}

void ConsoleView::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (!textCursor().hasSelection()) emit clicked();
}

}  // namespace tw::ui
