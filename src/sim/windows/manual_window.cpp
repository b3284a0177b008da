#include "manual_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QTreeWidget>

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
    for (const ManualSection& section : load_manual_index((folder + "/" + l.index_file).toStdString())) {
        auto* node = new QTreeWidgetItem(tree_, {QString::fromStdString(section.caption)});
        for (const std::string& lab : section.labs) new QTreeWidgetItem(node, {QString::fromStdString(lab)});
    }
    const QString pdf = folder + "/" + l.pdf_file;
    document_->load(pdf);
    destinations_ = load_pdf_destinations(pdf.toStdString());
    view_->pageNavigator()->jump(0, {}, 0);
}

void ManualWindow::set_named_dest(const std::string& name) {
    const auto it = destinations_.find(name);
    if (it == destinations_.end()) return;
    view_->pageNavigator()->jump(it->second, {}, 0);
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
    if (watched == view_ && event->type() == QEvent::Resize && !keeping_page_) {
        // A new width rescales the pages while the view keeps its scroll
        // offset, which would show another page (maximised, or shown again
        // after a jump made while hidden): the view returns to the page it
        // showed once the resizes of this turn are done.
        keeping_page_ = true;
        const int page = current_page();
        QMetaObject::invokeMethod(
            this,
            [this, page] {
                keeping_page_ = false;
                view_->pageNavigator()->jump(page, {}, 0);
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tw::ui
