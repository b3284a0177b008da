// IPv6 address and prefix syntax as the command line accepts it: narrower
// than the standard (few compressed shapes, first character 2-9 or a-e,
// prefix lengths 64 to 127), and the one written-out form that the IPv6
// tables store: eight groups of four hexadecimal digits.
#pragma once

#include <string>

namespace tw::sim {

struct InterpreterState;

// The prefix written out in full, or "" when refused. Keeps the length in
// ipv6_prefix_len and the result in ipv6_entered_prefix.
std::string check_ipv6_prefix(InterpreterState& in, const std::string& prefix, const std::string& length);
// The 64-bit prefix of "<prefix>/64 eui-64", or "" when refused.
std::string check_ipv6_prefix_eui(InterpreterState& in, const std::string& prefix, const std::string& rest);
// A destination address without a length ("::1" and the written-out forms).
bool check_ipv6_address(const std::string& address);
// A destination address with a length: true where check_ipv6_prefix accepts.
bool check_ipv6_address_len(InterpreterState& in, const std::string& address, const std::string& length);

bool is_ipv6_hex_groups(const std::string& text);
std::string pad_ipv6_groups(const std::string& text);
std::string expand_ipv6_address(const std::string& text);
std::string ipv6_to_bits(const std::string& address);

}  // namespace tw::sim
