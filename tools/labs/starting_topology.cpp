/*
 * Builds the text of a lab's starting network from its layout and the model catalogue. read_models
 * supplies the interface list of a model, whose order decides both the row numbers and which
 * switch interface is the management one. starting_topology first checks devices and links and
 * records the far end of each cable, then writes the sections in a fixed order through Writer. A
 * failed check throws before any text is produced.
 */
#include "labs/starting_topology.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace tw::labs {

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// "FastEthernet0/1-24" stands for FastEthernet0/1 to FastEthernet0/24.
void add_interfaces(const std::string& word, std::vector<std::string>& out) {
    // The \D before the first number keeps its digits together: "FastEthernet0/10-12" splits into
    // "FastEthernet0/", 10 and 12. Without it the greedy prefix would take the 1 and leave 0 as
    // the start.
    static const std::regex range(R"((.*\D)(\d+)-(\d+))");
    std::smatch m;
    if (!std::regex_match(word, m, range)) {
        out.push_back(word);
        return;
    }
    // Both ends are included; a range whose end is below its start adds nothing.
    for (int n = std::stoi(m[2]); n <= std::stoi(m[3]); ++n) out.push_back(m[1].str() + std::to_string(n));
}

// A switch's management interface, the VLAN 1 interface that no cable
// reaches.
bool management(const ModelInterfaces& m, const std::string& interface) {
    // This relies on the catalogue listing that interface last for a switch. back() needs a
    // non-empty list, which holds because both callers ask while looping over the same list.
    return m.kind == "switch" && interface == m.interfaces.back();
}

// The other end of a link, looked up by the device and interface at this end.
struct Far {
    std::string device, interface;
};

class Writer {
public:
    void line(const std::string& s) { out_ << s << "\r\n"; }
    // A number keeps one place for its sign and a blank behind it: 5 is written as " 5 " and -1 as
    // "-1 ".
    void number(long long n) { line(n < 0 ? std::to_string(n) + " " : " " + std::to_string(n) + " "); }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

void device_block(Writer& w, const diagram::Device& d, const ModelInterfaces& m) {
    w.line("<" + d.model + ">");
    w.line("[" + d.name + "]");
    w.line("hostname:" + d.name);
    if (m.kind == "router" || m.kind == "switch") w.line("cdp_holdtime:180");
    if (m.kind == "switch") w.line("vtp_mode:server");
    for (const auto& i : m.interfaces) {
        // Switch ports start up, while router interfaces and the management interface start down.
        // Other kinds of device get no state lines.
        const bool port = m.kind == "switch" && !management(m, i);
        if (m.kind == "router" || m.kind == "switch")
            for (const char* v : {"_shutdown:", "_line:", "_prot:"}) w.line(i + v + (port ? "up" : "down"));
        if (port)
            for (const char* v : {"_vlan:1", "_trunk_opmode:down", "_trunk_admode:dynamic desirable", "_speed:auto",
                                  "_dtype:auto"})
                w.line(i + v);
    }
}

// One routing section: a row per interface of every device, linked or not.
void routing_section(Writer& w, const std::string& marker, const diagram::Layout& layout,
                     const std::map<std::string, ModelInterfaces>& models,
                     const std::map<std::pair<std::string, std::string>, Far>& far, int extra) {
    // The lines of a row carry no field names, so their order and number matter: 21 lines when
    // extra is 0, 27 when it is 1 and 22 when it is 2. The index runs on across devices, and a
    // skipped management interface uses up no number.
    w.line(marker);
    int index = 0;
    for (std::size_t n = 0; n < layout.devices.size(); ++n) {
        const diagram::Device& d = layout.devices[n];
        const ModelInterfaces& m = models.at(d.model);
        for (const auto& i : m.interfaces) {
            if (management(m, i)) continue;
            const auto f = far.find({d.name, i});
            // Devices count from 1 in layout order, the same numbers that the coordinates section
            // gives them.
            const long long dev_no = static_cast<long long>(n + 1);
            w.line("<" + std::to_string(dev_no) + ">");
            w.line("<" + d.name + ">");
            for (const char* v : {"d", "UA"}) w.line(v);
            w.line(i);
            for (const char* v : {"UA", "UA"}) w.line(v);
            // An interface without a cable has no entry in far, so the placeholder stands in for
            // both the device and the interface.
            w.line(f == far.end() ? "UA" : f->second.device);
            w.line(f == far.end() ? "UA" : f->second.interface);
            for (const char* v : {"UA", "UA"}) w.line(v);
            for (long long v : {0LL, 0LL, dev_no, 0LL, 0LL, static_cast<long long>(++index)}) w.number(v);
            if (extra == 1) {  // the OSPF view: the areas of both ends
                w.number(-1);
                w.line("N");
                w.line("False");
                w.number(-1);
                w.line("N");
                w.line("False");
            }
            for (long long v : {0LL, -1LL, -1LL, 0LL}) w.number(v);
            if (extra == 2) w.line("UA");  // the routing view's MAC address
        }
    }
}

}  // namespace

std::map<std::string, ModelInterfaces> read_models(const std::filesystem::path& models_txt) {
    std::ifstream in(models_txt);
    if (!in) throw std::runtime_error("cannot read " + models_txt.string());
    std::map<std::string, ModelInterfaces> models;
    for (std::string line; std::getline(in, line);) {
        if (trim(line).empty() || trim(line)[0] == '#') continue;
        // One test covers both bars: with no bar at all, bar1 + 1 wraps round to 0 and the second
        // search fails too.
        const auto bar1 = line.find('|'), bar2 = line.find('|', bar1 + 1);
        if (bar2 == std::string::npos) throw std::runtime_error("models.txt: not a model line: " + line);
        ModelInterfaces m{trim(line.substr(bar1 + 1, bar2 - bar1 - 1)), {}};
        std::istringstream words(line.substr(bar2 + 1));
        for (std::string w; words >> w;) add_interfaces(w, m.interfaces);
        // A later line for the same model replaces the earlier one.
        models[trim(line.substr(0, bar1))] = m;
    }
    return models;
}

std::string starting_topology(const diagram::Layout& layout, const std::map<std::string, ModelInterfaces>& models,
                              const std::string& lab_text, std::string (*mac)()) {
    std::map<std::pair<std::string, std::string>, Far> far;
    std::map<std::string, std::string> model_of;
    for (const auto& d : layout.devices) {
        // A model named "*" is refused for a device even when the catalogue has a line of that
        // name.
        if (!models.count(d.model) || d.model == "*")
            throw std::runtime_error("the device " + d.name + " has no model of the catalogue");
        model_of[d.name] = d.model;
    }
    for (const auto& l : layout.links) {
        for (const auto* e : {&l.a, &l.b}) {
            const auto& interfaces = models.at(model_of[e->device]).interfaces;
            // A link end without an interface, which read_layout accepts, fails here because the
            // catalogue lists no empty name.
            if (std::find(interfaces.begin(), interfaces.end(), e->interface) == interfaces.end())
                throw std::runtime_error("the link names " + e->device + " " + e->interface +
                                         ", an interface its model lacks");
        }
        // Stored in both directions, so that a row can find its neighbour from either end.
        far[{l.a.device, l.a.interface}] = {l.b.device, l.b.interface};
        far[{l.b.device, l.b.interface}] = {l.a.device, l.a.interface};
    }

    Writer w;
    for (const auto& d : layout.devices) device_block(w, d, models.at(d.model));
    // The three sections list the same interfaces in the same order and differ only in the extra
    // lines of a row.
    routing_section(w, "<routing information>", layout, models, far, 2);
    routing_section(w, "<ospf information>", layout, models, far, 1);
    routing_section(w, "<eigrp information>", layout, models, far, 0);
    w.line("<description>");
    w.line(lab_text);
    w.line("<bgp information>");
    w.line("<switchmacaddress>");
    for (const auto& d : layout.devices)
        if (models.at(d.model).kind == "switch") {
            w.line(d.name);
            // One address is drawn per switch, in layout order, so with a repeatable source moving
            // or adding a switch changes the addresses of those after it.
            w.line(mac());
            w.line("[EOR]");
        }
    w.line("<dev_coordinates>");
    int n = 0;
    for (const auto& d : layout.devices) {
        // The device's clickable spot: the 30 x 30 pixel square around its icon's centre.
        w.number(++n);
        w.line(d.name);
        // The fraction is dropped before the 15 is taken off: an x of 100.7 gives 85.
        w.number(static_cast<long long>(d.x) - 15);
        w.number(static_cast<long long>(d.y) - 15);
        w.number(n);
        w.line("[EOR]");
    }
    w.line("<dev_conntype>");
    for (const auto& l : layout.links) {
        if (l.cable != diagram::Cable::serial) continue;
        for (const auto* e : {&l.a, &l.b}) {
            w.line(e->device);
            w.line(e->interface);
            // The address of the end tells which one it is: the first end of a serial link is the
            // DCE, as in the drawn labels. A serial link thus gives two records.
            w.line(e == &l.a ? "DCE (Data Circuit-Terminating Equipment):Serial" : "DTE (Data Terminal Equipment):Serial");
            w.line("[EOR]");
        }
    }
    // These sections are written as bare markers with no rows.
    for (const char* marker : {"<pcipv4prop>", "<pcipv4wirelessprop>", "<accpointautoconfdhcp>", "<accpointstaticip>",
                               "<accpointwireless>", "<Dhcpserverparameter>", "<subint information>"})
        w.line(marker);
    return w.text();
}

}  // namespace tw::labs
