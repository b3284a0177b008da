// What the command interpreter shares with the console and the command
// handlers: the line, the matched words, the result flags, the reply and the
// current device and mode. Flags are plain bools: nothing outside the process
// sees them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {

// The mode a telnet session was begun in: the prompt, the context a "do"
// line keeps (what is being configured) and an enable password that device
// still had to ask for, so that leaving the session gives the learner back
// that mode and never a more privileged one.
struct SavedMode {
    std::string prompt = ">";
    std::string config_if = "nill";
    std::string interface;
    std::string switch_port;
    std::string subif_num;
    std::string routing_protocol;
    long bgp_as = 0;
    std::string route_map;
    std::int64_t route_map_seq = 0;
    bool enable_pwd_due = false;
    std::string enable_pwd;
    int enable_pwd_len = 0;
};

struct InterpreterState {
    std::string cmd_line;                 // trimmed text after the prompt
    std::array<std::string, 11> cmd_words;  // canonical words of the matched command
    int arg_count = 0;
    std::array<std::string, 7> cmd_args;  // typed placeholder values
    bool cmd_found = false;
    bool cmd_ambiguous = false;
    bool cmd_incomplete = false;
    bool cmd_accepted = false;
    std::string cmd_output = "nill";      // reply text; "nill" for none
    std::string last_cmd_word;

    // The current device and mode. Every prompt line is cur_hostname followed
    // by cur_prompt.
    std::string cur_prompt;
    std::string cur_hostname;
    std::string cur_device_name;          // its column in the configuration-variables table
    int cur_device_type = 0;              // 1 router, 2 switch, 3 host, 0 access point
    std::string cur_dev_cat;              // model text ("2501", "2950", "PC" ...)
    std::string cur_config_if = "nill";
    std::string cur_interface;

    // The device and mode the console returns to when a telnet connection
    // ends, and the target as it was typed, which its closing line names
    // (core/session_return.h keeps them). A session opened from within
    // another keeps the way back of the one around it.
    std::string saved_hostname;
    std::string saved_device_name;
    SavedMode saved_mode;
    std::string saved_target;
    struct OuterSession {
        std::string hostname, device_name, target;
        SavedMode mode;
    };
    std::vector<OuterSession> outer_sessions;

    // Interface and routing context of the line being matched and of the
    // mode just entered; the argument check sets them, the dispatch and the
    // variable writers read them.
    std::string cur_switch_port;
    std::string cur_routing_protocol;     // "r", "o", "e", "b" or empty
    std::string cur_subif_num;
    std::string cur_parent_if_num;
    int cur_loopback_num = 0;
    // The ports of the last interface range: slot i names port 0/i. The list
    // has one slot per port of the switch, so a range never writes past it.
    std::vector<std::string> if_range_names;
    int if_range_first = 0;
    int if_range_last = -1;

    // Values kept by particular placeholders until the same rule runs again.
    std::string typed_ipv6_word;
    std::string ipv6_prefix_arg;          // written-out prefix of "ipv6 address"
    std::string ipv6_prefix_len;          // length text after "/" that read as a number
    std::string ipv6_entered_prefix;
    std::string cur_route_map;
    std::int64_t cur_route_map_seq = 0;  // the clause of cur_route_map that match and set lines change
    long cur_bgp_as = 0;

    // What the last path search (ping, traceroute, telnet) left behind.
    bool path_found = false;
    std::string path_dest_ip;
};

}  // namespace tw::sim
