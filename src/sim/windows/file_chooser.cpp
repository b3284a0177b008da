#include "file_chooser.h"

#include <QFileDialog>

namespace tw::ui {

QString choose_with_dialog(QWidget* parent, const FileRequest& request) {
    // Only an existing file can be opened; the caller adds the extension to
    // a name typed without one. The save asks about replacing a file
    // itself, after it has refused the program's own files.
    if (request.save)
        return QFileDialog::getSaveFileName(parent, request.title, request.folder, request.filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(parent, request.title, request.folder, request.filter);
}

}  // namespace tw::ui
