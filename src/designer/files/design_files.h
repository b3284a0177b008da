// Open, Save and Export Configuration of the designer's main window: the
// design file read and written, the design exported as a lab file with the
// diagram picture beside it. A failure is told in a message box; a file
// that was being written is left as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "designer/core/designer_port.h"
#include "designer/editor/design_file_commands.h"

namespace tw::designer {

class DesignerWindow;

class DesignFiles : public DesignFileCommands {
public:
    DesignFiles(DesignerWindow& window, DesignerPort& port) : window_(window), port_(port) {}

    bool open_design(const QString& path, bool from_menu) override;
    bool save_design(const QString& path) override;
    void export_design(const QString& path) override;

private:
    bool may_write(const std::vector<std::filesystem::path>& targets, const std::string& failure);

    DesignerWindow& window_;
    DesignerPort& port_;
};

}  // namespace tw::designer
