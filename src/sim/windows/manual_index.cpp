/*
 * Reads text files of key=value lines that describe the manuals and labs: one function builds the
 * section tree, two others look up a lab by its caption, for its PDF destination or its file. Each
 * call reads its file anew and keeps nothing between calls. The lookups rest on line order: a
 * lab's path stands on the line right after its name.
 */
#include "manual_index.h"

#include <algorithm>
#include <charconv>

#include "text_lines.h"

namespace tw::ui {

namespace {

constexpr const char* kSectionMarker = "[section]";

struct KeyLine {
    std::size_t field_count = 0;
    std::string key;
    std::string value;
};

KeyLine key_line(const std::string& line) {
    const auto fields = split_fields(line, '=');
    KeyLine k;
    k.field_count = fields.size();
    // Relies on split_fields giving at least one field, even for an empty line.
    k.key = trim_blanks(fields[0]);
    if (fields.size() > 1) k.value = trim_blanks(fields[1]);
    return k;
}

// The lab count of a section: a 16-bit number; anything else counts as none.
int lab_limit(const std::string& text) {
    long n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number: "12" gives 12, while "12 labs" and an empty text give 0.
    // The clamp below holds 40000 to 32767.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return static_cast<int>(std::clamp(n, -32768L, 32767L));
}

}  // namespace

std::vector<ManualSection> load_manual_index(const std::filesystem::path& file) {
    const auto lines = read_text_lines(file);
    std::vector<ManualSection> tree;
    std::size_t next = 1;  // the first line is the "[section]" marker
    // Each round takes a name line and a count line, then entries up to the next marker. With
    // NumberOfLabs=2 and three labname lines, the third is passed over.
    while (next < lines.size()) {
        const KeyLine name = key_line(lines[next++]);
        if (name.key == "sectionname") tree.push_back({name.value, {}});
        if (next >= lines.size()) break;
        const KeyLine count = key_line(lines[next++]);
        const int limit = (count.field_count == 2 && count.key == "NumberOfLabs") ? lab_limit(count.value) : 0;
        int added = 0;
        for (;;) {
            if (next >= lines.size()) return tree;
            const std::string& line = lines[next++];
            // The file's last line is never a lab entry: in a well-formed
            // file it is the last labpath line.
            if (line == kSectionMarker || next == lines.size()) break;
            const KeyLine entry = key_line(line);
            if (entry.field_count != 2) continue;
            // The tree is still empty when no sectionname line has been met, and back() needs an
            // element.
            if (added < limit && entry.key == "labname" && !tree.empty()) {
                tree.back().labs.push_back(entry.value);
                ++added;
            }
        }
    }
    return tree;
}

std::string find_lab_destination(const std::filesystem::path& file, const std::string& lab_caption) {
    const auto lines = read_text_lines(file);
    std::string field;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const KeyLine name = key_line(lines[i]);
        if (name.field_count != 2 || name.key != "labname" || name.value != lab_caption) continue;
        // Steps on to the line after the name. If that is no labpath line, the search goes on to a
        // later entry with the same caption.
        if (++i >= lines.size()) break;
        const KeyLine path = key_line(lines[i]);
        if (path.field_count != 2 || path.key != "labpath") continue;
        const auto parts = split_fields(path.value, ' ');
        if (parts.size() > 1) field = trim_blanks(parts[1]);
        break;
    }
    // A value such as "manual.pdf #lab1" has the second field "#lab1" and gives "lab1"; a field of
    // one character gives an empty text.
    return field.size() > 1 ? field.substr(1) : std::string();
}

std::string find_lab_path(const std::filesystem::path& file, const std::string& lab_caption) {
    const auto lines = read_text_lines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const KeyLine name = key_line(lines[i]);
        if (name.field_count < 2 || name.key != "labname" || name.value != lab_caption) continue;
        if (i + 1 >= lines.size()) return {};
        // Here the first matching name decides: the line after it is taken whatever its key, and
        // one without "=" gives an empty text.
        const KeyLine path = key_line(lines[i + 1]);
        return path.field_count >= 2 ? path.value : std::string();
    }
    return {};
}

}  // namespace tw::ui
