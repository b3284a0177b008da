// The fixed console texts of ping, traceroute and telnet.
#pragma once

#include <string>

namespace tw::sim {

// The five-echo success text, beginning with a line break.
std::string ping_success_text(const std::string& shown);
// "Trying <target>" and the unreachable line; with_break puts a line break first.
std::string unreachable_text(const std::string& target, bool with_break);

enum class TraceBlock { hop_form, final_form };
// One traceroute block for an address; the hop form ends in a blank.
std::string trace_block(const std::string& address, TraceBlock form);

inline constexpr const char* kTelnetFailure = "% Unrecognized host or address, or protocol not running.";
// The first line of a telnet that reached a device whose vty lines have no password.
inline constexpr const char* kVtyPasswordMissing = "Password required, but none set";

}  // namespace tw::sim
