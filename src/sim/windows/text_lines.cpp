/*
 * Reads a text file whole and cuts or trims strings; the functions share no state and return
 * copies that don't depend on the input.
 */
#include "text_lines.h"

#include <fstream>

namespace tw::ui {

std::vector<std::string> read_text_lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode can leave a CR before the LF; one is dropped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> split_fields(std::string_view text, char sep) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        // The rest after the last separator counts even when empty: "a,,b," gives a, empty, b,
        // empty, and an empty text gives one empty field.
        if (at == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string trim_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace tw::ui
