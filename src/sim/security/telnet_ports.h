// The ports of a telnet: the service's own, and the client's, the first
// port above the well-known ones. The other commands send no ports.
#pragma once

#include <cstdint>

namespace tw::sim {

inline constexpr std::int64_t kTelnetPort = 23;
inline constexpr std::int64_t kTelnetClientPort = 1024;

}  // namespace tw::sim
