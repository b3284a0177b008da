// The design file and export commands of the main window: reading and
// writing design files and exporting a design as a lab. The window asks
// the questions and chooses the file; these do the work and tell the person
// when it fails.
#pragma once

#include <QString>

namespace tw::designer {

class DesignFileCommands {
public:
    virtual ~DesignFileCommands() = default;
    // Reads the chosen design file in place of the design and draws it
    // (connectors, hostname counters, lab text); the File menu's Open and
    // the button read its sub-interface records each their own way. False
    // when the file could not be read: the design is then as it was.
    virtual bool open_design(const QString& path, bool from_menu) = 0;
    // Writes the design to the chosen file; false when nothing was written.
    virtual bool save_design(const QString& path) = 0;
    // Writes the design as a lab file under the chosen path, with its
    // picture beside it, and tells the person where the lab went.
    virtual void export_design(const QString& path) = 0;
};

}  // namespace tw::designer
