// The coordinates file of the diagram's icon view ("\vantorel.exp" for the
// built-in lab; a lab file serves too): lines of key, colon, value, where a
// key counts as a keyword when it contains it ("0Top" is a "Top" line).
#pragma once

#include <string>
#include <vector>

namespace tw::ui {

// An icon's rectangle inside the lab picture, in twips.
struct IconRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The text before the first colon, and the text between the first and the
// second colon; both empty for a line without a colon.
std::string coord_line_key(const std::string& line);
std::string coord_line_value(const std::string& line);

// The icons in file order. Every fifth keyword line ("Top", "Left",
// "Height", "Width", "Image Name") closes an icon; a value missing from a
// block keeps the previous icon's value.
std::vector<IconRect> load_diagram_icons(const std::vector<std::string>& lines);

// The device name of icon n: the value of the last line whose key holds n,
// as a whole number, directly before "Image Name". Empty when none does.
std::string icon_device_name(const std::vector<std::string>& lines, int n);

// The lab text split at its first "#": the description before it, the title
// after it (empty without "#").
struct LabText {
    std::string description;
    std::string title;
};
LabText split_lab_description(const std::string& lab_text);

}  // namespace tw::ui
