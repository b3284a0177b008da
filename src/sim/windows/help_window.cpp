/*
 * Shows the bundled HTML pages in a separate top-level window; each request loads one page by its
 * local path and brings the window to the front.
 */
#include "help_window.h"
#include "sim/core/program_files.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tw::ui {

HelpWindow::HelpWindow(const QString& program_folder, QWidget* parent)
    : QWidget(parent, Qt::Window), help_folder_(program_folder + "/" + tw::sim::core::kHelpFolder) {
    setObjectName("frmhelp");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Kestrix Help");
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("helpbrowser");
    // Relative names in the pages, such as links and images, are looked up in this folder.
    browser_->setSearchPaths({help_folder_});
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(720, 560);
}

void HelpWindow::show_page(const QString& page) {
    browser_->setSource(QUrl::fromLocalFile(help_folder_ + "/" + page));
    show();
    raise();
    activateWindow();
}

}  // namespace tw::ui
