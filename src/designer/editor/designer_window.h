// frmdesmain: the designer's main window, "Network Map Designer". The palette,
// the lab title and description boxes on the left; the canvas in its frame on
// the right; the Open, Save, Export, Cancel & Exit and Exit buttons above
// and the File menu; the canvas's popup menu. Its load empties the design
// tables; its close asks whether to save a design that changed since the
// last save.
#pragma once

#include <QMainWindow>

#include <filesystem>
#include <functional>

#include "designer/core/design.h"
#include "designer/editor/design_file_commands.h"
#include "designer/editor/device_dialogs.h"
#include "designer/editor/remove_connection_dialog.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QTextEdit;

namespace tw::designer {

class DesignCanvas;
class PaletteTree;

class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    DesignerWindow(db::Db& db, std::filesystem::path program_folder, DesignerPort& port, QWidget* parent = nullptr);

    Design& design() { return design_; }
    const std::filesystem::path& program_folder() const { return folder_; }
    DesignCanvas* canvas() const { return canvas_; }
    PaletteTree* palette() const { return palette_; }
    QMenu* popup_menu() const { return popup_; }
    QAction* action(const char* name) const;

    void set_file_commands(DesignFileCommands* files) { files_ = files; }
    void set_device_dialogs(DeviceDialogs* dialogs) { dialogs_ = dialogs; }

    // Shows a modal dialog (tests drive the dialog instead).
    ShowModal show_modal;
    // Shows the popup menu at a point; the command chosen, or nothing.
    std::function<QAction*(QMenu&, const QPoint&)> show_popup;
    // Chooses a design file: the dialog's title, and whether it saves.
    std::function<QString(const QString& title, bool save)> choose_design_file;
    // Chooses the file an export is written to ("Export As").
    std::function<QString()> choose_export_file;
    // Ends the designer's process.
    std::function<void()> end_process;

    // Empties the design tables (and the host tables shared with the
    // simulator).
    void pgmexit();
    // A design file's lab text: the description before its first "#", the
    // title after it.
    void split_lab_text(const QString& text);
    // The lab text of an opened design: "#" separates the description from
    // the title; a text without it is the description alone, and an empty
    // one shows the description's placeholder, which the first click empties.
    void show_lab_text(const QString& text);
    // Device Properties of one device.
    void showdevprop(const DeviceRef& device);

    // The buttons and the File menu.
    void open_design(bool from_menu);
    void save_design();
    void export_design();
    void cancel_and_exit();

    // The popup menu's commands, on the device it was shown for.
    void configure_device();
    void device_properties();
    void remove_connection();
    void remove_device();

    bool design_saved() const { return design_saved_; }
    // The texts of the lab title and description boxes.
    QString title_text() const;
    QString description_text() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls(QWidget* client);
    void build_menus();
    void after_resize();
    void scroll_to(int horizontal, int vertical);
    void fit_canvas();
    void popup_for(const QStringList& hostnames, const QPoint& global_pos);
    // The design as its file would hold it now.
    std::string design_file_text();
    void check_design_saved();
    // A file dialog in the program folder's "user" folder; a save dialog
    // adds save_extension to a name typed without one.
    QString choose_file(const QString& title, const QString& filter, const QString& save_extension);
    static QString chosen_with_extension(const QString& path, const char* extension);
    void record_saved();
    // Asks whether to save a changed design (before Exit or Open); false
    // when the person cancels or the save did not happen. On exiting, the
    // design tables are cleared once the question is settled.
    bool save_changes(bool exiting);
    bool check_lab_text();
    void redraw();

    std::filesystem::path folder_;
    DesignerPort& port_;
    Design design_;
    DesignFileCommands* files_ = nullptr;
    DeviceDialogs* dialogs_ = nullptr;

    PaletteTree* palette_ = nullptr;
    QFrame* frame_ = nullptr;
    DesignCanvas* canvas_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QSize canvas_base_;  // the canvas's size in this window before it grows
    QLabel* title_label_ = nullptr;
    QTextEdit* title_ = nullptr;
    QTextEdit* description_ = nullptr;
    QMenu* popup_ = nullptr;

    bool desc_touched_ = false;
    bool title_touched_ = false;
    bool design_saved_ = false;
    // The design as last saved or opened, in its file's form: any change
    // since (an address, a position, a host's settings, the lab text)
    // makes it differ.
    std::string saved_text_;
};

}  // namespace tw::designer
