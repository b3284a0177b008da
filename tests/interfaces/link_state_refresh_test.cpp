// A console line works out again only the link states of the ports it can
// affect. Over every lab of the reach matrix and a random sequence of lines
// that change link facts (shutdown, encapsulation, clock rate, LMI type,
// DLCIs and maps, sub-interfaces, addresses, ISDN settings, switch port
// modes and VLANs, a switch port without a cable), what the lab keeps after
// each line must equal what a refresh of the whole lab works out.
#include <gtest/gtest.h>

#include <random>

#include "sim/interfaces/link_state.h"
#include "support/lab_console.h"
#include "support/reach_matrix.h"

namespace tw::test {
namespace {

// Everything the link state writes, in table order.
std::string kept_states(sim::Sim& sim) {
    std::string out;
    const auto add = [&](const std::string& sql) {
        auto st = sim.db.query(sql);
        while (st.next()) {
            for (int i = 0; i < st.column_count(); ++i) out += st.text(i) + "|";
            out += "\n";
        }
    };
    add("SELECT i.dev_name, d.int_name, d.line, d.prot FROM int_device i JOIN int_det d ON i.\"index\" = d.ref"
        " ORDER BY d.rowid");
    const auto& t = sim.tables;
    for (const std::string* view : {&t.tbl_route_ip, &t.tbl_ospf_ip, &t.tbl_eigrp_ip})
        add("SELECT ref, int_name, l2_frame, l2_isdn, next_hop_devname, next_hop_intname, next_hopip, next_hopmask FROM " +
            db::quote_ident(*view) + " ORDER BY rowid");
    add("SELECT ref, int_name, next_hopip, next_hopmask FROM " + db::quote_ident(t.tbl_bgp_ip) + " ORDER BY rowid");
    add("SELECT * FROM " + db::quote_ident(t.tbl_routervariables) +
        " WHERE Config_Variable LIKE '%\\_line' ESCAPE '\\' OR Config_Variable LIKE '%\\_prot' ESCAPE '\\' ORDER BY rowid");
    add("SELECT ref, int_name, ip_add, mac_addr FROM dhcp_info_tbl ORDER BY rowid");
    return out;
}

struct Port {
    std::string dev, int_name;
    int type;  // 1 router, 2 switch
    std::string far_dev, far_int;
};

std::vector<Port> configurable_ports(sim::Sim& sim) {
    std::vector<Port> ports;
    auto st = sim.db.query("SELECT d.dev_name, i.int_name, v.\"index\", i.next_hop_devname, i.next_hop_intname FROM " +
                               db::quote_ident(sim.tables.tbl_route_ip) +
                           " i JOIN " + db::quote_ident(sim.tables.tbl_rout_dev) +
                           " d ON d.dev_no = i.ref JOIN device v ON v.Device_Name = d.dev_name"
                           " WHERE v.\"index\" IN (1, 2) AND instr(i.int_name, '.') = 0 ORDER BY i.rowid");
    while (st.next()) ports.push_back({st.text(0), st.text(1), static_cast<int>(st.integer(2)), st.text(3), st.text(4)});
    return ports;
}

bool has(const std::string& name, const char* kind) { return name.find(kind) != std::string::npos; }

// The lines a learner types to change the link of the port, each typed in
// its mode after "configure terminal": "@" stands for "interface <port>",
// "@.102" for its sub-interface 102.
std::vector<std::vector<std::string>> lines_for(const Port& p) {
    if (p.type == 2)
        return {{"@", "shutdown"},         {"@", "no shutdown"},          {"@", "switchport mode access"},
                {"@", "switchport mode trunk"}, {"@", "switchport access vlan 10"}, {"vlan 10"},
                {"no vlan 10"},            {"@", "description ports"},   {"interface vlan 1", "no shutdown"},
                // A port that may have no cable.
                {"interface fastethernet 0/12", "no shutdown"}, {"interface fastethernet 0/12", "shutdown"}};
    std::vector<std::vector<std::string>> lines = {
        {"@", "shutdown"},          {"@", "no shutdown"},       {"@", "no ip address"},
        {"@", "description link"},  {"@", "ip address 10.77.1.1 255.255.255.0"}};
    if (has(p.int_name, "Serial"))
        lines.insert(lines.end(), {{"@", "encapsulation frame-relay"},
                                   {"@", "encapsulation ppp"},
                                   {"@", "encapsulation hdlc"},
                                   {"@", "clock rate 64000"},
                                   {"@", "no clock rate"},
                                   {"@", "frame-relay lmi-type ansi"},
                                   {"@", "frame-relay lmi-type q933a"},
                                   {"@", "frame-relay lmi-type native"},
                                   {"@", "frame-relay interface-dlci 102"},
                                   {"@", "frame-relay map ip 10.1.1.2 102 broadcast"},
                                   {"@", "no frame-relay map ip 10.1.1.2 102 broadcast"},
                                   {"@.102 point-to-point", "frame-relay interface-dlci 102"},
                                   {"@.102 point-to-point", "frame-relay interface-dlci 103"},
                                   {"@.102 point-to-point", "ip address 10.1.1.1 255.255.255.252"},
                                   {"@.102 point-to-point", "shutdown"},
                                   {"@.102 point-to-point", "no ip address"}});
    if (has(p.int_name, "IsdnBri"))
        lines.insert(lines.end(), {{"@", "encapsulation ppp"},
                                   {"@", "dialer map ip 10.1.1.2 5551234"},
                                   {"@", "dialer-group 1"},
                                   {"@", "dialer string 5551234"},
                                   {"@", "encapsulation hdlc"},
                                   {"@", "isdn switch-type basic-ni1"},
                                   {"isdn switch-type basic-5ess"},
                                   {"dialer-list 1 protocol ip permit"},
                                   {"dialer-list 1 protocol ip deny"}});
    return lines;
}

// Types the lines at the device, each after the ones before, and compares
// after each what the lab keeps with what a whole refresh works out. Counts
// the lines that changed what the lab keeps.
class Checker {
public:
    explicit Checker(LabConsole& lab) : lab_(lab), last_(kept_states(lab.sim)) {}

    void type_at(const std::string& dev, const std::vector<std::string>& lines, const std::string& context) {
        lab_.run(dev, "enable");
        std::string typed = context + " " + dev + ":";
        for (const std::string& line : lines) {
            typed += " / " + line;
            lab_.type({line});
            const std::string kept = kept_states(lab_.sim);
            changed += kept != last_;
            sim::refresh_link_states(lab_.sim);
            last_ = kept_states(lab_.sim);
            ASSERT_EQ(kept, last_) << typed;
        }
    }

    int changed = 0;

private:
    LabConsole& lab_;
    std::string last_;
};

class LinkStateRefresh : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(LinkStateRefresh, EachLineLeavesWhatAWholeRefreshWorksOut) {
    std::string error;
    const MatrixLab m = read_matrix_lab(GetParam(), error);
    ASSERT_EQ(error, "");
    LabConsole lab;
    ASSERT_TRUE(lab.load(m.lab)) << lab.ui.last_message;
    ASSERT_EQ(lab.type(m.setup), "");
    const std::vector<Port> ports = configurable_ports(lab.sim);
    ASSERT_FALSE(ports.empty());
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(GetParam().filename().string())));
    Checker check(lab);
    for (int step = 0; step < 40 && !HasFatalFailure(); ++step) {
        const Port& p = ports[random() % ports.size()];
        const auto choices = lines_for(p);
        std::vector<std::string> lines{"configure terminal"};
        for (const std::string& line : choices[random() % choices.size()])
            lines.push_back(line[0] == '@' ? "interface " + p.int_name + line.substr(1) : line);
        check.type_at(p.dev, lines, "step " + std::to_string(step));
    }
    // The lines changed states, so the comparison saw the incremental work.
    EXPECT_GT(check.changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Labs, LinkStateRefresh, ::testing::ValuesIn(matrix_lab_files()), [](const auto& info) {
    return info.param.stem().string();
});

// Lines that bring each link fact into play at both ends of one cable: the
// DCE clock, a DLCI given on the port against a map, a cable that only one
// end names, a switch port's shutdown.
struct Scenario {
    const char* name;
    const char* lab;
    std::vector<std::pair<std::string, std::vector<std::string>>> lines;  // device, lines
    const char* lab_change = nullptr;  // made to the loaded lab's tables first
};

const std::vector<std::string> kFrameRelay = {"configure terminal", "interface serial 0", "encapsulation frame-relay"};

std::vector<std::string> with(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const Scenario kScenarios[] = {
    {"dlci on the port", "security/two_lans.exp",
     {{"R1", with(kFrameRelay, {"frame-relay interface-dlci 102"})},
      {"R2", with(kFrameRelay, {"frame-relay map ip 10.1.1.1 102 broadcast"})},
      {"R1", {"configure terminal", "interface serial 0", "frame-relay interface-dlci 103"}}}},
    {"clock rate", "security/two_lans.exp",
     {{"R1", {"configure terminal", "interface serial 0", "no clock rate", "clock rate 64000", "shutdown"}}}},
    // A lab whose switch port names no cable, while the router's port names
    // the switch port.
    {"cable named at one end", "security/two_lans.exp",
     {{"SW1", {"configure terminal", "interface fastethernet 0/1", "shutdown", "no shutdown"}},
      {"R1", {"configure terminal", "interface ethernet 0", "shutdown", "no shutdown"}}},
     "UPDATE route_ip SET next_hop_devname = 'UA', next_hop_intname = 'UA'"
     " WHERE int_name = 'FastEthernet0/1' AND ref = (SELECT dev_no FROM rout_dev WHERE dev_name = 'SW1')"},
    {"switch port", "security/two_lans.exp",
     {{"SW1", {"configure terminal", "interface fastethernet 0/1", "shutdown", "no shutdown"}}}},
};

TEST(LinkStateRefreshScenarios, EachLineLeavesWhatAWholeRefreshWorksOut) {
    for (const Scenario& s : kScenarios) {
        LabConsole lab;
        ASSERT_TRUE(lab.load(s.lab)) << lab.ui.last_message;
        if (s.lab_change) {
            lab.sim.db.exec(s.lab_change);
            sim::refresh_link_states(lab.sim);
        }
        Checker check(lab);
        for (const auto& [dev, lines] : s.lines) {
            check.type_at(dev, lines, s.name);
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(check.changed, 0) << s.name;
    }
}

}  // namespace
}  // namespace tw::test
