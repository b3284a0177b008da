/*
 * Reads the text file beside a PDF into a map from destination name to page number.
 */
#include "pdf_destinations.h"

#include <cstdlib>

#include "text_lines.h"

namespace tw::ui {

PdfDestinations load_pdf_destinations(const std::filesystem::path& pdf) {
    PdfDestinations map;
    auto file = pdf;
    file.replace_extension(".dests");
    for (const std::string& line : read_text_lines(file)) {
        // The last '=' splits the line: "a=b=3" gives page 3 for the name "a=b".
        const std::size_t eq = line.rfind('=');
        if (eq == std::string::npos || eq == 0) continue;
        map[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return map;
}

}  // namespace tw::ui
