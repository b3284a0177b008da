// The shows answered from the template file: the per-interface sections
// (printed once for every interface of the device) and the generic section
// lookup that answers every key no other branch takes.
#include <algorithm>
#include <functional>

#include "sim/app/sim.h"
#include "sim/security/handlers.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/show/template_file.h"
#include "sim/show/template_values.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

// How a found value and its trailing text join the line.
enum class Join {
    OneBlankTrimmed,   // value, one blank, trailing text trimmed
    OneBlank,          // value, one blank, trailing text as it stands
    OneBlankLeftTrimmed,  // value, one blank, trailing text without its leading blanks
    TwoBlanksTrimmed,
    TwoBlanks,
    ToColumn,          // blanks up to the trailing text's template column
    Direct,            // value and trailing text with nothing between
};

void append(std::string& result, const std::string& value, const Placeholder& p, Join join) {
    const std::size_t len = result.size() + value.size();
    const bool fits = p.column >= len;
    result += value;
    if (!fits || join == Join::Direct || p.trailing.find_first_not_of(' ') == std::string::npos) {
        result += p.trailing;
        return;
    }
    switch (join) {
        case Join::OneBlankTrimmed: result += " " + trim(p.trailing); break;
        case Join::OneBlank: result += " " + p.trailing; break;
        case Join::OneBlankLeftTrimmed: result += " " + p.trailing.substr(p.trailing.find_first_not_of(' ')); break;
        case Join::TwoBlanksTrimmed: result += "  " + trim(p.trailing); break;
        case Join::TwoBlanks: result += "  " + p.trailing; break;
        case Join::ToColumn: result += blanks(p.column - len) + p.trailing; break;
        case Join::Direct: break;
    }
}

bool is_ethernet(const std::string& int_name) { return contains_ignoring_case(int_name, "ETHERNET"); }

// A DHCP client's lease stands in for an Ethernet interface's unset address
// or mask.
std::string dhcp_value(Sim& sim, const std::string& name) {
    const auto& in = sim.interp;
    if (name == "ip_address") return dhcp_int_ip(sim, in.cur_interface, in.cur_device_name);
    return dhcp_int_mask(sim, in.cur_interface, in.cur_device_name);
}

bool dhcp_name(const std::string& name) { return name == "ip_address" || name == "mask_address"; }

std::optional<std::string> ospf_column(Sim& sim, const std::string& name) {
    const auto& t = sim.tables;
    auto st = sim.db.query("SELECT * FROM " + db::quote_ident(t.tbl_ospf_dev) + " d JOIN " +
                               db::quote_ident(t.tbl_ospf_ip) +
                               " i ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? ORDER BY i.rowid LIMIT 1",
                           {sim.interp.cur_device_name, sim.interp.cur_interface});
    if (!st.next()) return std::nullopt;
    const int i = st.column_index(name);
    if (i < 0) return std::nullopt;
    return st.text(i);
}

std::string fill_per_interface(ShowRun& run, const std::string& line) {
    Sim& sim = run.sim;
    const TemplateLine parsed = parse_template_line(line);
    if (!parsed.has_placeholders()) return line;
    std::string result = parsed.leading;
    const auto detail = interface_detail(sim, sim.interp.cur_interface);
    for (const auto& p : parsed.parts) {
        if (const auto v = computed_value(run, p.name)) {
            result += *v + p.trailing;
            continue;
        }
        const auto variable = lookup_variable(sim, sim.interp.cur_device_name, p.name);
        if (variable.row_found) {
            if (variable.value) append(result, *variable.value, p, Join::OneBlankTrimmed);
            continue;
        }
        if (const auto column = detail ? detail->column(p.name) : std::nullopt) {
            std::string v = db::to_text(*column);
            if (is_ethernet(sim.interp.cur_interface) && dhcp_name(p.name) && v == "UA") v = dhcp_value(sim, p.name);
            append(result, v, p, Join::OneBlank);
            continue;
        }
        if (const auto v = ospf_column(sim, p.name)) append(result, *v, p, Join::ToColumn);
    }
    return result;
}

// A port's short name as the switch writes it: the first two letters of its
// kind and its number (FastEthernet0/5 is Fa0/5, GigabitEthernet0/1 Gi0/1).
std::string short_port_name(const std::string& port) {
    const auto number = port.find_first_of("0123456789");
    if (number == std::string::npos) return port;
    return port.substr(0, std::min<std::size_t>(2, number)) + port.substr(number);
}

// The switchport section names a port's variables by suffix.
bool is_switchport_key(const ShowRun& run) {
    return run.key == "show Switch interfaces FastEthernet port_num switchport";
}

Join variable_join(const ShowRun& run) {
    if (run.key == "show Router cdp") return Join::TwoBlanksTrimmed;
    if (run.key == "show Switch interfaces") return Join::TwoBlanks;
    return Join::OneBlankLeftTrimmed;
}

std::string fill_generic(ShowRun& run, const std::string& line) {
    Sim& sim = run.sim;
    const TemplateLine parsed = parse_template_line(line);
    if (!parsed.has_placeholders()) return line;
    std::string result = parsed.leading;
    for (const auto& p : parsed.parts) {
        // The uptime ends its line and follows the text before it.
        if (p.name == "uptime" && p.trailing.empty()) {
            result += uptime_words(sim.clock.minutes_since_start());
            continue;
        }
        if (run.key == "show Router frame-relay pvc pvc_num") {
            if (p.name == "int_num") run.carried = run.pvc_int_name;
            else if (p.name == "dlci_num") run.carried = run.pvc_dlci;
            append(result, run.carried, p, Join::Direct);
            continue;
        }
        if (const auto v = computed_value(run, p.name)) {
            result += *v + p.trailing;
            continue;
        }
        std::string name = p.name;
        if (is_switchport_key(run)) {
            name = run.typed_param + name;
            run.carried = short_port_name(run.typed_param);
        }
        const auto variable = lookup_variable(sim, sim.interp.cur_device_name, name);
        if (variable.row_found) {
            if (variable.value) {
                run.carried = *variable.value;
                append(result, run.carried, p, variable_join(run));
            }
            continue;
        }
        if (run.subif_flag || sim.interp.cur_device_type == 2) {
            result += run.carried;
            continue;
        }
        const auto detail = interface_detail(sim, sim.interp.cur_interface);
        const auto column = detail ? detail->column(name) : std::nullopt;
        if (!column) continue;
        std::string v = db::to_text(*column);
        if (v.empty() || v == " ") v = "UA";
        if (is_ethernet(sim.interp.cur_interface) && dhcp_name(name) && (v == "Not Set" || v == "UA")) {
            v = dhcp_value(sim, name);
            if (v == "UA") v = "Not Set";
        }
        run.carried = v;
        append(result, v, p, Join::TwoBlanks);
    }
    return result;
}

using Filler = std::function<std::string(const std::string&)>;

// Writes the body of the section whose heading is at lines[at], up to its
// closing empty line. The end is found on the template line itself, so a
// line whose placeholders come out empty never cuts the section short.
std::size_t write_section(Sim& sim, const std::vector<std::string>& lines, std::size_t at, const Filler& fill) {
    std::size_t i = at + 1;
    for (; i < lines.size() && !lines[i].empty(); ++i) sim.show_scratch.write_line(fill(lines[i]));
    return i;
}

}  // namespace

void show_interface_template(ShowRun& run) {
    Sim& sim = run.sim;
    const auto lines = read_template(sim.program_folder);
    for (const auto& row : interface_details(sim)) {
        sim.interp.cur_interface = row.text("int_name");
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == run.key)
                i = write_section(sim, lines, i, [&](const std::string& l) { return fill_per_interface(run, l); });
        if (run.key == "show Router ip ospf virtual-links") break;
    }
}

bool show_from_template(ShowRun& run) {
    Sim& sim = run.sim;
    if (run.key == "show Router interfaces loopback" && own_variable(sim, "loopback_int") == "disable") {
        sim.console.show_output = std::string("Loopback Interface") + kCrLf;
        return false;
    }
    const auto lines = read_template(sim.program_folder);
    std::size_t i = 0;
    while (i < lines.size()) {
        // Blank lines between sections are not headings of empty blocks.
        if (lines[i].empty()) {
            ++i;
            continue;
        }
        if (lines[i] == run.key) {
            i = write_section(sim, lines, i, [&](const std::string& l) { return fill_generic(run, l); });
        } else {
            while (i < lines.size() && !lines[i].empty()) ++i;
        }
    }
    return true;
}

}  // namespace tw::sim::show
