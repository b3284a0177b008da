// treDevices: the palette of device models and cable kinds. Its four groups
// ("Routers", "Switches", "Other devices", "Connectors") are never dragged;
// a model or a cable kind is dragged onto the canvas by its text.
#pragma once

#include <QTreeWidget>

#include <filesystem>

namespace tw::designer {

class PaletteTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit PaletteTree(const std::filesystem::path& program_folder, QWidget* parent = nullptr);

    // The selected node's text; empty when nothing is selected.
    QString selected_text() const;
    // The node with this text.
    QTreeWidgetItem* node(const QString& text) const;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};

}  // namespace tw::designer
