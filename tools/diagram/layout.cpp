/*
 * Turns the text of a layout file into a Layout and shortens interface names for labels.
 * read_layout cuts a line into words, lets the first word and the word count choose the kind of
 * row, and appends to the Layout in file order. Checks that need the whole file run after the
 * loop, so a link may stand above the devices it names.
 */
#include "layout.h"

#include <fstream>
#include <stdexcept>

namespace tw::diagram {

namespace {

// Splits a line at blanks; a double-quoted word may hold blanks.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '"') {
            // A quote opens a quoted word only where a word begins; inside a bare word it is an
            // ordinary character. The pair "" gives an empty word, which still counts towards the
            // row's length.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) throw std::invalid_argument("a quote without its end");
            out.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const std::size_t end = line.find_first_of(" \t", i);
            out.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return out;
}

double number(const std::string& w) {
    std::size_t used = 0;
    // stod stops at the first character it cannot use, so the count read is compared with the
    // length: "12px" reads 2 of 4 and is refused.
    const double v = std::stod(w, &used);
    if (used != w.size()) throw std::invalid_argument("not a number: " + w);
    return v;
}

LinkEnd end_of(const std::string& w) {
    const std::size_t colon = w.find(':');
    if (colon == std::string::npos) return {w, {}};
    return {w.substr(0, colon), w.substr(colon + 1)};
}

}  // namespace

Layout read_layout(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the layout " + path);
    Layout layout;
    int number_of_line = 0;
    for (std::string line; std::getline(in, line);) {
        ++number_of_line;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            const auto w = words(line);
            if (w.empty() || w[0][0] == '#') continue;
            if (w[0] == "picture" && w.size() == 3) {
                layout.width = static_cast<int>(number(w[1]));
                layout.height = static_cast<int>(number(w[2]));
            } else if (w[0] == "device" && (w.size() == 6 || w.size() == 7)) {
                // The row has the caption after the position, while Device holds its texts first,
                // so w[5] comes before w[3] and w[4].
                layout.devices.push_back({w[1], w[2], w[5], w.size() == 7 ? w[6] : std::string(), number(w[3]),
                                          number(w[4])});
            } else if (w[0] == "link" && (w.size() == 4 || w.size() == 5)) {
                // The cable kind starts as ethernet, so the word "cable" needs no assignment, just
                // acceptance below.
                Link link{end_of(w[1]), end_of(w[2])};
                if (w[3] == "serial") link.cable = Cable::serial;
                else if (w[3] == "wireless") link.cable = Cable::wireless;
                else if (w[3] != "cable") throw std::invalid_argument("no such link kind: " + w[3]);
                if (w.size() == 5) link.text = w[4];
                layout.links.push_back(link);
            } else if (w[0] == "zone" && w.size() == 6) {
                layout.zones.push_back({number(w[1]), number(w[2]), number(w[3]), number(w[4]), w[5]});
            } else {
                throw std::invalid_argument("not a layout line");
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(path + ":" + std::to_string(number_of_line) + ": " + e.what());
        }
    }
    if (layout.devices.empty() || layout.width <= 0 || layout.height <= 0)
        throw std::runtime_error(path + ": a layout needs its picture size and at least one device");
    // Drawing looks devices up by name and dereferences the result, so an unknown name must be
    // stopped here. Interface names are not checked.
    for (const Link& l : layout.links)
        for (const LinkEnd* e : {&l.a, &l.b}) {
            bool known = false;
            for (const Device& d : layout.devices) known = known || d.name == e->device;
            if (!known) throw std::runtime_error(path + ": a link names the unknown device " + e->device);
        }
    return layout;
}

std::string short_interface(const std::string& name) {
    static const std::pair<const char*, const char*> kShort[] = {
        {"GigabitEthernet", "Gi"}, {"FastEthernet", "Fa"}, {"Ethernet", "E"}, {"Serial", "S"},
        {"Wireless", "W"},         {"loopback", "Lo"},     {"Loopback", "Lo"}};
    // The match is anchored at the start, so "Ethernet" does not catch "FastEthernet0/1". A name
    // with no listed beginning comes back unchanged.
    for (const auto& [long_form, short_form] : kShort)
        if (name.rfind(long_form, 0) == 0) return short_form + name.substr(std::string(long_form).size());
    return name;
}

}  // namespace tw::diagram
