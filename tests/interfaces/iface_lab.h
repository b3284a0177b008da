// A small lab written straight into the working tables of a program-folder
// database: routers R1 and R2 linked serial to serial, R1's Ethernet0 on
// switch SW1, an ISDN BRI and a dialer interface on R1. Tests of the
// interface commands set the interpreter state a matched line leaves and
// call the handlers. Header-only, as the test build compiles *_test.cpp
// files only.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "sim/app/sim.h"
#include "sim/app/table_set.h"
#include "sim/interfaces/handlers.h"
#include "support/program_folder.h"

namespace tw::test {

class IfaceLab {
public:
    IfaceLab();

    sim::Sim& sim() { return *sim_; }
    db::Db& db() { return folder_.db(); }

    // The console at R1 in the given mode and interface.
    void at(const std::string& prompt, const std::string& interface_name, const std::string& subif = "");

    // A matched line: typed text, canonical words (placeholders empty) and
    // the typed placeholder values, as the interpreter leaves them; then the
    // variable writer with the row's names. Flags start as the callers set them.
    void line(const std::string& typed, std::vector<std::string> words, std::vector<std::string> args);
    void vars(const std::string& typed, std::vector<std::string> words, std::vector<std::string> args,
              std::vector<std::string> names);

    // One text value of the first row that the query returns ("<none>" when none).
    std::string text(const std::string& sql, const std::vector<db::Value>& values = {});
    long long count(const std::string& sql, const std::vector<db::Value>& values = {});

private:
    ProgramFolder folder_;
    sim::ScriptedUi ui_;
    std::unique_ptr<sim::Sim> sim_;
};

namespace {

struct Iface {
    int dev;
    const char* name;
    const char* far_dev;
    const char* far_int;
    int status;
};

}  // namespace

inline IfaceLab::IfaceLab() {
    sim_ = std::make_unique<sim::Sim>(folder_.db(), folder_.path(), ui_);
    auto& s = *sim_;
    sim::set_tablenames(s.tables);
    auto& d = folder_.db();
    const struct {
        int no;
        int type;
        const char* cat;
        const char* name;
    } devices[] = {{1, 1, "2621", "R1"}, {2, 1, "2621", "R2"}, {3, 2, "2950", "SW1"}};
    for (const auto& dev : devices) {
        d.exec("INSERT INTO device (\"index\", Dev_cat, Device_Name) VALUES (?, ?, ?)",
               {std::int64_t(dev.type), std::string(dev.cat), std::string(dev.name)});
        for (const char* t : {"rout_dev", "ospf_dev", "eigrp_dev", "bgp_dev", "frame_device"})
            d.exec(std::string("INSERT INTO ") + t + " (dev_no, dev_name) VALUES (?, ?)",
                   {std::int64_t(dev.no), std::string(dev.name)});
        d.exec("INSERT INTO int_device (\"index\", dev_name) VALUES (?, ?)", {std::int64_t(dev.no), std::string(dev.name)});
        d.add_column("routervariables", dev.name, "TEXT");
    }
    const Iface ifaces[] = {
        {1, "Serial0", "R2", "Serial1", 1},      {1, "Serial1", "UA", "UA", 1},
        {1, "Ethernet0", "SW1", "FastEthernet0/1", 1}, {1, "IsdnBri0", "UA", "UA", 1},
        {1, "Dailer0", "UA", "UA", 1},           {1, "Loopback0", "UA", "UA", 1},
        {2, "Serial1", "R1", "Serial0", 1},      {2, "Serial0", "UA", "UA", 1},
        {3, "FastEthernet0/1", "R1", "Ethernet0", 1},
    };
    int frame_index = 1;
    for (const auto& i : ifaces) {
        for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"})
            d.exec(std::string("INSERT INTO ") + t +
                       " (int_name, next_hop_devname, next_hop_intname, int_status, ref) VALUES (?, ?, ?, ?, ?)",
                   {std::string(i.name), std::string(i.far_dev), std::string(i.far_int), std::int64_t(i.status),
                    std::int64_t(i.dev)});
        d.exec("INSERT INTO bgp_ip (int_name, next_hop_devname, next_hop_intname, int_status, ref) VALUES (?, ?, ?, 0, ?)",
               {std::string(i.name), std::string(i.far_dev), std::string(i.far_int), std::int64_t(i.dev)});
        if (i.dev == 3) continue;
        d.exec("INSERT INTO int_det (int_name, ref) VALUES (?, ?)", {std::string(i.name), std::int64_t(i.dev)});
        d.exec("INSERT INTO frame_ip (\"index\", int_name, ref) VALUES (?, ?, ?)",
               {std::int64_t(frame_index++), std::string(i.name), std::int64_t(i.dev)});
    }
    for (const char* v : {"FastEthernet1_ip_address", "isdn_switch_type", "dlist_type", "cdp_holdtime", "linevty_pass"})
        d.exec(std::string("INSERT INTO routervariables (Config_Variable, R1, R2, SW1) VALUES (?, 'Not Set', 'Not Set', 'Not Set')"),
               {std::string(v)});
    d.exec("UPDATE routervariables SET SW1 = '10.0.0.100' WHERE Config_Variable = 'FastEthernet1_ip_address'");
    d.exec("UPDATE routervariables SET R2 = '180' WHERE Config_Variable = 'cdp_holdtime'");
    s.protocols.taken_addresses = {""};
    at("(config-if)#", "serial0");
}

inline void IfaceLab::at(const std::string& prompt, const std::string& interface_name, const std::string& subif) {
    auto& in = sim_->interp;
    in.cur_device_name = "R1";
    in.cur_hostname = "R1";
    in.cur_device_type = 1;
    in.cur_prompt = prompt;
    in.cur_interface = interface_name;
    in.cur_subif_num = subif;
}

inline void IfaceLab::line(const std::string& typed, std::vector<std::string> words, std::vector<std::string> args) {
    auto& in = sim_->interp;
    in.cmd_line = typed;
    in.cmd_words.fill("");
    in.cmd_args.fill("");
    for (std::size_t i = 0; i < words.size(); ++i) in.cmd_words[i] = words[i];
    for (std::size_t i = 0; i < args.size(); ++i) in.cmd_args[i] = args[i];
    in.cmd_found = in.cmd_accepted = true;
    in.cmd_incomplete = in.cmd_ambiguous = false;
    in.cmd_output = "nill";
}

inline void IfaceLab::vars(const std::string& typed, std::vector<std::string> words, std::vector<std::string> args,
                    std::vector<std::string> names) {
    line(typed, std::move(words), std::move(args));
    sim::set_int_config_vars(*sim_, names, "");
}

inline std::string IfaceLab::text(const std::string& sql, const std::vector<db::Value>& values) {
    auto st = db().query(sql, values);
    return st.next() ? st.text(0) : "<none>";
}

inline long long IfaceLab::count(const std::string& sql, const std::vector<db::Value>& values) {
    auto v = db().scalar(sql, values);
    return v ? std::get<std::int64_t>(*v) : -1;
}

}  // namespace tw::test
