// The layer-2 flags the link state keeps of each interface, the CDP
// neighbour displays and the device lookups behind them.
#include <gtest/gtest.h>

#include "interfaces/iface_lab.h"
#include "sim/interfaces/link_state.h"

using tw::test::IfaceLab;

namespace {

// Fills every setting that the ISDN flag depends on, so a test can spoil one at a time. The switch
// type and dialer list are kept per device, in R1's column of routervariables; the other four
// belong to the interface's int_det row. UPDATE is enough because IfaceLab has already inserted
// these rows.
void complete_isdn(IfaceLab& lab) {
    lab.db().exec("UPDATE routervariables SET R1 = 'basic-ni1' WHERE Config_Variable = 'isdn_switch_type'");
    lab.db().exec("UPDATE routervariables SET R1 = 'PERMIT' WHERE Config_Variable = 'dlist_type'");
    lab.db().exec("UPDATE int_det SET encap_short = 'ppp', dailer_dest_ip = '10.1.1.2', d_group_num = '1',"
                  " d_string = '5551234' WHERE int_name = 'IsdnBri0'");
    lab.at("(config-if)#", "IsdnBri0");
}

// Joins the flag of R1's interface from the three views into one string, so "111" or "000" means
// they agree, and a mixed value such as "110" shows which view was missed. The column name goes
// straight into the SQL, so it must be a literal.
std::string flag(IfaceLab& lab, const char* column, const std::string& int_name) {
    std::string all;
    for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"})
        all += lab.text(std::string("SELECT ") + column + " FROM " + t + " WHERE int_name = ? AND ref = 1", {int_name});
    return all;
}

}  // namespace

TEST(Layer2, IsdnNeedsEverySetting) {
    IfaceLab lab;
    complete_isdn(lab);
    tw::sim::refresh_link_states(lab.sim());
    EXPECT_EQ(flag(lab, "l2_isdn", "IsdnBri0"), "111");
    // Each statement spoils one setting. They also fix how values are compared: "PPP" fails where
    // "ppp" passes, "not set" counts as unset just like "Not Set", and so does NULL.
    const char* undo[] = {"UPDATE routervariables SET R1 = 'Not Set' WHERE Config_Variable = 'isdn_switch_type'",
                          "UPDATE routervariables SET R1 = 'deny' WHERE Config_Variable = 'dlist_type'",
                          "UPDATE int_det SET encap_short = 'PPP' WHERE int_name = 'IsdnBri0'",
                          "UPDATE int_det SET dailer_dest_ip = 'not set' WHERE int_name = 'IsdnBri0'",
                          "UPDATE int_det SET d_group_num = NULL WHERE int_name = 'IsdnBri0'",
                          "UPDATE int_det SET d_string = 'Not Set' WHERE int_name = 'IsdnBri0'"};
    for (const char* u : undo) {
        // A new lab for each statement, so an earlier spoiled setting can't be the reason for the
        // "000".
        IfaceLab other;
        complete_isdn(other);
        other.db().exec(u);
        tw::sim::refresh_link_states(other.sim());
        EXPECT_EQ(flag(other, "l2_isdn", "IsdnBri0"), "000") << u;
    }
}

TEST(Cdp, SummaryAndDetailColumns) {
    IfaceLab lab;
    // R2's Serial1 is the far end of R1's Serial0, so this is the address that the detail display
    // must give for R2.
    lab.db().exec("UPDATE route_ip SET ip = '10.0.0.2' WHERE int_name = 'Serial1' AND ref = 2");
    tw::sim::refresh_link_states(lab.sim());
    const std::string legend = "Capability Codes: R - Router, T - Trans Bridge, B - Source Route Bridge \n"
                               "S -Switch, H - Host, i - IGMP, r - Repeater \n"
                               "Device ID      Local Intrfce         HoldTime   Capability   Platform    Port ID\n";
    // A switch is listed with capability S; a neighbour without a hold time
    // shows none.
    EXPECT_EQ(tw::sim::show_cdp_neighbors(lab.sim()),
              legend + "R2             Serial0               180        R             2621       Serial1\n" +
                  "SW1            Ethernet0                        S             2950       FastEthernet0/1\n");
    // Each neighbour's own address: the far interface's, a switch's
    // management address.
    EXPECT_EQ(tw::sim::show_cdp_neighbors_detail(lab.sim()),
              "Device ID: R2\nIP address: 10.0.0.2\nPlatform:   2621\nInterface:  Serial0,  Port ID: Serial1\n"
              "Holdtime:   180 sec\n"
              "Device ID: SW1\nIP address: 10.0.0.100\nPlatform:   2950\nInterface:  Ethernet0,  Port ID: "
              "FastEthernet0/1\nHoldtime:    sec\n");
    // A neighbour without an address gives none.
    lab.db().exec("UPDATE route_ip SET ip = 'UA' WHERE int_name = 'Serial1' AND ref = 2");
    // rfind with position 0 can match only at the very start, so 0 means the text begins with this
    // block. Platform follows directly after the device id: the whole address line is left out,
    // not printed empty.
    EXPECT_EQ(tw::sim::show_cdp_neighbors_detail(lab.sim()).rfind(
                  "Device ID: R2\nPlatform:   2621\nInterface:  Serial0,  Port ID: Serial1\n", 0),
              0u);
}

TEST(Cdp, NeighboursHeardAcrossUpCablesWithCdpOn) {
    const struct {
        // SQL run on a new lab before the link states are refreshed; an empty string leaves the
        // lab as built.
        const char* change;
        const char* listed;  // R1's neighbours, in the order of its interfaces
    } cases[] = {
        {"", "R2 SW1 "},
        // Whatever routing protocol runs on the interface.
        {"UPDATE route_ip SET nw_protocol = 'r' WHERE ref = 1", "R2 SW1 "},
        // Shut at either end of the cable.
        {"UPDATE route_ip SET int_status = 0 WHERE int_name = 'Serial0' AND ref = 1", "SW1 "},
        {"UPDATE route_ip SET int_status = 0 WHERE int_name = 'Serial1' AND ref = 2", "SW1 "},
        {"UPDATE route_ip SET int_status = 0 WHERE ref = 1", ""},
        // CDP turned off at either end.
        {"UPDATE int_det SET cdp_enable = 'disabled' WHERE int_name = 'Ethernet0' AND ref = 1", "R2 "},
        {"UPDATE int_det SET cdp_enable = 'disabled' WHERE int_name = 'Serial1' AND ref = 2", "SW1 "},
        // An unlinked interface hears nobody.
        {"UPDATE route_ip SET next_hop_devname = 'UA' WHERE int_name = 'Serial0' AND ref = 1", "SW1 "},
    };
    for (const auto& c : cases) {
        IfaceLab lab;
        if (*c.change) lab.db().exec(c.change);
        tw::sim::refresh_link_states(lab.sim());
        std::string listed;
        const std::string shown = tw::sim::show_cdp_neighbors(lab.sim());
        // Collects the first word of each row after the header. The search starts at the header's
        // last column title, steps past each newline and copies up to the next space, so a row
        // starting "R2      Serial0" adds "R2 ". The newline that ends the text has nothing behind
        // it and is skipped by the size check. If the header isn't found, the loop ends at once.
        for (std::size_t at = shown.find("Port ID\n"); (at = shown.find('\n', at)) != std::string::npos;) {
            if (++at < shown.size()) listed += shown.substr(at, shown.find(' ', at) - at) + " ";
        }
        EXPECT_EQ(listed, c.listed) << c.change;
    }
}

TEST(Cdp, ASwitchListsItsNeighbours) {
    IfaceLab lab;
    // The switch port's stored protocol state is "down", yet the neighbour must still be listed.
    lab.db().exec("INSERT INTO routervariables (Config_Variable, SW1) VALUES ('FastEthernet0/1_prot', 'down')");
    tw::sim::refresh_link_states(lab.sim());
    lab.at(">", "");
    // Must come after at(), which always sets the device name to R1.
    lab.sim().interp.cur_device_name = "SW1";
    EXPECT_NE(tw::sim::show_cdp_neighbors(lab.sim()).find(
                  "R1             FastEthernet0/1                  R             2621       Ethernet0\n"),
              std::string::npos);
}

TEST(DeviceLookups, CategoryAndVariables) {
    IfaceLab lab;
    // Looked up by device name; "UA", the mark of an unlinked interface, is no device and gives an
    // empty string.
    EXPECT_EQ(tw::sim::get_dev_cat(lab.sim(), "R2"), "2621");
    EXPECT_EQ(tw::sim::get_dev_cat(lab.sim(), "UA"), "");
    // The doubled quote is SQL's escape for one apostrophe, so the stored value has a single one
    // and must come back unchanged.
    lab.db().exec("UPDATE routervariables SET R1 = 'amber''s' WHERE Config_Variable = 'linevty_pass'");
    EXPECT_EQ(tw::sim::get_linevty_pass(lab.sim()), "amber's");
    // The lab inserts no row for a console password, and a missing row reads as empty.
    EXPECT_EQ(tw::sim::get_lineconsole_pass(lab.sim()), "");
    // Device names are column names in routervariables, and "r2" finds column R2 despite the case.
    // PC9 has no column at all and must give an empty string instead of an SQL error.
    EXPECT_EQ(tw::sim::get_cdp_holdtime(lab.sim(), "r2"), "180");
    EXPECT_EQ(tw::sim::get_cdp_holdtime(lab.sim(), "PC9"), "");
}
