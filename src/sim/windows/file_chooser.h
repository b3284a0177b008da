// The file dialogs of the lab buttons. The windows ask through a chooser
// that tests replace with a scripted one.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tw::ui {

struct FileRequest {
    bool save = false;  // a save dialog (the caller asks before replacing a file)
    QString title;      // "Load Config File", "Save Config As", "Open Exported File"
    QString filter;     // "config(*.con)" or "export(*.exp)"
    QString folder;     // the start folder: the program folder's user/
};

// Returns the chosen full path, or an empty text on Cancel.
using FileChooser = std::function<QString(QWidget* parent, const FileRequest&)>;

// The chooser of a person at the screen: Qt's file dialog.
QString choose_with_dialog(QWidget* parent, const FileRequest& request);

}  // namespace tw::ui
