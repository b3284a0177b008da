/*
 * Parses the diagram's layout lines, which the caller has already read, into icon rectangles and
 * device names. Both parsers split a line with the same key and value helpers and then search the
 * key for keywords. Rectangles are told apart by their order, names by the number in the key.
 */
#include "diagram_coords.h"

#include <cctype>
#include <cstdlib>

namespace tw::ui {

namespace {

// A value read as a number: its leading numeric part, 0 when there is none.
double number_of(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool contains(const std::string& key, const char* keyword) { return key.find(keyword) != std::string::npos; }

}  // namespace

std::string coord_line_key(const std::string& line) {
    const std::size_t colon = line.find(':');
    return colon == std::string::npos ? std::string() : line.substr(0, colon);
}

// A second colon ends the value, so "0Top:240:9" gives "240".
std::string coord_line_value(const std::string& line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return {};
    const std::size_t end = line.find(':', colon + 1);
    return line.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
}

std::vector<IconRect> load_diagram_icons(const std::vector<std::string>& lines) {
    std::vector<IconRect> icons;
    IconRect current;
    int count = 0;
    for (const std::string& line : lines) {
        const std::string key = coord_line_key(line);
        const double value = number_of(coord_line_value(line));
        if (contains(key, "Top")) current.top = value, ++count;
        if (contains(key, "Left")) current.left = value, ++count;
        if (contains(key, "Height")) current.height = value, ++count;
        if (contains(key, "Width")) current.width = value, ++count;
        if (contains(key, "Image Name")) ++count;
        // The count is of keyword lines, not of distinct keywords, and an unfinished block at the
        // end of the file adds no icon.
        if (count == 5) {
            icons.push_back(current);
            count = 0;
        }
    }
    return icons;
}

// Walks back from "Image Name" over the digits before it: in "12Image Name" at is 2 and digits
// stops at 0, so the number is 12. The loop runs on after a match, which lets a later line replace
// the name.
std::string icon_device_name(const std::vector<std::string>& lines, int n) {
    std::string name;
    for (const std::string& line : lines) {
        const std::string key = coord_line_key(line);
        const std::size_t at = key.find("Image Name");
        if (at == std::string::npos) continue;
        std::size_t digits = at;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(key[digits - 1]))) --digits;
        if (digits == at) continue;
        if (std::strtol(key.substr(digits, at - digits).c_str(), nullptr, 10) == n) name = coord_line_value(line);
    }
    return name;
}

// Only the first "#" splits, so "a#b#c" gives the description "a" and the title "b#c".
LabText split_lab_description(const std::string& lab_text) {
    const std::size_t hash = lab_text.find('#');
    if (hash == std::string::npos) return {lab_text, {}};
    return {lab_text.substr(0, hash), lab_text.substr(hash + 1)};
}

}  // namespace tw::ui
