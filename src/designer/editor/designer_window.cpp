#include "designer_window.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include "designer/core/canvas_layout.h"
#include "designer/core/design_file.h"
#include "designer/core/export.h"
#include "designer/core/properties.h"
#include "designer/editor/design_canvas.h"
#include "designer/editor/device_views.h"
#include "designer/editor/form_controls.h"
#include "designer/editor/guarded.h"
#include "designer/editor/palette.h"
#include "sim/core/program_files.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/window_placement.h"

namespace tw::designer {

using ui::keep_font;
using ui::place;
using ui::twips_to_px;

namespace {

constexpr const char* kSection = "frmdesmain";
// Where a scroll bar at 0 puts the canvas in its frame, in twips.
constexpr int kCanvasLeft = 100;
constexpr int kCanvasTop = 220;
// The width of the frame's scroll bars, in twips.
constexpr int kScrollBarTwips = 135;
constexpr int kScrollStepTwips = 300;

int px_to_twips(int px) { return px * ui::kTwipsPerPixel; }

QPushButton* button(QWidget* parent, const char* name, const char* text, const char* tip, int left, int width) {
    QPushButton* b = make_button(parent, name, text, left, 120, width, 495);
    b->setToolTip(tip);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    return make_label(parent, name, text, 9.75, left, top, width, height);
}

// The lab title and description boxes: plain text, starting with a
// placeholder that the first click empties.
QTextEdit* text_box(QWidget* parent, const char* name, const char* placeholder, int top, int height) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAcceptRichText(false);
    box->setPlainText(placeholder);
    place(box, 0, top, 3135, height);
    keep_font(box);
    return box;
}

// The lab title becomes part of the lab file's text, where "#" separates
// the description from the title: only letters, digits, the full stop and
// blanks are typed into it.
bool title_key_allowed(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty()) return true;  // moving the caret, not typing
    const QChar c = text.front();
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == 8 ||
           u == 9 || u == ' ' || u == 13;
}

// "#" separates the description from the title in a lab file, at its first
// "#": one typed or pasted into the description would move the rest of it
// into the title. (The title's own key filter keeps it out of typing there.)
void refuse_hash(QTextEdit* box) {
    QObject::connect(box, &QTextEdit::textChanged, box, [box] {
        const QString text = box->toPlainText();
        if (!text.contains('#')) return;
        QTextCursor cursor = box->textCursor();
        const int at = cursor.position() - static_cast<int>(text.left(cursor.position()).count('#'));
        box->setPlainText(QString(text).remove('#'));
        cursor = box->textCursor();
        cursor.setPosition(at);
        box->setTextCursor(cursor);
    });
}

}  // namespace

DesignerWindow::DesignerWindow(db::Db& db, std::filesystem::path program_folder, DesignerPort& port, QWidget* parent)
    : QMainWindow(parent), folder_(std::move(program_folder)), port_(port), design_(db, port) {
    setObjectName("frmdesmain");
    setWindowTitle("Network Map Designer");
    ui::set_font_scale(this, 100);

    show_modal = [](QDialog& dialog) { dialog.exec(); };
    show_popup = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
    choose_design_file = [this](const QString& title, bool save) {
        return choose_file(title, "netmap(*.dgm)", save ? "dgm" : "");
    };
    choose_export_file = [this] { return choose_file("Export As", "export(*.exp)", "exp"); };
    end_process = [] { QCoreApplication::exit(0); };

    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    build_controls(client);
    build_menus();

    // Load: the design emptied, then the stored placement.
    guarded(port_, [this] { design_.load(); });
    client->resize(twips_to_px(11775), twips_to_px(8505));
    ui::resize_form(this);
    resize(twips_to_px(11775), twips_to_px(8505) + menuBar()->sizeHint().height());
    ui::restore_placement(this, kSection);
    hscroll_->setValue(0);
    vscroll_->setValue(0);
    canvas_base_ = canvas_->size();
    fit_canvas();
    client->installEventFilter(this);
}

void DesignerWindow::build_controls(QWidget* client) {
    // Side by side without overlapping, each wide enough for its caption to
    // read whole; the short captions at the end give up the room the longest
    // one needs.
    button(client, "cmdopen", "&Open Configuration File", "Open an existing network in design view", 0, 2640);
    button(client, "cmdsave", "&Save Configuration", "Save the current network design.", 2640, 2280);
    button(client, "cmdexport", "&Export Configuration",
           "Export the current network design for use with the simulator.", 4920, 2280);
    button(client, "cmdcancel", "&Cancel && Exit", "Dont Save and exit.", 7200, 2280);
    button(client, "cmdexit", "E&xit", "Exit the plovane window", 9480, 2295);
    connect(findChild<QPushButton*>("cmdopen"), &QPushButton::clicked, this,
            [this] { guarded(port_, [this] { open_design(false); }); });
    connect(findChild<QPushButton*>("cmdsave"), &QPushButton::clicked, this,
            [this] { guarded(port_, [this] { save_design(); }); });
    connect(findChild<QPushButton*>("cmdexport"), &QPushButton::clicked, this,
            [this] { guarded(port_, [this] { export_design(); }); });
    connect(findChild<QPushButton*>("cmdcancel"), &QPushButton::clicked, this, &DesignerWindow::cancel_and_exit);
    connect(findChild<QPushButton*>("cmdexit"), &QPushButton::clicked, this, &QWidget::close);

    auto* rule = new QFrame(client);
    rule->setObjectName("Line2");
    rule->setStyleSheet("background: palette(highlight);");
    place(rule, 0, 0, 11970, 45);

    label(client, "Label1", QString("Devices And Connectors:") + QString(26, ' ') + "Network Design Area:", 0, 720, 11850,
          375);

    palette_ = new PaletteTree(folder_, client);
    place(palette_, 0, 1200, 3135, 2775);
    keep_font(palette_);

    title_label_ = label(client, "lblnetlabel", "Lab Title :", 0, 4080, 855, 360);
    title_label_->adjustSize();
    title_ = text_box(client, "txtnetlabel", kTitlePlaceholder, 4560, 1215);
    label(client, "Label2", "Lab Description:", 0, 5880, 3135, 375);
    description_ = text_box(client, "Text1", kDescriptionPlaceholder, 6360, 2055);
    title_->installEventFilter(this);
    title_->viewport()->installEventFilter(this);
    description_->viewport()->installEventFilter(this);
    refuse_hash(description_);

    frame_ = new QFrame(client);
    frame_->setObjectName("Framnetwork");
    frame_->setAutoFillBackground(true);
    frame_->setBackgroundRole(QPalette::Base);
    frame_->setAcceptDrops(true);
    frame_->installEventFilter(this);
    place(frame_, 3240, 1200, 8535, 7215);
    canvas_ = new DesignCanvas(design_, folder_, frame_);
    place(canvas_, 120, 240, 8175, 6735);
    keep_font(canvas_);
    canvas_->palette_selection = [this] { return palette_->selected_text(); };
    connect(canvas_, &DesignCanvas::menu_requested, this, &DesignerWindow::popup_for);
    connect(canvas_, &DesignCanvas::redrawn, this, &DesignerWindow::fit_canvas);
    connect(canvas_, &DesignCanvas::properties_requested, this, [this] { guarded(port_, [this] { device_properties(); }); });
    hscroll_ = new QScrollBar(Qt::Horizontal, frame_);
    hscroll_->setObjectName("hscrnetwork");
    place(hscroll_, 0, 7080, 8535, 135);
    keep_font(hscroll_);
    vscroll_ = new QScrollBar(Qt::Vertical, frame_);
    vscroll_->setObjectName("vscrnetwork");
    place(vscroll_, 8400, 120, 135, 6975);
    keep_font(vscroll_);
    connect(hscroll_, &QScrollBar::valueChanged, this, [this](int v) { scroll_to(v, -1); });
    connect(vscroll_, &QScrollBar::valueChanged, this, [this](int v) { scroll_to(-1, v); });

    setTabOrder(findChild<QPushButton*>("cmdexit"), findChild<QPushButton*>("cmdcancel"));
    setTabOrder(findChild<QPushButton*>("cmdcancel"), findChild<QPushButton*>("cmdexport"));
    setTabOrder(findChild<QPushButton*>("cmdexport"), findChild<QPushButton*>("cmdsave"));
    setTabOrder(findChild<QPushButton*>("cmdsave"), findChild<QPushButton*>("cmdopen"));
    setTabOrder(findChild<QPushButton*>("cmdopen"), palette_);
    setTabOrder(palette_, description_);
    setTabOrder(description_, title_);
}

void DesignerWindow::build_menus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnufile");
    auto add = [this](QMenu* menu, const char* name, const char* caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    connect(add(file, "mnufileopen", "&Open Config File"), &QAction::triggered, this,
            [this] { guarded(port_, [this] { open_design(true); }); });
    connect(add(file, "mnufilesave", "&Save Configuration"), &QAction::triggered, this,
            [this] { guarded(port_, [this] { save_design(); }); });
    connect(add(file, "mnuExpCon", "&Export Configuration"), &QAction::triggered, this,
            [this] { guarded(port_, [this] { export_design(); }); });
    file->addSeparator()->setObjectName("mnuEx");
    connect(add(file, "mnuExit", "E&xit"), &QAction::triggered, this, &QWidget::close);

    popup_ = new QMenu("popupmenu", this);
    popup_->setObjectName("mnupopup");
    add(popup_, "mnucondev", "Configure Device");
    add(popup_, "mnudevprop", "Device Properties");
    add(popup_, "mnuremcon", "Remove Connection");
    add(popup_, "mnuremdev", "Remove Device");
}

QAction* DesignerWindow::action(const char* name) const { return findChild<QAction*>(name); }

void DesignerWindow::pgmexit() { design_.pgmexit(); }

void DesignerWindow::split_lab_text(const QString& text) {
    const int p = text.indexOf('#');
    if (p < 0) return;
    description_->setPlainText(text.left(p));
    title_->setPlainText(text.mid(p + 1));
}

void DesignerWindow::show_lab_text(const QString& text) {
    // The boxes hold line breaks as "\n"; design files have CR LF.
    static const QString kOpenedPlaceholder = "Please enter the Description of the Network here\n";
    QString lines = text;
    lines.replace("\r\n", "\n");
    description_->clear();
    if (lines.contains('#'))
        split_lab_text(lines);
    else
        description_->setPlainText(lines);
    const QString shown = description_->toPlainText();
    if (shown == kOpenedPlaceholder || shown.isEmpty()) {
        description_->setPlainText(kOpenedPlaceholder);
        desc_touched_ = false;
    }
}

// ---- resize and scrolling

void DesignerWindow::after_resize() {
    ui::resize_form(this);
    title_label_->adjustSize();
    canvas_base_ = canvas_->size();
    fit_canvas();
    // The new layout put the canvas back at its place: a scrolled view stays.
    if (hscroll_->value() || vscroll_->value()) scroll_to(hscroll_->value(), vscroll_->value());
}

void DesignerWindow::fit_canvas() {
    // The canvas grows to hold every device with its name, so that a design
    // made in a larger window, or a device dropped at the edge, can still be
    // seen, clicked and moved; the frame then scrolls over it.
    constexpr double kNameRoom = 40;
    if (!canvas_base_.isValid()) return;  // the window is still being built
    int width = canvas_base_.width(), height = canvas_base_.height();
    for (const CanvasDevice& d : design_.canvas_devices) {
        width = std::max(width, static_cast<int>(std::ceil(d.x + kIconSize + kNameRoom)));
        height = std::max(height, static_cast<int>(std::ceil(d.y + kIconSize + kNameRoom)));
    }
    canvas_->resize(width, height);
    // A scroll bar shows when the canvas reaches beyond its frame (less the
    // other bar); its range brings the canvas's far edge into view.
    // An arrow click moves a small step, a click beside the handle a frame.
    const auto fit_bar = [](QScrollBar* bar, int beyond, int frame_twips) {
        if (beyond <= 0) {
            bar->setValue(0);
            bar->hide();
            return;
        }
        bar->setMaximum(beyond);
        bar->setSingleStep(kScrollStepTwips);
        bar->setPageStep(frame_twips);
        bar->show();
        bar->raise();
    };
    const int frame_w = px_to_twips(frame_->width()), frame_h = px_to_twips(frame_->height());
    fit_bar(vscroll_, kCanvasTop + px_to_twips(height) + kScrollBarTwips - frame_h, frame_h);
    fit_bar(hscroll_, kCanvasLeft + px_to_twips(width) + kScrollBarTwips - frame_w, frame_w);
    frame_->setFrameShape(hscroll_->isVisible() ? QFrame::Box : QFrame::NoFrame);
}

void DesignerWindow::scroll_to(int horizontal, int vertical) {
    QPoint at = canvas_->pos();
    if (horizontal >= 0) at.setX(twips_to_px(kCanvasLeft - horizontal));
    if (vertical >= 0) at.setY(twips_to_px(kCanvasTop - vertical));
    canvas_->move(at);
}

bool DesignerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        after_resize();
    } else if (event->type() == QEvent::MouseButtonPress &&
               (watched == title_->viewport() || watched == description_->viewport())) {
        // The first click into a box still showing its placeholder empties it.
        bool& touched = watched == title_->viewport() ? title_touched_ : desc_touched_;
        if (!touched) {
            touched = true;
            (watched == title_->viewport() ? title_ : description_)->clear();
        }
    } else if (watched == title_ && event->type() == QEvent::KeyPress) {
        if (!title_key_allowed(*static_cast<QKeyEvent*>(event))) return true;
    } else if (watched == frame_ && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasFormat(kPaletteMime) || drag->mimeData()->hasFormat(kDeviceMime))
            drag->acceptProposedAction();
        return true;
    } else if (watched == frame_ && event->type() == QEvent::Drop) {
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        design_.drop_outside();
        QMetaObject::invokeMethod(
            this, [this] { port_.message("you are trying to draw beyond design area", kProgramTitle, Icon::None); },
            Qt::QueuedConnection);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- the popup menu

void DesignerWindow::popup_for(const QStringList& hostnames, const QPoint& global_pos) {
    // Where icons overlap, the menu comes once for each device under the
    // point, each time with that device selected.
    for (const QString& host : hostnames) {
        if (!design_.select_for_menu(host.toStdString())) continue;
        QAction* chosen = show_popup(*popup_, global_pos);
        if (!chosen) continue;
        const QString name = chosen->objectName();
        guarded(port_, [&] {
            if (name == "mnucondev")
                configure_device();
            else if (name == "mnudevprop")
                device_properties();
            else if (name == "mnuremcon")
                remove_connection();
            else if (name == "mnuremdev")
                remove_device();
        });
    }
}

void DesignerWindow::configure_device() {
    if (dialogs_) dialogs_->configure(design_.selected_device(), false);
}

void DesignerWindow::device_properties() {
    for (const DeviceRef& device : design_.devices_at_press()) {
        design_.selection.sel_device_model = device.model;
        showdevprop(device);
    }
}

void DesignerWindow::showdevprop(const DeviceRef& device) {
    switch (device_kind(device.model)) {
        case DeviceKind::Router: {
            RouterView view(design_, device, show_modal, this);
            view.move(twips_to_px(450), twips_to_px(2200));
            show_modal(view);
            break;
        }
        case DeviceKind::Switch: {
            SwitchView view(design_, device, this);
            view.move(twips_to_px(450), twips_to_px(2200));
            show_modal(view);
            break;
        }
        default:
            if (dialogs_) dialogs_->show_host_properties(device);
    }
}

void DesignerWindow::remove_connection() {
    RemoveConnectionDialog dialog(design_, design_.selected_device(), show_modal, [this] { redraw(); }, this);
    dialog.move(twips_to_px(2200), twips_to_px(2500));
    show_modal(dialog);
    redraw();
}

void DesignerWindow::remove_device() {
    design_.remove_device();
    redraw();
}

void DesignerWindow::redraw() { design_.repaint(); }

// ---- files

QString DesignerWindow::title_text() const { return title_->toPlainText(); }
QString DesignerWindow::description_text() const { return description_->toPlainText(); }

QString DesignerWindow::choose_file(const QString& title, const QString& filter, const QString& save_extension) {
    // Qt's own dialog, so the extension it adds to a bare name is in place.
    // The save asks about replacing a file itself, after it has refused the
    // program's own files.
    QFileDialog dialog(this, title, QString::fromStdString((folder_ / "user").string()), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!save_extension.isEmpty()) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(save_extension);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString DesignerWindow::chosen_with_extension(const QString& path, const char* extension) {
    if (path.isEmpty()) return path;
    return QString::fromStdString(tw::sim::core::with_default_extension(path.toStdString(), extension).string());
}

void DesignerWindow::open_design(bool from_menu) {
    // Opening replaces the design: a changed one is offered for saving
    // first, as on Exit.
    if (!save_changes(false)) return;
    const QString path = choose_design_file("Open Network File", false);
    if (path.isEmpty() || !files_) return;
    // The opened texts are no placeholders, unless the lab text shows the
    // description's own.
    const bool desc = desc_touched_, title = title_touched_;
    desc_touched_ = title_touched_ = true;
    if (!files_->open_design(path, from_menu)) {
        desc_touched_ = desc;
        title_touched_ = title;
        return;
    }
    // The opened design shows from its top-left corner, not from where the
    // design before it was scrolled to.
    hscroll_->setValue(0);
    vscroll_->setValue(0);
    record_saved();
}

void DesignerWindow::save_design() {
    if (!design_.network_designed) {
        port_.message("No Network has been designed to save", kProgramTitle, Icon::Critical);
        return;
    }
    const QString path = chosen_with_extension(choose_design_file("Save Network As", true), "dgm");
    // A cancelled dialog or a file that could not be written does not count
    // as saved: the close question still protects the design.
    if (path.isEmpty() || !files_ || !files_->save_design(path)) return;
    record_saved();
}

bool DesignerWindow::check_lab_text() {
    if (!title_given(title_text().toStdString()) && port_.confirm("Do you want to enter the lab title?", "Lab Title")) {
        title_->clear();
        title_touched_ = true;
        title_->setFocus();
        return false;
    }
    if (!description_given(description_text().toStdString()) &&
        port_.confirm("Do you want to enter the lab description?", "Lab Description")) {
        description_->clear();
        desc_touched_ = true;
        description_->setFocus();
        return false;
    }
    return true;
}

void DesignerWindow::export_design() {
    if (!design_.network_designed) {
        port_.message("No Network has been designed to export", kProgramTitle, Icon::Critical);
        return;
    }
    if (!check_lab_text()) return;
    const QString path = chosen_with_extension(choose_export_file(), "exp");
    if (path.isEmpty() || !files_) return;
    files_->export_design(path);
}

std::string DesignerWindow::design_file_text() {
    return write_design_file(design_, design_lab_text(title_text().toStdString(), description_text().toStdString()))
        .bytes();
}

void DesignerWindow::record_saved() {
    design_saved_ = true;
    saved_text_ = design_file_text();
}

void DesignerWindow::check_design_saved() { design_saved_ = design_file_text() == saved_text_; }

bool DesignerWindow::save_changes(bool exiting) {
    guarded(port_, [this] { check_design_saved(); });
    if (!design_.network_designed || design_saved_) return true;
    switch (port_.ask_yes_no_cancel("Do you want to save the network", "Save the Network?")) {
        case Answer::Yes: {
            // Cancelling the file dialog, or a file that could not be
            // written, keeps the window and the design.
            bool saved = false;
            guarded(port_, [&] {
                const QString path = chosen_with_extension(choose_design_file("Save Network As", true), "dgm");
                saved = !path.isEmpty() && files_ && files_->save_design(path);
                if (saved && exiting) design_.pgmexit();
            });
            return saved;
        }
        case Answer::No:
            if (exiting) guarded(port_, [this] { design_.pgmexit(); });
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

// ---- closing

void DesignerWindow::closeEvent(QCloseEvent* event) {
    ui::save_placement(this, kSection);
    if (!save_changes(true)) {
        event->ignore();
        return;
    }
    event->accept();
    end_process();
}

void DesignerWindow::cancel_and_exit() { end_process(); }

}  // namespace tw::designer
