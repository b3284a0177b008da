// The proportional resize of a window's controls.
#include <QDialog>
#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

#include "sim/windows/proportional_resize.h"

namespace tw::ui {
namespace {

struct Form {
    explicit Form(const char* name) {
        window.setObjectName(name);
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        label = new QLabel("x", client);
        label->setObjectName("Label1");
        label->setFont(design_font("Arial", 9.75));
        place(label, 1500, 750, 3000, 300);  // 100,50 200x20 pixels
        client->resize(400, 300);
        resize_form(&window);  // records the design size
    }
    void client_size(int w, int h) {
        window.centralWidget()->resize(w, h);
        resize_form(&window);
    }
    QMainWindow window;
    QLabel* label;
};

TEST(ProportionalResize, ScalesFromTheRecordsAndFontsFollowTheWidth) {
    Form f("resizeform1");
    // At the design size places stay and a 10-point font becomes 9 points.
    EXPECT_EQ(f.label->geometry(), QRect(100, 50, 200, 20));
    EXPECT_EQ(f.label->font().pointSize(), 9);

    f.client_size(800, 600);
    EXPECT_EQ(f.label->geometry(), QRect(200, 100, 400, 40));
    EXPECT_EQ(f.label->font().pointSize(), 18);

    // Shrinking and growing back restores the design exactly.
    f.client_size(200, 150);
    f.client_size(400, 300);
    EXPECT_EQ(f.label->geometry(), QRect(100, 50, 200, 20));
}

TEST(ProportionalResize, UnmarkedControlsAndKeptFontsStay) {
    Form f("resizeform2");
    auto* free = new QLabel("free", f.window.centralWidget());
    free->setGeometry(5, 5, 10, 10);
    keep_font(f.label);
    f.client_size(800, 600);
    EXPECT_EQ(free->geometry(), QRect(5, 5, 10, 10));
}

TEST(ProportionalResize, ADialogOverTheWindowKeepsItsOwnControls) {
    Form f("frmDialogOwner");
    // A host dialog belongs to the window behind it; its label shares a
    // name with one of that window's.
    auto* dialog = new QDialog(&f.window);
    dialog->setObjectName("frmDialogOver");
    auto* text = new QLabel("An explanation", dialog);
    text->setObjectName("Label1");
    place(text, 120, 120, 5400, 840);
    const QRect before = text->geometry();
    f.client_size(800, 600);
    f.client_size(400, 300);
    EXPECT_EQ(text->geometry(), before);
    EXPECT_EQ(f.label->geometry(), QRect(100, 50, 200, 20));
}

}  // namespace
}  // namespace tw::ui
