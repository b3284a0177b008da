/*
 * Splits the written notation for typing, clicks and host dialogs into tokens, and carries those
 * tokens out on a simulated lab. parse_input touches no simulator state; the caller then offers
 * each token to type_keys and hands actions to run_action. A dialog action reads its key=value
 * words, fills the row or choice for that dialog and passes it to the store of the current device.
 * Errors travel back as text, with empty text meaning success.
 */
#include "console_input.h"

#include <map>
#include <sstream>

#include "sim/cli/device_switch.h"
#include "sim/hosts/dialog_stores.h"
#include "sim/hosts/dotted_fields.h"

namespace tw::transcript {

namespace {

using sim::cli::Arrow;
using sim::cli::Console;
namespace hosts = sim::hosts;

// parse_input accepts an action only if its name is listed here. A name added here needs a branch
// in run_action too, or it parses and then ends in "no such action".
bool is_action(const std::string& name) {
    for (const char* a : {"click", "ipv4", "wireless", "ap-wireless", "ap-setup", "server"})
        if (name == a) return true;
    return false;
}

// "address=192.168.1.11 mask=255.255.255.0" as a map; error names a word
// without "=" or a key that the action does not take.
std::map<std::string, std::string> values_of(const std::string& arguments, const std::vector<std::string>& keys,
                                             std::string& error) {
    // Words are split at white space, so a value cannot hold a space. Only the first = divides a
    // word: "ssid=a=b" gives ssid the value "a=b". When a key is repeated, the last value wins.
    std::map<std::string, std::string> out;
    std::istringstream in(arguments);
    for (std::string word; in >> word;) {
        const std::size_t eq = word.find('=');
        const std::string key = word.substr(0, eq);
        bool known = false;
        for (const auto& k : keys) known = known || k == key;
        // Without = the whole word becomes the key, since substr(0, npos) takes everything. A bare
        // "mask" would pass as a known key, so the missing = needs its own test.
        if (eq == std::string::npos || !known) {
            error = "cannot read \"" + word + "\"";
            return {};
        }
        out[key] = word.substr(eq + 1);
    }
    return out;
}

// The fallback stands in only for a key that was not written: "dns=" is present and gives the
// empty string.
std::string value_or(const std::map<std::string, std::string>& v, const std::string& key, const std::string& fallback) {
    const auto it = v.find(key);
    return it == v.end() ? fallback : it->second;
}

hosts::Octets octets(const std::string& dotted) {
    hosts::Octets o;
    hosts::split_dotted(dotted, o);
    return o;
}

std::string ipv4(sim::Sim& sim, const std::string& device, const std::string& arguments) {
    std::string error;
    const auto v = values_of(arguments, {"address", "mask", "gateway", "dns", "dns2"}, error);
    if (!error.empty()) return error;
    hosts::Ipv4Choice c;
    const std::string address = value_or(v, "address", "");
    c.address = address.empty() ? hosts::Choice::none : address == "auto" ? hosts::Choice::automatic
                                                                          : hosts::Choice::typed;
    // Mask and gateway count only beside a typed address; otherwise they are accepted and ignored,
    // as dns2 is without a typed dns.
    if (c.address == hosts::Choice::typed) {
        c.ip = octets(address);
        c.mask = octets(value_or(v, "mask", ""));
        c.gateway = octets(value_or(v, "gateway", ""));
    }
    const std::string dns = value_or(v, "dns", "");
    c.dns = dns.empty() ? hosts::Choice::none : dns == "auto" ? hosts::Choice::automatic : hosts::Choice::typed;
    if (c.dns == hosts::Choice::typed) {
        c.preferred = octets(dns);
        c.alternate = octets(value_or(v, "dns2", ""));
    }
    // What the store reports goes to the message box and not back as an error, so a transcript
    // expects it with {message:...}.
    const hosts::Ipv4Outcome outcome = hosts::lab_ipv4_store(sim, device)->apply(c);
    if (!outcome.message.empty()) sim.ui.message(outcome.message, "");
    return {};
}

std::string wireless(sim::Sim& sim, const std::string& device, const std::string& arguments) {
    std::string error;
    const auto v = values_of(arguments, {"ssid", "encryption", "password"}, error);
    if (!error.empty()) return error;
    const hosts::WirelessRow row{value_or(v, "ssid", "UA"), "Infrastructure", value_or(v, "password", "UA"),
                                 value_or(v, "encryption", "None")};
    hosts::lab_ipv4_store(sim, device)->wireless()->save(row);
    return {};
}

// The access point's Wireless page; the channel is given by its number.
std::string ap_wireless(sim::Sim& sim, const std::string& device, const std::string& arguments) {
    std::string error;
    const auto v = values_of(arguments, {"ssid", "channel", "broadcast", "security", "password"}, error);
    if (!error.empty()) return error;
    hosts::WirelessPageRow row;
    row.wireless_netmode = "G-only";
    row.wireless_netname = value_or(v, "ssid", "wireless");
    const int channel = std::stoi(value_or(v, "channel", "6"));
    std::ostringstream text;
    // Fixed notation makes the precision count decimals. Channel 6 gives 2.407 + 0.030, written
    // "6- 2.437GHz"; without it, three significant digits would leave 2.44.
    text.setf(std::ios::fixed);
    text.precision(3);
    text << channel << "- " << 2.407 + 0.005 * channel << "GHz";
    row.wireless_channel = text.str();
    row.wireless_broadcast = value_or(v, "broadcast", "Enable");
    row.wireless_secmode = value_or(v, "security", "Disable");
    // A password given with another security mode is accepted but not put in the row.
    if (row.wireless_secmode == "WEP") row.wireless_secpass = value_or(v, "password", "UA");
    row.wireless_macfilter = "Disable";
    hosts::lab_access_point_store(sim, device)->save_wireless_page(row);
    return {};
}

// The access point's Setup page; the DHCP server is on when a starting
// number is given.
std::string ap_setup(sim::Sim& sim, const std::string& device, const std::string& arguments) {
    std::string error;
    const auto v = values_of(arguments, {"type", "address", "mask", "internet", "internet-mask", "internet-gateway",
                                         "start", "users", "lease", "dns1", "dns2"},
                             error);
    if (!error.empty()) return error;
    const bool static_ip = value_or(v, "type", "dhcp") == "static";
    hosts::SetupRow row;
    if (static_ip) {
        row.internet_ipadd = value_or(v, "internet", "UA");
        row.subnetmask = value_or(v, "internet-mask", "UA");
        row.def_gateway = value_or(v, "internet-gateway", "UA");
    }
    row.localip_add = value_or(v, "address", "UA");
    row.local_subnetmask = value_or(v, "mask", "UA");
    if (v.count("start")) {
        row.dhcp_startadd = "192.168.1." + v.at("start");
        row.max_dhcpusers = std::stoll(value_or(v, "users", "50"));
        row.client_leasetime = std::stoll(value_or(v, "lease", "0"));
        row.staticdns1 = value_or(v, "dns1", "UA");
        row.staticdns2 = value_or(v, "dns2", "UA");
    }
    hosts::lab_access_point_store(sim, device)
        ->save_setup_page(static_ip ? hosts::ConnectionType::static_ip : hosts::ConnectionType::autoconf_dhcp, row);
    // This appears after each save that does not throw, so a transcript line with {ap-setup:...}
    // must also name this message.
    sim.ui.message("Configuration has been saved", "");
    return {};
}

std::string server(sim::Sim& sim, const std::string& device, const std::string& arguments) {
    std::string error;
    const auto v = values_of(arguments, {"address", "mask", "gateway", "start", "end", "scope-mask", "scope-gateway",
                                         "dns1", "dns2", "user", "password"},
                             error);
    if (!error.empty()) return error;
    // The row is built from this action alone: a key left out goes to the store as UA, not as the
    // value an earlier {server:...} gave.
    hosts::ServerRow row;
    row.servipadd = value_or(v, "address", "UA");
    row.servsubnetmask = value_or(v, "mask", "UA");
    row.serverdefgateway = value_or(v, "gateway", "UA");
    row.dhcpstartadd = value_or(v, "start", "UA");
    row.dhcpendadd = value_or(v, "end", "UA");
    row.dhcpsubnetmask = value_or(v, "scope-mask", "UA");
    row.dhcpdefgateway = value_or(v, "scope-gateway", "UA");
    row.dhcpdns1add = value_or(v, "dns1", "UA");
    row.dhcpdns2add = value_or(v, "dns2", "UA");
    row.servuname = value_or(v, "user", "UA");
    row.servpass = value_or(v, "password", "UA");
    hosts::lab_server_store(sim, device)->save(row);
    return {};
}

}  // namespace

// Plain characters gather in text and are flushed as one Text token before each brace token, which
// keeps the order of typing. error is written only on failure, so the caller passes it in empty;
// of several unreadable names the last is reported.
std::vector<Token> parse_input(const std::string& s, std::string& error) {
    std::vector<Token> out;
    std::string text;
    auto flush = [&] {
        if (!text.empty()) out.push_back({Token::Text, text});
        text.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The search for the closing brace starts two characters on, so a name has at least one
        // character and {}} means the key }. A { that finds no closing brace is plain text.
        const std::size_t close = s[i] == '{' ? s.find('}', i + 2) : std::string::npos;
        if (close == std::string::npos) {
            text += s[i];
            continue;
        }
        flush();
        const std::string name = s.substr(i + 1, close - i - 1);
        i = close;
        Token t{Token::Key, ""};
        const std::size_t colon = name.find(':');
        if (name == "Enter") t.key = Console::kEnter;
        else if (name == "Tab") t.key = '\t';
        else if (name == "Space") t.key = ' ';
        else if (name == "Backspace") t.key = Console::kBackspace;
        else if (name == "Ctrl+Z") t.key = Console::kCtrlZ;
        else if (name == "Ctrl+^") t.key = Console::kCtrlCaret;
        else if (name.size() == 1) t.key = name[0];
        else if (name == "Up" || name == "Down" || name == "Left" || name == "Right" || name == "Delete") {
            t.kind = Token::Arrowkey;
            t.arrow = name == "Up" ? Arrow::Up : name == "Down" ? Arrow::Down : name == "Left" ? Arrow::Left
                      : name == "Right" ? Arrow::Right : Arrow::Delete;
        } else if (name.rfind("pwd:", 0) == 0) {
            t.kind = Token::Password;
            t.text = name.substr(4);
        } else if (name.rfind("message:", 0) == 0) {
            t.kind = Token::Message;
            t.text = name.substr(8);
        } else if (name == "answer:Yes" || name == "answer:No" || name == "answer:Cancel") {
            t.kind = Token::Answer;
            t.answer = name == "answer:Yes" ? sim::Answer::Yes : name == "answer:No" ? sim::Answer::No
                                                                                       : sim::Answer::Cancel;
        } else if (colon != std::string::npos && is_action(name.substr(0, colon))) {
            t.kind = Token::Action;
            t.action = name.substr(0, colon);
            t.text = name.substr(colon + 1);
        } else {
            error = "unknown key {" + name + "}";
        }
        out.push_back(t);
    }
    flush();
    return out;
}

// The last token that does something decides. An empty line has none and gives false, so Enter is
// still pressed; "sh{Tab}" gives true, and "{pwd:amber}" gives false because a password needs
// Enter just as text does.
bool ends_without_enter(const std::vector<Token>& tokens) {
    // Answers and messages name what a key or action will show; they type
    // nothing themselves.
    for (auto t = tokens.rbegin(); t != tokens.rend(); ++t)
        if (t->kind != Token::Answer && t->kind != Token::Message)
            return t->kind == Token::Key || t->kind == Token::Arrowkey || t->kind == Token::Action;
    return false;
}

bool type_keys(Console& console, const Token& t) {
    switch (t.kind) {
        case Token::Text: console.paste(t.text); return true;
        case Token::Key: console.key(t.key); return true;
        case Token::Arrowkey: console.arrow(t.arrow); return true;
        case Token::Password:
            for (char c : t.text) console.key(c);
            return true;
        default: return false;
    }
}

std::string run_action(sim::Sim& sim, const Token& t) {
    if (t.action == "click") {
        sim::switch_console_device(sim, sim::hostname_of_device(sim, t.text), t.text);
        return {};
    }
    // Read when the action runs, not when the line is parsed, so a {click:...} earlier on the line
    // decides which device a dialog action works on.
    const std::string device = sim.interp.cur_device_name;
    // A value that std::stoi or std::stoll cannot read throws. Turning that into text lets one bad
    // dialog fail its own transcript instead of ending the whole run.
    try {
        if (t.action == "ipv4") return ipv4(sim, device, t.text);
        if (t.action == "wireless") return wireless(sim, device, t.text);
        if (t.action == "ap-wireless") return ap_wireless(sim, device, t.text);
        if (t.action == "ap-setup") return ap_setup(sim, device, t.text);
        if (t.action == "server") return server(sim, device, t.text);
    } catch (const std::exception& e) {
        return "{" + t.action + "} failed: " + e.what();
    }
    return "no such action: " + t.action;
}

}  // namespace tw::transcript
