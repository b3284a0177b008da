/*
 * Carries out the designer's open, save and export commands between the main window and the files
 * on disk. Save and export first pass their targets through may_write(), then write inside a try
 * block, so a std::exception from the core ends as a critical message instead of leaving the
 * command. The lab text comes from the window's title and description boxes, not from the design
 * object. Open and save tell the caller by a bool whether they succeeded.
 */
#include "design_files.h"

#include <QImage>
#include <QSaveFile>

#include "designer/core/design_file.h"
#include "designer/core/export.h"
#include "designer/editor/design_canvas.h"
#include "designer/editor/designer_window.h"
#include "sim/core/program_files.h"

namespace tw::designer {

namespace {

std::filesystem::path fs_path(const QString& path) { return std::filesystem::path(path.toStdString()); }

}  // namespace

// A program file among the targets is refused before any replace question;
// then each target that exists is offered for replacing.
bool DesignFiles::may_write(const std::vector<std::filesystem::path>& targets, const std::string& failure) {
    // All targets are checked here before the loop below asks anything, so nobody agrees to
    // replace one file only to have the next refused.
    for (const auto& target : targets)
        if (std::string why = tw::sim::core::save_target_refusal(window_.program_folder(), target); !why.empty()) {
            port_.message(failure + ":\n" + why, kProgramTitle, Icon::Critical);
            return false;
        }
    for (const auto& target : targets) {
        std::error_code ec;
        // symlink_status() does not follow links, so a link whose target is missing still counts
        // as existing and is asked about. A status that cannot be read raises no exception and no
        // question. One No stops the whole command without a further message.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec)) &&
            !port_.confirm(tw::sim::core::replace_question(target), kProgramTitle))
            return false;
    }
    return true;
}

bool DesignFiles::open_design(const QString& path, bool from_menu) {
    try {
        // The route tells the reader whether the call came from the menu.
        const OpenedDesign opened =
            open_design_file(window_.design(), fs_path(path), from_menu ? SubintRoute::Load : SubintRoute::Read);
        // Reached only when the file was read, so a failed open leaves the shown texts alone.
        window_.show_lab_text(QString::fromStdString(opened.lab_text));
        return true;
    } catch (const std::exception& e) {
        port_.message("The design file " + path.toStdString() + " could not be opened:\n" + e.what(), kProgramTitle,
                      Icon::Critical);
        return false;
    }
}

bool DesignFiles::save_design(const QString& path) {
    if (!may_write({fs_path(path)}, "The design could not be saved in " + path.toStdString())) return false;
    try {
        save_design_file(window_.design(),
                         design_lab_text(window_.title_text().toStdString(), window_.description_text().toStdString()),
                         fs_path(path));
        return true;
    } catch (const std::exception& e) {
        port_.message("The design could not be saved in " + path.toStdString() + ":\n" + e.what(), kProgramTitle,
                      Icon::Critical);
        return false;
    }
}

// Writes two files, the lab and its picture. Both paths are checked before the first is written,
// and the picture's path is derived by the same function for the check and for the write.
void DesignFiles::export_design(const QString& path) {
    if (!may_write({fs_path(path), export_picture_path(fs_path(path))},
                   "The design could not be exported to " + path.toStdString()))
        return;
    try {
        export_lab(window_.design().db(),
                   export_lab_text(window_.title_text().toStdString(), window_.description_text().toStdString()),
                   fs_path(path));
        // The picture: the whole canvas with its icons, names, labels and
        // lines, as bitmap data (the simulator tells the format by content).
        const QImage picture = window_.canvas()->grab().toImage();
        // QSaveFile collects the data in a temporary file and replaces the target at commit(). If
        // opening or encoding fails, the chain below stops before the commit and an earlier
        // picture stays in place.
        QSaveFile file(QString::fromStdString(export_picture_path(fs_path(path)).string()));
        // The exception joins the picture's failure to the handler below, which reports it in the
        // same way as a failed lab file.
        if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit())
            throw std::runtime_error("the diagram picture could not be written: " + file.errorString().toStdString());
        // Told only after both files are written.
        port_.message("The lab was exported to " + path.toStdString() +
                          "\nOpen it in the simulator with Open Exported File.",
                      kProgramTitle, Icon::Information);
    } catch (const std::exception& e) {
        port_.message("The design could not be exported to " + path.toStdString() + ":\n" + e.what(), kProgramTitle,
                      Icon::Critical);
    }
}

}  // namespace tw::designer
