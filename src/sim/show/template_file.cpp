/*
 * Cuts the show template into bare lines, and a body line into literal text and "$" placeholders.
 * The fill functions swap names for values and can use the column to align what follows.
 */
#include "sim/show/template_file.h"

#include <fstream>

#include "sim/core/show_text.h"
#include "sim/core/program_files.h"

namespace tw::sim::show {

std::vector<std::string> read_template(const std::filesystem::path& program_folder) {
    std::vector<std::string> lines;
    std::ifstream in(program_folder / core::kShowTemplateFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode can leave a carriage return here; kept, it would stop headings from equaling
        // the show key and section-ending lines from being empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Blanks alone end here, since substr from npos would throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TemplateLine parse_template_line(const std::string& line) {
    TemplateLine parsed;
    const auto pieces = split(line, '$');
    parsed.leading = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        Placeholder p;
        const std::size_t blank = pieces[i].find(' ');
        p.name = pieces[i].substr(0, blank);
        if (blank != std::string::npos) p.trailing = pieces[i].substr(blank);
        const std::size_t first = p.trailing.find_first_not_of(' ');
        if (first != std::string::npos) {
            const std::string anchor = p.trailing.substr(first);
            // For "ab $x  cd" the anchor "cd" is at index 7, so column is 8.
            const std::size_t at = line.find(anchor);
            p.column = at == std::string::npos ? 1 : at + 1;
        }
        parsed.parts.push_back(std::move(p));
    }
    return parsed;
}

}  // namespace tw::sim::show
