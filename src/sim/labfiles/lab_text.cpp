/*
 * Turns the bytes of a lab file into UTF-8 lines and back. Reading goes from read_lab_file through
 * parse_lab_text, which splits, checks and decodes, to a LabFile whose lines find and find_section
 * search by exact equality. Writing gathers encoded lines in a LabFileWriter and saves them in one
 * step. Because searches compare whole lines, free text that looks like structure has to pass
 * through text_line_written before it is stored and text_line_read afterwards.
 */
#include "sim/labfiles/lab_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "shared/db/plain_file.h"

namespace tw::sim::labfiles {

namespace {

// Code points of the bytes 0x80 to 0x9F. The five bytes Windows-1252 leaves
// undefined map to the C1 controls of the same number, so every byte survives
// a round trip through UTF-8.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the longest form needed, since no code point passed in exceeds 0xFFFF. For
// example 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The reverse of the decoding: ASCII and 0xA0 to 0xFF keep their number, and the rest is looked up
// in the table, where the index plus 0x80 is the byte. 0x20AC is at index 0 and gives 0x80. A
// character without a byte becomes '?', so encoding can lose text.
char to_cp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Control bytes other than tab and the line ends do not occur in text.
bool is_binary_byte(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

}  // namespace

std::string decode_cp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        // ASCII reads the same in UTF-8: each run of it is copied whole.
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
        out.append(bytes, i, run - i);
        if (run == bytes.size()) break;
        const auto c = static_cast<unsigned char>(bytes[run]);
        // From 0xA0 upward a byte equals its code point; only 0x80 to 0x9F need the table.
        append_utf8(out, c < 0xA0 ? kHighTable[c - 0x80] : char32_t{c});
        i = run + 1;
    }
    return out;
}

std::string encode_cp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The index i + extra is that of the last byte needed, so it must lie inside the text
        // before the loop below reads it.
        bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= utf8.size();
        if (extra < 0 || truncated) {
            out += '?';
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for one, two and
        // three continuation bytes.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += '?';
            // Only the lead byte is dropped, so reading resumes at the next one: E2 followed by
            // "AB" gives "?AB" and loses no letters.
            ++i;
            continue;
        }
        out += to_cp1252(cp);
        i += extra + 1;
    }
    return out;
}

std::size_t LabFile::find(std::string_view marker, std::size_t from) const {
    const auto indexable = [](std::string_view line) {
        return line.size() <= kShortLine && line.find(':') == std::string_view::npos;
    };
    // A marker that is long or holds a colon is not in the index, so it is looked for line by
    // line.
    if (!indexable(marker)) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == marker) return i;
        return npos;
    }
    if (!indexed_) {
        // The index covers the whole file whatever from is, because later calls with other
        // starting points reuse it. Positions are added in rising order, which the binary search
        // below depends on.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (indexable(lines[i])) short_lines_[lines[i]].push_back(i);
        indexed_ = true;
    }
    const auto it = short_lines_.find(marker);
    if (it == short_lines_.end()) return npos;
    // The first position not before from: with the line at 3 and 40, a search from 4 gives 40.
    const auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
    return at == it->second.end() ? npos : *at;
}

namespace {

// Whether a line, without the blanks at its end, reads as structure.
bool structural(std::string_view line) {
    // Blanks at the end are set aside so that lines already lengthened count too. Any "<...>" line
    // qualifies, known marker or not, down to "<>".
    const std::size_t end = line.find_last_not_of(' ');
    if (end == std::string_view::npos) return false;
    const std::string_view core = line.substr(0, end + 1);
    return core == "EOR" || core == "[EOR]" || (core.size() >= 2 && core.front() == '<' && core.back() == '>');
}

}  // namespace

std::string text_line_written(std::string_view line) {
    // A line that already ends in a blank gets another, so "<x> " is written with two and comes
    // back unchanged after text_line_read removes one.
    return structural(line) ? std::string(line) + " " : std::string(line);
}

std::string text_line_read(std::string_view line) {
    if (structural(line) && line.back() == ' ') line.remove_suffix(1);
    return std::string(line);
}

LabFile parse_lab_text(std::string_view bytes, std::filesystem::path path) {
    if (bytes.size() > kMaxLabFileBytes) throw LabFileError("the file is too large to be a lab file");
    LabFile file;
    file.path = std::move(path);
    // Editors that save text as UTF-8 may put a byte-order mark before the
    // first line; it is no part of the line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    std::size_t start = 0;
    auto take = [&](std::size_t end) {
        // The limit applies to the raw bytes; decoding can make the stored line longer.
        if (end - start > kMaxLineBytes)
            throw LabFileError("line " + std::to_string(file.lines.size() + 1) +
                               " is too long for a lab file");
        file.lines.push_back(decode_cp1252(bytes.substr(start, end - start)));
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            take(i);
            // Stepping over the LF of a CR LF pair keeps it from ending a second, empty line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        } else if (is_binary_byte(c)) {
            throw LabFileError("line " + std::to_string(file.lines.size() + 1) +
                               " holds binary data: this is not a lab file");
        }
    }
    // Takes a last line that has no line end. "a\r\nb" and "a\r\nb\r\n" both give two lines.
    if (start < bytes.size()) take(bytes.size());
    return file;
}

LabFile read_lab_file(const std::filesystem::path& path) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing: it is no empty lab.
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(path, ec))
        throw LabFileError("the file " + path.string() + " cannot be opened");
    auto size = std::filesystem::file_size(path, ec);
    // Refuses a large file before it is read into memory. If the size cannot be told,
    // parse_lab_text still applies the same limit to the bytes read.
    if (!ec && size > kMaxLabFileBytes) throw LabFileError("the file is too large to be a lab file");
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw LabFileError("the file " + path.string() + " cannot be read");
    return parse_lab_text(s.str(), path);
}

Section find_section(const LabFile& file, std::string_view marker,
                     std::initializer_list<std::string_view> end_markers) {
    Section s;
    std::size_t at = file.find(marker);
    if (at == LabFile::npos) return s;
    s.found = true;
    s.begin = at + 1;
    s.end = s.begin;
    // A section with an end marker right after its own marker is empty, with begin equal to end.
    // The end markers are compared exactly, so a line lengthened by a blank does not end the
    // section.
    while (s.end < file.lines.size()) {
        bool is_end = false;
        for (auto m : end_markers)
            if (file.lines[s.end] == m) is_end = true;
        if (is_end) break;
        ++s.end;
    }
    return s;
}

void LabFileWriter::line(std::string_view utf8) {
    out_ += encode_cp1252(utf8);
    out_ += "\r\n";
}

void LabFileWriter::save(const std::filesystem::path& path) const {
    try {
        db::write_plain_file(path, out_, db::Write::Replace);
    } catch (const db::PlainFileError& e) {
        // Rethrown as LabFileError so that callers meet one error type for reading and writing.
        throw LabFileError("the file " + path.string() + " cannot be written: " + e.reason());
    }
}

}  // namespace tw::sim::labfiles
