/*
 * Offers the lab whose caption stands in the shared manual state for viewing or loading. Viewing
 * turns the caption into a named destination through one index file and sends the labs window
 * there. Loading turns it into a file path through another list, picks one of two load pipelines
 * by the extension and, on success, brings up the manual page, the simulator window and its
 * console. A lab that has only a manual page takes the viewing path even when loading was asked
 * for. A load that does not succeed leaves the dialog open.
 */
#include "lab_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "sim/app/sim.h"
#include "sim/core/program_path.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/windows/bar_progress.h"
#include "sim/windows/console_view.h"
#include "sim/windows/manual_index.h"
#include "sim/windows/manual_window.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/sim_window.h"
#include "sim/windows/text_lines.h"
#include "sim/windows/window_set.h"
#include "sim/core/program_files.h"

namespace tw::ui {

namespace {

// Labs that only have a page in the manual and nothing to load.
bool manual_only(const std::string& lab_path) {
    // The comparison is exact: an entry of the list file matches only with these backslashes and
    // this letter case.
    for (const char* p : {"\\labs\\wsconfig8.exp", "\\labs\\wsconfig9.exp", "\\labs\\wsconfig10.exp",
                          "\\labs\\accpoint_config4.exp"})
        if (lab_path == p) return true;
    return false;
}

// The buttons share one row and one size, in twips, and differ in left: 1080, 2640 and 4200 with a
// width of 1455 leave 105 between neighbours.
QPushButton* add_button(QWidget* parent, const char* name, const char* caption, int left) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(design_font("Arial", 9.75));
    place(b, left, 2400, 1455, 375);
    return b;
}

}  // namespace

std::string file_extension(const std::string& path) {
    // A longer extension is cut, so "a.conf" gives "con". A name ending in a dot gives an empty
    // text, since substr accepts a start equal to the size.
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1, 3);
}

LabDialog::LabDialog(WindowSet& windows) : QDialog(nullptr), windows_(windows) {
    setObjectName("frmviewandloadlab");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Kestrix - Labs");
    setFixedSize(twips_to_px(7185), twips_to_px(3495));

    auto* name = new QLineEdit(this);
    name->setObjectName("txtlabname");
    name->setReadOnly(true);
    name->setFont(design_font("Arial", 9.75, true));
    name->setStyleSheet("color: #000080; background: palette(button);");
    name->setText("Lab Exercise- " + QString::fromStdString(windows_.manual.sel_lab_caption));
    // A name longer than the box reads from its start.
    name->setCursorPosition(0);
    place(name, 1080, 360, 4815, 495);

    auto* note = new QLabel(this);
    note->setObjectName("lblnote");
    note->setFont(design_font("Arial", 8.25));
    note->setWordWrap(true);
    note->setText(
        "Note: Please select one of the options below.\n"
        "Click \"View Lab\" button to view this particular lab.\n"
        "Click \"Load Lab\" button to load the particular lab into the simulator.");
    place(note, 1080, 1200, 6015, 210);
    // The height placed above is too small for three lines of text; this grows the label to fit
    // them.
    note->adjustSize();

    connect(add_button(this, "cmdviewlab", "&View Lab", 1080), &QPushButton::clicked, this, &LabDialog::view_lab);
    QPushButton* load = add_button(this, "cmdloadlab", "&Load Lab", 2640);
    connect(load, &QPushButton::clicked, this, &LabDialog::load_lab);
    load->setEnabled(true);
    connect(add_button(this, "cmdcancel", "&Cancel", 4200), &QPushButton::clicked, this, &LabDialog::cancel);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("ProgressBar1");
    place(progress_, 0, 3120, 3255, 375);
    progress_->hide();
}

void LabDialog::cancel() {
    close();
    // Still valid after close(): with WA_DeleteOnClose Qt defers the deletion to the event loop,
    // so windows_ can be used until this method returns.
    windows_.open_labs_window();
}

void LabDialog::view_lab() {
    show_lab_manual_page();
    close();
}

void LabDialog::show_lab_manual_page() {
    const std::string dest = find_lab_destination(
        (windows_.program_folder() + "/" + tw::sim::core::kLabsIndexFile).toStdString(), windows_.manual.sel_lab_caption);
    ManualWindow& labs = windows_.open_labs_window();
    // A name the PDF does not hold leaves the page unchanged, so a caption without an entry brings
    // up the window without a jump.
    labs.set_named_dest(dest);
}

void LabDialog::load_lab() {
    ManualState& m = windows_.manual;
    tw::sim::Sim& sim = windows_.sim;
    // Tells the labs window's closeEvent to leave the main window as it is instead of enabling and
    // showing it; that closeEvent also clears the flag.
    m.labs_from_simulator = true;
    sim.lab.diagram_from_coords = false;
    SimWindow& sim_window = windows_.open_sim_window();
    const std::string lab_path =
        find_lab_path((windows_.program_folder() + "/" + tw::sim::core::kLoadLabsIndexFile).toStdString(), m.sel_lab_caption);
    sim.lab.lab_file_path = lab_path;
    if (lab_path.empty()) {
        sim.ui.message("Not able to find the Lab Path", "Load Lab Failure");
        return;
    }
    if (manual_only(lab_path)) {
        show_lab_manual_page();
        close();
        return;
    }
    const std::string extension = file_extension(lab_path);
    if (extension != "exp" && extension != "con") return;
    // Past the test above a lab is one of two kinds, so this one flag is enough to choose the
    // pipeline and the message.
    const bool exported = extension == "exp";
    // Plain joining would not do: a path such as "\labs\x.exp" starts with a backslash, which
    // Windows takes as the root of the drive, dropping the program folder.
    const std::filesystem::path file = tw::sim::core::program_path(sim.program_folder, lab_path);
    BarProgress progress(progress_);
    // A configuration lab loads as Load Config does, host sections included,
    // so that no PC or server settings of the lab before stay behind.
    const bool loaded = exported ? tw::sim::labfiles::load_exp_lab(sim, file, progress)
                                 : tw::sim::labfiles::load_config(sim, file, progress);
    // Comes before the result is tested, so that a failed load leaves no bar standing in the open
    // dialog.
    progress_->hide();
    if (!loaded) return;
    if (exported) sim.ui.message("Lab has been Successfully loaded into the Simulator", "Load Lab Success");
    show_lab_manual_page();
    sim_window.show();
    sim_window.proctoloadnetdgm();
    sim_window.show_console();
    // Asked for last, after the manual page has been brought up, so that typing goes to the
    // console.
    sim_window.console()->setFocus();
    close();
}

}  // namespace tw::ui
