// The named destinations of a manual PDF. The manual build writes beside each
// PDF a map of its destinations to their pages ("name=page", pages counted
// from 0), since the PDF view cannot look a named destination up itself.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tw::ui {

using PdfDestinations = std::map<std::string, int>;

// The map beside pdf (same name, extension ".dests"); empty when missing.
PdfDestinations load_pdf_destinations(const std::filesystem::path& pdf);

}  // namespace tw::ui
