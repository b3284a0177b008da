// The design file and export commands of the main window: reading and
// writing design files and exporting a design as a lab. The designer's
// files part provides them; until then the window says they are not
// available and leaves the design as it is.
#pragma once

#include <QString>

namespace tw::designer {

class DesignFileCommands {
public:
    virtual ~DesignFileCommands() = default;
    // Reads the chosen design file into the emptied design tables and draws
    // it (connectors, hostname counters, lab text); the File menu's Open and
    // the button read its sub-interface records each their own way.
    virtual void open_design(const QString& path, bool from_menu) = 0;
    // Writes the design to the chosen file; false when nothing was written.
    virtual bool save_design(const QString& path) = 0;
    // Export Configuration.
    virtual void export_design() = 0;
};

}  // namespace tw::designer
