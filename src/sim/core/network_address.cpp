#include "sim/core/network_address.h"

#include <cstdint>

namespace tw::sim {

std::optional<std::array<int, 4>> parse_dotted(const std::string& text) {
    std::array<int, 4> octets{};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        // Digits only: a sign would let "-0" pass as an octet. Leading
        // zeros are read as the number they pad.
        if (p == end || *p < '0' || *p > '9') return std::nullopt;
        int v = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p)
            if ((v = v * 10 + (*p - '0')) > 255) return std::nullopt;
        octets[i] = v;
        if (i < 3) {
            if (p == end || *p != '.') return std::nullopt;
            ++p;
        }
    }
    if (p != end) return std::nullopt;
    return octets;
}

std::string network_address(const std::string& ip, const std::string& mask) {
    const auto a = parse_dotted(ip);
    const auto m = parse_dotted(mask);
    if (!a || !m) return {};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (i) out += '.';
        out += std::to_string((*a)[i] & (*m)[i]);
    }
    return out;
}

// The octets are compared without writing the network addresses out: the
// path search asks this of every interface it passes.
bool same_network(const std::string& a, const std::string& b, const std::string& mask) {
    const auto m = parse_dotted(mask);
    if (!m) return false;
    const auto x = parse_dotted(a), y = parse_dotted(b);
    if (!x || !y) return false;
    for (int i = 0; i < 4; ++i)
        if (((*x)[i] & (*m)[i]) != ((*y)[i] & (*m)[i])) return false;
    return true;
}

namespace {

std::uint32_t as_number(const std::array<int, 4>& octets) {
    std::uint32_t n = 0;
    for (int o : octets) n = (n << 8) | static_cast<std::uint32_t>(o);
    return n;
}

}  // namespace

SubnetEnd subnet_end(const std::string& ip, const std::string& mask) {
    const auto a = parse_dotted(ip), m = parse_dotted(mask);
    if (!a || !m) return SubnetEnd::None;
    const std::uint32_t host = ~as_number(*m);
    if ((host & (host + 1)) != 0 || host < 3) return SubnetEnd::None;
    const std::uint32_t bits = as_number(*a) & host;
    if (bits == 0) return SubnetEnd::Network;
    if (bits == host) return SubnetEnd::Broadcast;
    return SubnetEnd::None;
}

}  // namespace tw::sim
