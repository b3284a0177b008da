// The text layer of lab files: 8-bit Windows-1252 text with CR LF line ends
// on disk, UTF-8 in the database. A lab file is read whole into lines once
// per load; every section reader then works on those lines.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw::sim::labfiles {

// A lab file that cannot be used: the message names the file's line where
// that helps the person find the fault.
class LabFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string decode_cp1252(std::string_view bytes);
std::string encode_cp1252(std::string_view utf8);

// Limits that keep a hostile file from exhausting memory; real lab files are
// far below them.
inline constexpr std::size_t kMaxLabFileBytes = 64u << 20;
inline constexpr std::size_t kMaxLineBytes = 64u << 10;

struct LabFile {
    std::filesystem::path path;
    std::vector<std::string> lines;  // UTF-8, line ends removed

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Index of the first line equal to marker at or after from, or npos.
    // Every section is looked for from the top, so the first call notes
    // where each short line without a colon stands (every marker is one;
    // a device's variable lines all have a colon): the lines must not change
    // after it.
    std::size_t find(std::string_view marker, std::size_t from = 0) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr std::size_t kShortLine = 32;
    mutable std::unordered_map<std::string, std::vector<std::size_t>, Hash, std::equal_to<>> short_lines_;
    mutable bool indexed_ = false;
};

// Splits 8-bit text into lines: a line ends at CR LF, at a lone CR or at a
// lone LF; a UTF-8 byte-order mark at the start is skipped. Rejects binary
// data and over-long lines with a LabFileError.
LabFile parse_lab_text(std::string_view bytes, std::filesystem::path path = {});
// Reads and parses a file; a file that cannot be read is a LabFileError.
LabFile read_lab_file(const std::filesystem::path& path);

// The lines of one section: from the line after its marker up to (not
// including) the first later line equal to one of the end markers, or to the
// end of the file. found is false when the marker is missing.
struct Section {
    bool found = false;
    std::size_t begin = 0;
    std::size_t end = 0;
};
Section find_section(const LabFile& file, std::string_view marker,
                     std::initializer_list<std::string_view> end_markers);

// A line of free text in a lab file (a lab description, a typed value) that
// would read back as structure, a section marker "<...>" or a record end
// ("EOR", "[EOR]"), is written with one blank more at its end; reading takes that blank
// off again. Every other line is written and read as it stands.
std::string text_line_written(std::string_view line);
std::string text_line_read(std::string_view line);

// Collects the lines of a file being written and saves them as
// Windows-1252 with CR LF line ends.
class LabFileWriter {
public:
    void line(std::string_view utf8);
    const std::string& bytes() const { return out_; }
    // Writes beside the target first and renames, so a failed save never
    // leaves half a file under the chosen name; the error says why it
    // failed (a full disk, a read-only folder, a link under the name).
    void save(const std::filesystem::path& path) const;

private:
    std::string out_;
};

}  // namespace tw::sim::labfiles
