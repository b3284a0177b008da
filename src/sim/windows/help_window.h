// The help of the simulator: bundled HTML pages under KestrixHelp/ in the
// program folder, shown in a browser window with its own links.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace tw::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& program_folder, QWidget* parent = nullptr);

    // Shows the page of the help folder ("index.htm" is the Contents).
    void show_page(const QString& page);
    QTextBrowser* browser() const { return browser_; }

private:
    QString help_folder_;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace tw::ui
