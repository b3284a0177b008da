// A small command tree of our own, written into a copy of the program
// folder's database in place of the shipped one, so the help and completion
// tests do not change whenever the shipped vocabulary grows. The words follow
// real device commands; a few exist only to reach a corner of the walk (a
// chain ten words deep, words longer than the listing columns).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sim/app/sim.h"
#include "sim/core/command_tree.h"
#include "support/program_folder.h"

namespace tw::test {

class HelpTree : public ::testing::Test {
protected:
    HelpTree() : sim(folder.db(), folder.path(), ui) {
        auto& db = folder.db();
        db.exec("DELETE FROM tblsublabcmds");
        for (int level = 1; level < sim::core::kTreeWords; ++level) db.exec("DELETE FROM tblsublabcmds" + std::to_string(level));
        db.exec("DELETE FROM tblevalsyntax");
        db.exec("DELETE FROM prevmodecmds");
        for (const char* token : {"<A.B.C.D>", "<WORD>", "<NUMBER1>"})
            db.exec("INSERT INTO tblevalsyntax (token) VALUES (?)", {std::string(token)});
        build();
        sim.interp.cur_hostname = "R1";
        sim.interp.cur_prompt = "#";
        sim.interp.cur_device_type = 1;
    }

    // A first word of a mode; returns its index.
    std::int64_t first(const std::string& prompt, const std::string& word, const std::string& desc,
                       bool offered = true, int type = 1) {
        folder.db().exec("INSERT INTO tblsublabcmds (ref, commandprompt, command, nextprompt, cmdenabled, hassubcmds,"
                         " cmdoutput, commanddesc) VALUES (?,?,?,?,?,0,'nill',?)",
                         {std::int64_t{type}, prompt, word, prompt, std::int64_t{offered ? -1 : 0}, desc});
        if (prompt == "#")
            folder.db().exec("INSERT INTO prevmodecmds (command, devindex) VALUES (?,?)", {word, std::int64_t{type}});
        return folder.db().last_insert_rowid();
    }

    // A word of level (1..9) under parent; marks the parent as having words below.
    std::int64_t word(int level, std::int64_t parent, const std::string& word, const std::string& desc = "") {
        auto& db = folder.db();
        const std::string above = level == 1 ? "tblsublabcmds" : "tblsublabcmds" + std::to_string(level - 1);
        db.exec("UPDATE " + above + " SET hassubcmds = -1 WHERE \"index\" = ?", {parent});
        db.exec("INSERT INTO tblsublabcmds" + std::to_string(level) +
                    " (command, hassubcmds, cmdoutput, commanddesc, ref) VALUES (?,0,'null',?,?)",
                {word, desc, parent});
        return db.last_insert_rowid();
    }

    // "show vlan" beside "show vlan-membership": a whole word that begins a
    // longer word of its level, with words of its own below it.
    void add_vlan_words() {
        const auto show = std::get<std::int64_t>(*folder.db().scalar(
            "SELECT \"index\" FROM tblsublabcmds WHERE command = 'show' AND commandprompt = '#' AND ref = 1"));
        const auto vlan = word(1, show, "vlan", "VTP VLAN status");
        word(2, vlan, "brief", "VTP all VLAN status in brief");
        word(2, vlan, "bridge", "VLAN bridges");
        word(2, word(1, show, "vlan-membership", "VMPS VLAN membership"), "server", "VMPS server");
    }

    void build() {
        // Privileged mode.
        const auto show = first("#", "show", "Show running system information");
        const auto ip = word(1, show, "ip", "IP information");
        const auto route = word(2, ip, "route", "IP routing table");
        word(3, route, "end_cmd");
        word(3, route, "eigrp", "Enhanced Interior Gateway Routing Protocol (EIGRP)");
        word(3, route, "connected", "Connected networks");
        const auto ipint = word(2, ip, "interface", "IP interface status and configuration");
        word(3, ipint, "brief", "Brief summary of IP status and configuration");
        word(1, show, "interfaces", "Interface status and configuration");
        word(1, show, "running-config", "Current operating configuration");
        word(1, show, "clock", "Display the system clock");
        word(1, show, "summary-of-all-interface-counters-and-errors", "Counters of every interface");
        const auto conf = first("#", "configure", "Enter configuration mode");
        word(1, conf, "terminal", "Configure from the terminal");
        const auto copy = first("#", "copy", "Copy from one file to another");
        word(2, word(1, copy, "running-config", "Copy from current system configuration"), "startup-config",
             "Copy to startup configuration");
        first("#", "clear", "Reset functions");
        const auto ping = first("#", "ping", "Send echo messages");
        const auto dest = word(1, ping, "<A.B.C.D>", "Ping destination address or hostname");
        word(2, dest, "end_cmd");
        word(3, word(2, dest, "repeat", "Specify repeat count"), "<NUMBER1>", "Count");
        first("#", "reload", "Halt and perform a cold restart");
        first("#", "debug", "Debugging functions (see also 'undebug')", false);
        first("#", "terminal-length-and-width-settings", "Set terminal line parameters");
        first("#", "show", "Show running system information", true, 2);  // a switch's word

        // Global configuration mode.
        const auto host = first("(config)#", "hostname", "Set system's network name");
        word(1, host, "<WORD>", "This system's network name");
        const auto gip = first("(config)#", "ip", "Global IP configuration subcommands");
        const auto iproute = word(1, gip, "route", "Establish static routes");
        word(3, word(2, iproute, "<A.B.C.D>", "Destination prefix"), "<A.B.C.D>", "Destination prefix mask");
        word(1, gip, "routing", "Enable IP routing");
        word(2, word(1, gip, "domain-name", "Define the default domain name"), "<WORD>", "Default domain name");
        word(2, word(1, gip, "dhcp", "Configure DHCP server and relay parameters"), "pool", "Configure DHCP address pools");
        word(2, word(1, gip, "default-gateway", "Specify default gateway (if not routing IP)"), "<A.B.C.D>",
             "Default gateway");
        word(1, first("(config)#", "ipv6", "Global IPv6 configuration commands"), "unicast-routing",
             "Enable unicast routing");
        first("(config)#", "interface", "Select an interface to configure");
        first("(config)#", "enable", "Modify enable password parameters");

        // A chain as deep as the tree goes: two words at the tenth level, one
        // of them leading to the eleventh and last.
        const char* names[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india"};
        std::int64_t at = first("(config)#", names[0], "Level 0");
        for (int level = 1; level <= 8; ++level) at = word(level, at, names[level], "Level " + std::to_string(level));
        word(10, word(9, at, "juliet", "Level 9"), "kilo", "Level 10");
        word(9, at, "julius", "Level 9 too");
    }

    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

}  // namespace tw::test
