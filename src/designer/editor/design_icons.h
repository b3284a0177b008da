// The designer's pictures of devices and connectors, drawn from the SVG
// icons in the program folder and kept once drawn. A picture is fitted into
// its square with its proportions kept; a missing file gives an empty one.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <filesystem>
#include <string>

namespace tw::designer {

// The icon file (relative to the program folder) drawn into a size x size
// square.
QPixmap icon_pixmap(const std::filesystem::path& program_folder, const std::string& icon, int size);

QIcon palette_icon(const std::filesystem::path& program_folder, const std::string& icon);

}  // namespace tw::designer
