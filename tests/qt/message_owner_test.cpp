// Message boxes and questions open over the window the person works in,
// centred on it, not over the window that happens to own the port.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "sim/windows/qt_ui_port.h"

namespace tw::test {
namespace {

TEST(MessageOwnerTest, AMessageFromADialogOpensCentredOverThatDialog) {
    // Both inside the test screen (800 x 600), which a box never leaves.
    QMainWindow main;
    main.setGeometry(0, 0, 800, 600);
    main.show();
    QDialog dialog(&main);
    dialog.setGeometry(440, 320, 320, 240);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    tw::ui::QtUiPort port;
    port.set_owner([&main] { return &main; });
    QWidget* owner = nullptr;
    QRect box_frame;
    // Both the message and the question: each box is read, then closed.
    auto read_box = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        box_frame = box->frameGeometry();
        QAbstractButton* no = box->button(QMessageBox::No);
        (no ? no : box->button(QMessageBox::Ok))->click();
    };
    QTimer::singleShot(0, read_box);
    port.message("Please enter the valid subnet mask", "Kestrix");
    EXPECT_EQ(owner, &dialog);
    EXPECT_LE((box_frame.center() - dialog.frameGeometry().center()).manhattanLength(), 4);

    owner = nullptr;
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTimer::singleShot(0, read_box);
    EXPECT_EQ(port.ask("Replace?", "Kestrix", false), tw::sim::Answer::No);
    EXPECT_EQ(owner, &dialog);
}

}  // namespace
}  // namespace tw::test
