// A router's standard access list asked about one address, as the packet
// filter and NAT both ask it: the entries are walked in the order they were
// added and the first whose address and wildcard match decides.
#pragma once

#include <cstdint>
#include <string>

namespace tw::sim {

struct Sim;

enum class ListAnswer {
    permit,
    deny,        // a deny entry matched, or none did (the deny at the end of every list)
    no_entries,  // the router has no entry under that number
};

ListAnswer standard_list_answer(Sim& sim, std::int64_t router, std::int64_t list, const std::string& address);

}  // namespace tw::sim
