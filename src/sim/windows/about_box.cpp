/*
 * Lays out a fixed-size dialog entirely in its constructor, with positions and sizes given in
 * twips and converted to pixels. The child widgets have the dialog as parent, so Qt deletes them
 * with it.
 */
#include "about_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "proportional_resize.h"

namespace tw::ui {

AboutBox::AboutBox(const QString& program_folder, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    // Closing deletes the dialog, so it must be created with new, and a caller must not use its
    // pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips_to_px(5730), twips_to_px(2310));
    setWindowTitle("About Kestrix");

    auto* icon = new QLabel(this);
    icon->setObjectName("picIcon");
    place(icon, 240, 240, 540, 540);
    // The icon is rendered at the label's own size. If the file cannot be loaded the pixmap is
    // empty and the label stays blank.
    icon->setPixmap(QIcon(program_folder + "/icons/kestrix.svg").pixmap(twips_to_px(540), twips_to_px(540)));

    auto* title = new QLabel("Kestrix", this);
    title->setObjectName("lblTitle");
    title->setFont(design_font("Arial", 16, true));
    place(title, 1050, 240, 3885, 480);

    // The three constants fill the placeholders in order, so 1, 0 and 0 read "Version 1.0.0".
    auto* version = new QLabel(
        QString("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision), this);
    version->setObjectName("lblVersion");
    place(version, 1050, 780, 3885, 225);

    auto* notice = new QLabel("A network lab simulator for learning.", this);
    notice->setObjectName("lblDescription");
    place(notice, 1050, 1125, 3885, 210);

    auto* line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet("color: #808080;");
    place(line, 90, 1425, 5565, 30);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    place(ok, 4200, 1680, 1260, 345);
    // Escape closes a QDialog by itself; Enter reaches the default button.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);

    // Centred over the window it was opened from, else on the screen.
    if (parent)
        move(parent->frameGeometry().center() - rect().center());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace tw::ui
