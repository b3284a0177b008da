/*
 * Builds a two-level tree from one static table: groups at the top, models and cable kinds below
 * them. A node is known by its text alone, so the same string is what selected_text() returns,
 * what node() looks up and what a drag carries as UTF-8 bytes under kPaletteMime. The constructor
 * fills the tree once and the other methods only read it.
 */
#include "palette.h"

#include <QMimeData>

#include "designer/editor/design_canvas.h"
#include "designer/editor/design_icons.h"

namespace tw::designer {

namespace {

// The palette's nodes in the order they are added; parent is the 1-based
// position of the group a node hangs below (0 for a group), image the
// picture's number.
struct PaletteNode {
    const char* text;
    int parent;
    int image;
};

// The constructor makes the nodes in one pass, so a group has to stand before its children.
// {"Server", 3, 5} hangs below added[2], which is "Other devices", and shows kImages[5], the
// server picture. Putting a new node in among the groups shifts the parent numbers that follow.
constexpr PaletteNode kNodes[] = {
    {"Routers", 0, 1},        {"Switches", 0, 2},         {"Other devices", 0, 3}, {"Connectors", 0, 4},
    {"2501", 1, 1},           {"3620", 1, 1},             {"2950", 2, 2},          {"2970G-24T", 2, 2},
    {"PC", 3, 3},             {"Server", 3, 5},           {"AccessPoint", 3, 6},   {"Serial", 4, 4},
    {"Ethernet", 4, 4},       {"IsdnBri", 4, 4},          {"Fast Ethernet", 4, 4}, {"Gigabit Ethernet", 4, 4},
    {"Cross Ethernet", 4, 4}, {"Console", 4, 4},          {"Wireless PC", 3, 3},   {"Wireless", 4, 7},
};

// The palette's pictures by number.
constexpr const char* kImages[] = {"",
                                   "icons/router.svg",
                                   "icons/switch.svg",
                                   "icons/pc.svg",
                                   "icons/serial.svg",
                                   "icons/server.svg",
                                   "icons/accesspoint.svg",
                                   "icons/wireless.svg"};

}  // namespace

PaletteTree::PaletteTree(const std::filesystem::path& program_folder, QWidget* parent) : QTreeWidget(parent) {
    setObjectName("treDevices");
    setHeaderHidden(true);
    setColumnCount(1);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    std::vector<QTreeWidgetItem*> added;
    for (const PaletteNode& n : kNodes) {
        auto* item = n.parent == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(added[n.parent - 1]);
        item->setText(0, n.text);
        item->setIcon(0, palette_icon(program_folder, kImages[n.image]));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (n.parent != 0) flags |= Qt::ItemIsDragEnabled;
        item->setFlags(flags);
        // Groups and children are both recorded, which keeps the positions here equal to those in
        // kNodes.
        added.push_back(item);
    }
    // Every group open from the start: the models and cables are in view
    // without a click.
    for (QTreeWidgetItem* item : added)
        if (item->childCount() > 0) item->setExpanded(true);
    // The palette starts with no choice, so selected_text() is empty until a node is picked.
    clearSelection();
    setCurrentItem(nullptr);
}

QString PaletteTree::selected_text() const {
    const auto items = selectedItems();
    return items.isEmpty() ? QString() : items.front()->text(0);
}

QTreeWidgetItem* PaletteTree::node(const QString& text) const {
    // Without the recursive flag the search would see the groups alone. An unknown text gives
    // nullptr.
    const auto found = findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

QStringList PaletteTree::mimeTypes() const { return {kPaletteMime}; }

QMimeData* PaletteTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // The caller takes ownership, as Qt expects of mimeData().
    auto* mime = new QMimeData;
    mime->setData(kPaletteMime, items.isEmpty() ? QByteArray() : items.front()->text(0).toUtf8());
    return mime;
}

}  // namespace tw::designer
