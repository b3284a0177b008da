// The shipped schema: the column order that lab files and positional
// readers rely on, the default-lab twins, case-blind variable names and the
// unassigned values a fresh interface row takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_folder.h"

using namespace tw::db;

namespace {

using Columns = std::vector<std::string>;

// Keeps only the names, in the order table_columns reports them, so comparing the result with a
// Columns list fails on a missing, extra, renamed or moved column alike. Types and defaults are
// dropped here; the twin test reads table_columns directly because it needs them.
Columns column_names(Db& db, const std::string& table) {
    Columns names;
    for (const auto& c : db.table_columns(table)) names.push_back(c.name);
    return names;
}

// One expected table. The order inside columns is part of the expectation, since the lists are
// compared as whole vectors: swapping "ip" and "mask" in route_ip would fail although both columns
// still exist.
struct TableColumns {
    const char* table;
    Columns columns;
};

// Every table a lab file carries, in record order, and the vocabulary
// tables the interpreter reads by position.
const std::vector<TableColumns> kExpected = {
    {"routervariables", {"Config_Variable"}},
    {"config_template", {"Config_Variable", "default"}},
    {"device", {"index", "Dev_cat", "Device_Name"}},
    {"rout_dev", {"dev_no", "dev_name"}},
    {"eigrp_dev", {"dev_no", "dev_name"}},
    {"bgp_dev", {"dev_no", "dev_name"}},
    {"frame_device", {"dev_no", "dev_name"}},
    {"route_ip", {"nw_protocol", "nwnum", "int_name", "ip", "mask", "next_hop_devname", "next_hop_intname",
                  "next_hopip", "next_hopmask", "metric", "int_status", "ref", "l2_isdn", "l2_frame", "index",
                  "nat_outside_int", "in_acl_num", "out_acl_num", "nat_inside_int", "mac_addr"}},
    {"eigrp_ip", {"nw_protocol", "nwnum", "int_name", "ip", "mask", "next_hop_devname", "next_hop_intname",
                  "next_hopip", "next_hopmask", "metric", "int_status", "ref", "l2_isdn", "l2_frame", "index",
                  "nat_outside_int", "in_acl_num", "out_acl_num", "nat_inside_int"}},
    {"ospf_ip", {"nw_protocol", "nwnum", "int_name", "ip", "mask", "next_hop_devname", "next_hop_intname",
                 "next_hopip", "next_hopmask", "metric", "int_status", "ref", "l2_isdn", "l2_frame", "index",
                 "int_area_num", "int_area_type", "con_to_backbone", "nxt_int_area_num", "nxt_int_area_type",
                 "nxt_con_to_backbone", "nat_outside_int", "in_acl_num", "out_acl_num", "nat_inside_int"}},
    {"ospf_dev", {"dev_no", "dev_name", "device_id", "virtual_link", "transit_area", "vlink_to_router", "vlink_note"}},
    {"bgp_ip", {"nw_protocol", "ip_add", "mask_add", "next_hopip", "next_hopmask", "as_number", "metric",
                "int_status", "local_pref", "int_name", "next_hop_devname", "next_hop_intname", "ref"}},
    {"nat_dev", {"dev_no", "dev_name", "nat_status"}},
    {"nat_inout", {"inside_local", "inside_global", "in_gl_rprot", "outside_local", "outside_global",
                   "out_gl_rprot", "ref", "accesslist_num"}},
    {"frame_ip", {"index", "int_name", "ref"}},
    {"frame_map", {"map_id", "subint_num", "subint_ip", "subint_mask", "protocol_name", "dest_ipadd", "dlci_num",
                   "broadcast", "frame_type", "ref", "shutdown", "description", "encap_short"}},
    {"int_device", {"index", "dev_name"}},
    {"int_det", {"index", "int_name", "ip_address", "mask_address", "shutdown", "line", "prot", "description",
                 "encap_short", "lmi_type", "frame_type", "dailer_dest_ip", "d_group_num", "d_string", "clock_rate",
                 "bandwidth", "keepalive", "cdp_enable", "dlci_num", "ppp_auth", "isdn_spid1", "isdn_spid2", "mtu",
                 "delay", "ref"}},
    {"vlan_info", {"vlan_num", "vlan_name", "ref_dev"}},
    {"mac_addr", {"vla_num", "mac_addr", "type", "ports"}},
    {"port_security", {"port", "mac_addr"}},
    {"access_list", {"accesslist_num", "ip", "wildcard_mask", "deny", "ref_devce"}},
    {"Ext_Aclist", {"acl_num", "acl_pmt", "acl_deny", "prot_type", "saddr", "swcmask", "soptr", "sportno", "daddr",
                    "dwcmask", "doptr", "dportno", "ref_device"}},
    {"ARP", {"int_name", "ip_addr", "mac_addr", "ref"}},
    {"IPV_Info", {"ref", "int_name", "int_index", "ip_fulladd", "ip_entadd", "subnet_mask", "interface_id",
                  "link_localaddr", "ipv6_enable", "nw_protocol", "next_hopip", "next_hopmask", "next_hop_dev",
                  "next_hop_intname", "int_status"}},
    {"dhcp_info_tbl", {"ref", "int_name", "next_hop_dev", "next_hop_intname", "dhcp_type", "pool_name",
                       "ip_add_range", "mask_add", "dns_serv_addr", "default_gate_addr", "domain_name", "lease",
                       "ip_add", "mac_addr"}},
    {"bgp_negtbl", {"neg_ip", "neg_asnum", "neg_pass", "neg_conn", "weight", "shutdown", "peer_grpname", "ref"}},
    {"redist_tbl", {"nw_protocol", "eigrptorip", "ospftorip", "statictorip", "riptoeigrp", "ospftoeigrp",
                    "statictoeigrp", "riptoospf", "eigrptoospf", "statictoospf", "ref"}},
    {"devicenames", {"dev_index", "hostname", "xpos", "ypos", "ref"}},
    {"eigrp_asnum", {"dev_no", "As_Num"}},
    {"dev_conntype", {"dev_name", "int_type", "conn_type"}},
    {"switch_macaddr", {"dev_name", "mac_addr"}},
    {"pcipv4prop", {"interfacetype", "hostname", "ipadd", "maskadd", "defgateway", "pref_dns", "alt_dns",
                    "ipautomatic", "dnsautomatic", "macaddr"}},
    {"pcwirelessconf", {"interfacetype", "hostname", "netname", "nettype", "password", "encrtype"}},
    {"accpoint_setup_autoconfdhcp",
     {"localip_add", "local_subnetmask", "dhcp_startadd", "max_dhcpusers", "client_leasetime", "staticdns1",
      "staticdns2", "hostname", "interfacetype", "dhcpmacadd", "router_macadd", "router_name", "host_name",
      "domain_name"}},
    {"accpoint_setup_staticip",
     {"internet_ipadd", "subnetmask", "def_gateway", "localip_add", "local_subnetmask", "dhcp_startadd",
      "max_dhcpusers", "client_leasetime", "staticdns1", "staticdns2", "hostname", "interfacetype", "dhcpmacadd",
      "router_macadd", "router_name", "host_name", "domain_name"}},
    {"accpoint_wireless", {"wireless_conf", "wireless_netmode", "wireless_netname", "wireless_channel",
                           "wireless_broadcast", "wireless_secmode", "wireless_macfilter", "hostname",
                           "wireless_secpass"}},
    {"dhcpserver_tbl", {"servipadd", "servsubnetmask", "serverdefgateway", "dhcpstartadd", "dhcpendadd",
                        "dhcpsubnetmask", "dhcpdefgateway", "dhcpdns1add", "dhcpdns2add", "hostname", "macaddr",
                        "servuname", "servpass"}},
    {"nat_pool", {"pool_name", "beg_in_global", "end_in_global", "subnet_mask", "accesslist_num", "glob_port",
                  "dev_ref", "overload"}},
    {"tblsublabcmds", {"index", "ref", "commandprompt", "command", "nextprompt", "cmdenabled", "setsvars", "spare1",
                       "spare2", "varcount", "varname1", "varname2", "varname3", "hassubcmds", "cmdoutput",
                       "commanddesc", "spare3", "varname4"}},
};

// The tables of the two table sets and the read-only default-lab copies.
const std::vector<std::string> kTwinned = {
    "routervariables", "rout_dev",  "route_ip",     "ospf_dev", "ospf_ip",   "eigrp_dev",  "eigrp_ip",
    "bgp_dev",         "bgp_ip",    "nat_dev",      "nat_inout", "frame_device", "frame_ip", "frame_map",
    "device",          "int_device", "int_det"};

class SchemaTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each test works on a ProgramFolder
    // of its own. db() hands out a reference obtained from it, which must not be kept beyond the
    // test.
    tw::test::ProgramFolder folder_;
    Db& db() { return folder_.db(); }
};

// Checks names and positions only. EXPECT_EQ lets the loop go on after a mismatch, so one run
// reports every table that differs, each by its name.
TEST_F(SchemaTest, LabFileTablesHaveTheirColumnsInRecordOrder) {
    for (const auto& [table, columns] : kExpected) EXPECT_EQ(column_names(db(), table), columns) << table;

    // The numbered tables are not copies of tblsublabcmds. They lack commandprompt, nextprompt,
    // cmdenabled and the three spare columns, which leaves 12 of 18, and ref sits next to last
    // instead of second. A reader by position therefore finds command at 1 here, counting from 0,
    // but at 3 in tblsublabcmds.
    const Columns level = {"index",      "command",   "setsvars",    "varcount", "varname1", "varname2",
                           "varname3",   "hassubcmds", "cmdoutput",  "commanddesc", "ref",   "varname4"};
    // Both bounds count, giving tblsublabcmds1 to tblsublabcmds9. The table without a number has
    // its own entry in kExpected.
    for (int n = 1; n <= 9; ++n) {
        const std::string table = "tblsublabcmds" + std::to_string(n);
        EXPECT_EQ(column_names(db(), table), level) << table;
    }
}

// Compares each pair by position, so equal columns in a different order also fail. Name, declared
// type and default are covered; keys and other constraints are not. A table added to kTwinned
// needs a partner of the same name with "_def" at the end.
TEST_F(SchemaTest, DefaultLabTwinsMatchTheirWorkingTablesColumnForColumn) {
    for (const auto& table : kTwinned) {
        const auto working = db().table_columns(table);
        // Not const, unlike working, because the variables table is cut down to its first column
        // before the comparison.
        auto twin = db().table_columns(table + "_def");
        // The default lab's variables table carries a column pair per device
        // after Config_Variable; only that first column is shared.
        if (table == "routervariables") twin.resize(1);
        // This has to stop the test rather than just report: the loop below indexes twin up to the
        // size of working, and a shorter twin would be read past its end. The price is that the
        // tables after the first wrong size are not looked at in that run.
        ASSERT_EQ(twin.size(), working.size()) << table;
        for (std::size_t i = 0; i < working.size(); ++i) {
            EXPECT_EQ(twin[i].name, working[i].name) << table;
            EXPECT_EQ(twin[i].type, working[i].type) << table << "." << working[i].name;
            // Defaults matter as much as names, because an INSERT that leaves a column out takes
            // its value from here. A twin with another default would give different rows for the
            // same statement.
            EXPECT_EQ(twin[i].default_value, working[i].default_value) << table << "." << working[i].name;
        }
    }
}

// Three spellings meet one row: it is inserted as 'hostname', updated as 'HostName' and read as
// 'HOSTNAME'. None of the statements asks for a collation or changes case, so the match has to
// come from how the column itself is declared, in the working table and in the default-lab one.
TEST_F(SchemaTest, VariableNamesMatchWithoutRegardToCaseAndNewDeviceColumnsHoldNull) {
    for (const std::string table : {"routervariables", "routervariables_def"}) {
        // Emptied first so that the two rows inserted next are the only ones, which makes the
        // count of 2 further down exact.
        db().exec("DELETE FROM " + table);
        // One row will be given a value in the new column; the other is left alone to show what an
        // untouched row holds.
        db().exec("INSERT INTO " + table + " (Config_Variable) VALUES ('hostname'), ('enable_password')");
        // The column is added after the rows exist. Done the other way round, the test would show
        // what an INSERT puts there and not what existing rows get.
        db().add_column(table, "Rnew", "TEXT");
        // An UPDATE that matches no row is not an error in SQL, so a comparison that minds case
        // would pass here silently and only show up when the value is read back.
        db().exec("UPDATE " + table + " SET " + quote_ident("Rnew") + " = 'Core' WHERE Config_Variable = 'HostName'");

        // The name is bound as a parameter this time, so matching is checked for bound text as
        // well as for the literals above.
        auto host = db().scalar("SELECT Rnew FROM " + table + " WHERE Config_Variable = ?", {std::string("HOSTNAME")});
        ASSERT_TRUE(host) << table;
        EXPECT_EQ(to_text(*host), "Core") << table;
        // Still two rows: setting the value under another spelling changed the existing row and
        // did not add one.
        EXPECT_EQ(to_text(*db().scalar("SELECT count(*) FROM " + table)), "2") << table;

        // Read through a query rather than scalar so that two things can be told apart: next()
        // proves the row is there, and is_null then proves its value is NULL and not an empty
        // text.
        auto unset = db().query("SELECT Rnew FROM " + table + " WHERE Config_Variable = 'enable_password'");
        ASSERT_TRUE(unset.next()) << table;
        EXPECT_TRUE(unset.is_null(0)) << table;
    }
}

// Inserts a row naming only two or three columns and reads it back, so whatever the other columns
// hold was supplied by the schema. One case uses a "_def" table, which puts the defaults of a twin
// to work as well.
TEST_F(SchemaTest, InterfaceRowWithOnlyNameDeviceAndNumberTakesTheUnassignedValues) {
    // insert_columns is pasted into the statement as SQL, which is why index is written there in
    // double quotes: it is a keyword. values lists the columns to check and need not name all of
    // them.
    struct Expected {
        const char* table;
        const char* insert_columns;
        std::vector<std::pair<const char*, Value>> values;
    };
    // The text default shared by the address, mask and next-hop columns. Numbers differ by
    // meaning: an unset access list is -1 while metric and status start at 0, and local_pref
    // starts at 100, the usual BGP default.
    const Value ua = std::string("UA");
    // A default-constructed Value, expected only for int_area_type in ospf_ip_def.
    const Value none{};
    const std::vector<Expected> cases = {
        {"route_ip", "int_name, ref, \"index\"",
         {{"nw_protocol", std::string("d")}, {"nwnum", ua}, {"ip", ua}, {"mask", ua}, {"next_hop_devname", ua},
          {"next_hop_intname", ua}, {"next_hopip", ua}, {"next_hopmask", ua}, {"metric", std::int64_t{0}},
          {"int_status", std::int64_t{0}}, {"nat_outside_int", std::int64_t{0}}, {"in_acl_num", std::int64_t{-1}},
          {"out_acl_num", std::int64_t{-1}}, {"mac_addr", ua}}},
        {"ospf_ip_def", "int_name, ref, \"index\"",
         {{"nw_protocol", std::string("d")}, {"ip", ua}, {"next_hopmask", ua}, {"int_area_num", std::int64_t{-1}},
          {"int_area_type", none}, {"con_to_backbone", std::int64_t{0}}, {"nxt_int_area_num", std::int64_t{-1}},
          {"in_acl_num", std::int64_t{-1}}, {"out_acl_num", std::int64_t{-1}}}},
        {"bgp_ip", "int_name, ref",
         {{"ip_add", ua}, {"mask_add", ua}, {"next_hopip", ua}, {"next_hopmask", ua}, {"as_number", std::int64_t{0}},
          {"metric", std::int64_t{0}}, {"int_status", std::int64_t{0}}, {"local_pref", std::int64_t{100}}}},
    };
    for (const auto& c : cases) {
        // Held as std::string because the name is joined into SQL and compared with "bgp_ip"
        // below; comparing the const char* itself would compare pointers.
        const std::string table = c.table;
        // bgp_ip has no interface number of its own.
        std::vector<Value> values = {std::string("Serial0"), std::int64_t{1}, std::int64_t{7}};
        // Drops the trailing 7, leaving "Serial0" and 1 for int_name and ref.
        if (table == "bgp_ip") values.pop_back();
        // The number of marks, values and names in insert_columns must agree: two for bgp_ip,
        // three for the others.
        const std::string marks = values.size() == 2 ? "?, ?" : "?, ?, ?";
        db().exec("INSERT INTO " + table + " (" + c.insert_columns + ") VALUES (" + marks + ")", values);
        // Fetched by the rowid of the insert just made, so rows the table may already hold cannot
        // be mistaken for it. No other insert may come between the two statements.
        auto row = db().query("SELECT * FROM " + table + " WHERE rowid = ?", {db().last_insert_rowid()});
        ASSERT_TRUE(row.next()) << table;
        // Values are looked up by column name, so this test does not depend on column order; that
        // is the first test's job.
        for (const auto& [column, expected] : c.values)
            EXPECT_EQ(row.value(column), expected) << table << "." << column;
    }
}

}  // namespace
