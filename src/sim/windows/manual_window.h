// The two manual windows: "Networking Essentials" (frmnetworkessential) and
// the lab exercises window "Labs" (frmLabs), each a PDF beside a tree of the
// manual's sections and labs read from its index file.
#pragma once

#include <QMainWindow>

#include <optional>

#include "sim/windows/pdf_destinations.h"

class QPdfDocument;
class QPdfView;
class QTreeWidget;
class QTreeWidgetItem;

namespace tw::ui {

class WindowSet;

class ManualWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Kind { Essentials, Labs };
    ManualWindow(Kind kind, WindowSet& windows);

    Kind kind() const { return kind_; }
    QTreeWidget* tree() const { return tree_; }
    QPdfView* pdf_view() const { return view_; }
    QPdfDocument* document() const { return document_; }

    // Moves the view to a named destination of the PDF; a name the PDF lacks
    // leaves the view where it is.
    void set_named_dest(const std::string& name);
    int current_page() const;

    // A place in the manual: a page, and how far down it the view's top
    // edge stands (0 at the page's top, 1 at the next page's).
    struct Place {
        int page = 0;
        double down = 0;
    };

    // A click on a tree node, by its caption and level.
    void node_clicked(QTreeWidgetItem* item);

    void toggle_always_on_top();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The place the view shows, read from its scroll bar, and the move there.
    Place shown_place() const;
    void show_place(const Place& place);

    Kind kind_;
    WindowSet& windows_;
    QTreeWidget* tree_ = nullptr;
    QPdfView* view_ = nullptr;
    bool keeping_place_ = false;  // a return to the place shown before a resize is due
    // The place the view is to show once it is laid out at its size: one
    // asked for while it could not show it yet (hidden, or before its first
    // layout), or the one it showed before a resize.
    std::optional<Place> asked_;
    QPdfDocument* document_ = nullptr;
    PdfDestinations destinations_;
    QAction* on_top_ = nullptr;
};

}  // namespace tw::ui
