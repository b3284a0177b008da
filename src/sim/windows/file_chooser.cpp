#include "file_chooser.h"

#include <QFileDialog>

namespace tw::ui {

QString choose_with_dialog(QWidget* parent, const FileRequest& request) {
    // Only an existing file can be opened; saving asks before it replaces
    // one, and a name typed without an extension is kept as typed.
    if (request.save) return QFileDialog::getSaveFileName(parent, request.title, request.folder, request.filter);
    return QFileDialog::getOpenFileName(parent, request.title, request.folder, request.filter);
}

}  // namespace tw::ui
