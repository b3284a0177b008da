#include "console_view.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace tw::ui {

ConsoleView::ConsoleView(QWidget* parent) : QTextEdit(parent) {
    setObjectName("Text1");
    setAcceptRichText(false);
    // The engine is the only writer of the text: the view edits nothing by
    // itself (no paste or drop behind the engine's back), yet keeps its caret.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    QFont courier("Courier New", 10);
    courier.setStyleHint(QFont::TypeWriter);
    setFont(courier);
}

void ConsoleView::show_text(const std::string& text, std::size_t caret) {
    // The engine writes CR LF line ends; the view needs one break per line.
    QString shown = QString::fromStdString(text);
    const int caret_pos = QString::fromStdString(text.substr(0, std::min(caret, text.size()))).remove('\r').size();
    shown.remove('\r');
    if (toPlainText() != shown) setPlainText(shown);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(caret_pos, static_cast<int>(shown.size())));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ConsoleView::keyPressEvent(QKeyEvent* event) { emit key(event); }

void ConsoleView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    emit focused();
}

void ConsoleView::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (!textCursor().hasSelection()) emit clicked();
}

}  // namespace tw::ui
