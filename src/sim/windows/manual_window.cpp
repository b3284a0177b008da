#include "manual_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "sim/app/sim.h"
#include "sim/windows/lab_dialog.h"
#include "sim/windows/main_window.h"
#include "sim/windows/manual_index.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/window_placement.h"
#include "sim/windows/window_set.h"
#include "sim/core/program_files.h"

namespace tw::ui {

namespace {

struct Layout {
    const char* name;
    const char* caption;
    int client_width, client_height;
    int tree_left, tree_width, tree_height;
    const char* viewer_name;
    int viewer_width, viewer_height;
    const char* index_file;
    const char* pdf_file;
};

constexpr Layout kEssentials{"frmnetworkessential", "Networking Essentials", 12120, 8070, 120, 2460, 7815,
                             "acropdfnetess", 9375, 7815, tw::sim::core::kEssentialsIndexFile,
                             "labs/Basic-Networking-Lab-Manual.pdf"};
constexpr Layout kLabs{"frmLabs", "Labs", 11880, 7995, 0, 2580, 7695, "AcroPDF1", 9015, 7695, tw::sim::core::kLabsIndexFile,
                       "labs/Orvik-Manual.pdf"};

const Layout& layout_of(ManualWindow::Kind kind) {
    return kind == ManualWindow::Kind::Essentials ? kEssentials : kLabs;
}

std::string section_destination(ManualWindow::Kind kind, const QString& caption) {
    static const std::pair<const char*, const char*> essentials[] = {
        {"Introduction", "Introduction"},
        {"Additional Resources", "AdditionalResources"},
        {"Numbering Systems and Conversion", "NumberingSystemsandConversion"},
        {"DHCP (Dynamic Host Configuration Protocol)", "DHCP"},
        {"DOS Utilities for Troubleshooting Network problems", "DOS"},
        {"Frequently used TCP/IP Protocols", "Frequently"},
        {"3-layer Hierarchical model", "3layerHModel"},
        {"Connectors and Cabling", "Connectors"},
        {"Router Connectivity", "RouterConnectivity"},
        {"Wireless Connectivity Technologies", "WirelessConTec"},
        {"Appendix", "Appendix"},
    };
    static const std::pair<const char*, const char*> labs[] = {
        {"Wired (Ethernet) Work Station Configuration", "wiredwsconfig"},
        {"Wireless Work Station Configuration", "WirelessWorkStationConfiguration"},
        {"Access Point and DHCP Configuration Labs", "AccessPointandDHCPConfigurationLabs"},
        {"Router Configuration and Troubleshooting Labs", "RouterConfigurationandTroubleshootingLabs"},
        {"Switch Configuration and Troubleshooting Labs", "SwitchConfigurationandTroubleshootingLabs"},
        {"Scenario labs - Home and Small Office Networks", "ScenarioLabs"},
        {"Example Networks of the Networking Essentials Manual", "ExampleNetworks"},
    };
    if (kind == ManualWindow::Kind::Essentials) {
        for (const auto& [c, d] : essentials)
            if (caption == QLatin1String(c)) return d;
    } else {
        for (const auto& [c, d] : labs)
            if (caption == QLatin1String(c)) return d;
    }
    return {};
}

// The height from one page's top to the next one's in the view. The pages
// stand one below the other, each followed by the page spacing, between the
// document's top and bottom margins; the view's scroll range covers that
// whole height, its page step being the visible part.
double page_pitch(const QPdfView* view, int pages) {
    const QScrollBar* bar = view->verticalScrollBar();
    const QMargins margins = view->documentMargins();
    return (bar->maximum() + bar->pageStep() - margins.top() - margins.bottom()) / static_cast<double>(pages);
}

}  // namespace

ManualWindow::ManualWindow(Kind kind, WindowSet& windows) : kind_(kind), windows_(windows) {
    const Layout& l = layout_of(kind);
    setObjectName(l.name);
    setWindowTitle(l.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    QMenu* file = menuBar()->addMenu(kind == Kind::Essentials ? "&File" : "File");
    file->setObjectName(kind == Kind::Essentials ? "mnufile" : "mnuFile");
    if (kind == Kind::Labs) file->addSeparator();
    on_top_ = file->addAction("Always On Top");
    on_top_->setObjectName(kind == Kind::Essentials ? "mnualontop" : "mnuOnTop");
    on_top_->setCheckable(true);
    connect(on_top_, &QAction::triggered, this, &ManualWindow::toggle_always_on_top);
    if (kind == Kind::Labs) file->addSeparator();
    QAction* exit = file->addAction("E&xit");
    exit->setObjectName(kind == Kind::Essentials ? "mnuexit" : "mnuExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);

    auto* client = new QWidget(this);
    setCentralWidget(client);
    client->installEventFilter(this);
    tree_ = new QTreeWidget(client);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    // Each title reads whole: the column takes the widest title and the
    // tree scrolls sideways when it is wider than the tree.
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);
    tree_->setTextElideMode(Qt::ElideNone);
    tree_->setFont(design_font("Arial", 9));
    keep_font(tree_);
    place(tree_, l.tree_left, 0, l.tree_width, l.tree_height);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { node_clicked(item); });

    document_ = new QPdfDocument(this);
    view_ = new QPdfView(client);
    view_->setObjectName(l.viewer_name);
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    keep_font(view_);
    place(view_, 2640, 0, l.viewer_width, l.viewer_height);
    view_->installEventFilter(this);

    client->resize(twips_to_px(l.client_width), twips_to_px(l.client_height));
    resize_form(this);
    resize(twips_to_px(l.client_width), twips_to_px(l.client_height) + menuBar()->sizeHint().height());

    // Load: the main window's maximised state, the stored placement (the
    // lab exercises window only), the tree, then the PDF at its first page.
    if (windows_.manual.main_window_state == 2) resize_form(this);
    if (kind == Kind::Labs) {
        restore_placement(this, "frmLabs");
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    const QString folder = windows_.program_folder();
    // A title wider than the tree reads whole in its tooltip too.
    auto add_node = [](QTreeWidgetItem* node, const std::string& caption) {
        node->setText(0, QString::fromStdString(caption));
        node->setToolTip(0, node->text(0));
        return node;
    };
    for (const ManualSection& section : load_manual_index((folder + "/" + l.index_file).toStdString())) {
        QTreeWidgetItem* node = add_node(new QTreeWidgetItem(tree_), section.caption);
        for (const std::string& lab : section.labs) add_node(new QTreeWidgetItem(node), lab);
    }
    const QString pdf = folder + "/" + l.pdf_file;
    document_->load(pdf);
    destinations_ = load_pdf_destinations(pdf.toStdString());
    view_->pageNavigator()->jump(0, {}, 0);
}

void ManualWindow::set_named_dest(const std::string& name) {
    const auto it = destinations_.find(name);
    if (it == destinations_.end()) return;
    show_place({it->second, 0});
}

ManualWindow::Place ManualWindow::shown_place() const {
    const int pages = document_->pageCount();
    const QScrollBar* bar = view_->verticalScrollBar();
    if (pages <= 0 || bar->maximum() <= 0) return {current_page(), 0};
    const double at = (bar->value() - view_->documentMargins().top()) / page_pitch(view_, pages);
    const int page = std::clamp(static_cast<int>(std::floor(at)), 0, pages - 1);
    return {page, std::clamp(at - page, 0.0, 1.0)};
}

void ManualWindow::show_place(const Place& place) {
    // The navigator names the page at once, also while the view cannot
    // scroll yet; the scroll bar then takes the view to the place itself,
    // for the navigator moves the view only when its page changes.
    view_->pageNavigator()->jump(place.page, {}, 0);
    QScrollBar* bar = view_->verticalScrollBar();
    const int pages = document_->pageCount();
    const bool laid_out = view_->isVisible() && pages > 0 && bar->maximum() > 0;
    if (laid_out)
        bar->setValue(view_->documentMargins().top() +
                      static_cast<int>(std::lround((place.page + place.down) * page_pitch(view_, pages))));
    // Not laid out yet, or about to be laid out anew: the place is shown
    // again once it is.
    if (laid_out && !keeping_place_) asked_.reset();
    else asked_ = place;
}

int ManualWindow::current_page() const { return view_->pageNavigator()->currentPage(); }

void ManualWindow::node_clicked(QTreeWidgetItem* item) {
    const QString caption = item->text(0);
    windows_.manual.sel_lab_caption = caption.toStdString();
    const bool section = item->parent() == nullptr;
    if (kind_ == Kind::Essentials) {
        if (section) {
            const std::string dest = section_destination(kind_, caption);
            if (!dest.empty()) set_named_dest(dest);
        } else {
            set_named_dest(find_lab_destination(
                (windows_.program_folder() + "/" + kEssentials.index_file).toStdString(), caption.toStdString()));
        }
        return;
    }
    if (section) {
        set_named_dest(section_destination(kind_, caption));
        return;
    }
    windows_.open_lab_dialog();
    hide();
}

void ManualWindow::toggle_always_on_top() {
    const bool on = on_top_->isChecked();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (on)
        setGeometry(0, 100, 800, 150);
    else
        setGeometry(0, 0, 500, 500);
    show();
}

void ManualWindow::closeEvent(QCloseEvent* event) {
    ManualState& m = windows_.manual;
    MainWindow& main = windows_.main_window();
    if (kind_ == Kind::Essentials) {
        main.enable_item("mnunetwork", true);
    } else {
        save_placement(this, "frmLabs");
        if (!m.labs_from_simulator) {
            main.setEnabled(true);
            main.show();
        } else {
            m.labs_from_simulator = false;
        }
        m.labs_from_main_menu = false;
        main.enable_item("mnudunlinman", true);
        m.lab_manual_open = false;
    }
    QMainWindow::closeEvent(event);
}

bool ManualWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) resize_form(this);
    const bool resized = event->type() == QEvent::Resize || event->type() == QEvent::Show;
    if (watched == view_ && resized && !keeping_place_) {
        // A new width rescales the pages while the view keeps its scroll
        // offset, which would show another place (maximised, restored, or
        // shown again after a jump made while hidden): once the resizes of
        // this turn are done, the view returns to the place it showed, or
        // goes to a page asked for meanwhile. The filter sees the resize
        // before the view lays its pages out anew, so the place is read
        // from the old layout.
        keeping_place_ = true;
        if (!asked_) asked_ = shown_place();
        QMetaObject::invokeMethod(
            this,
            [this] {
                keeping_place_ = false;
                if (asked_) show_place(*asked_);
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tw::ui
