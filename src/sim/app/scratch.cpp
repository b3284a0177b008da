/*
 * Collects printed text in one string and cuts it back into lines without their line ends, leaving
 * the string empty.
 */
#include "sim/app/scratch.h"

namespace tw::sim {

void ShowScratch::write_line(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
}

std::vector<std::string> ShowScratch::take_lines() {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text_.size()) {
        std::size_t end = text_.find('\n', start);
        // Text after the last line feed still counts as a line.
        if (end == std::string::npos) end = text_.size();
        std::string line = text_.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    text_.clear();
    return lines;
}

}  // namespace tw::sim
