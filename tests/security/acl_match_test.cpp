// The address arithmetic of access lists and NAT pools, against the plain
// definitions: a wildcard compares the bits where it is 0; a range holds a
// network when one of its addresses, masked, is that network.
#include <gtest/gtest.h>

#include <random>

#include "sim/security/acl_match.h"

namespace tw::test {
namespace {

using sim::dotted_value;
using sim::range_holds_network;
using sim::wildcard_match;

TEST(AclMatch, WildcardComparesTheBitsWhereItIsZero) {
    struct Case {
        const char *address, *entry, *wildcard;
        bool match;
    } cases[] = {
        {"10.1.1.1", "10.1.1.1", "0.0.0.0", true},
        {"10.1.1.2", "10.1.1.1", "0.0.0.0", false},
        {"10.1.1.77", "10.1.1.0", "0.0.0.255", true},
        {"10.1.2.77", "10.1.1.0", "0.0.0.255", false},
        {"10.1.9.1", "10.1.0.1", "0.0.255.0", true},   // a wildcard need not be contiguous
        {"10.1.9.2", "10.1.0.1", "0.0.255.0", false},
        {"192.168.7.7", "0.0.0.0", "255.255.255.255", true},
        {"10.1.1.1", "10.1.1.1", "0.0.0", false},      // not dotted: never a match
        {"UA", "10.1.1.1", "0.0.0.0", false},
        {"10.1.1.256", "10.1.1.0", "0.0.0.255", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcard_match(c.address, c.entry, c.wildcard), c.match)
            << c.address << " " << c.entry << " " << c.wildcard;
}

bool brute_force(std::uint32_t first, std::uint32_t last, std::uint32_t mask, std::uint32_t network) {
    for (std::uint64_t a = first; a <= last; ++a)
        if ((static_cast<std::uint32_t>(a) & mask) == network) return true;
    return false;
}

TEST(AclMatch, RangeHoldsNetworkAgreesWithWalkingTheRange) {
    std::mt19937 random(7);
    // Masks of every shape, the networks they make of addresses near the
    // range, and ranges near the top and bottom of the address space.
    const std::uint32_t masks[] = {0xFFFFFF00, 0xFFFFFFF0, 0xFFFF0000, 0xFFFFFFFF, 0, 0xFF00FF00, 0x0000FFFF,
                                   0xF0F0F0F0};
    for (int round = 0; round < 3000; ++round) {
        std::uint32_t first = random();
        if (round % 10 == 0) first = 0;
        if (round % 10 == 1) first = 0xFFFFFFFF - (random() % 600);
        const std::uint32_t span = random() % 600;
        const std::uint32_t last = first > 0xFFFFFFFF - span ? 0xFFFFFFFF : first + span;
        const std::uint32_t mask = masks[random() % std::size(masks)];
        const std::uint32_t near = first + (random() % 1200) - 300;
        const std::uint32_t network = (round % 7 == 0) ? (random() & mask) : (near & mask);
        ASSERT_EQ(range_holds_network(first, last, mask, network), brute_force(first, last, mask, network))
            << first << "-" << last << " mask " << mask << " network " << network;
    }
}

TEST(AclMatch, RangeHoldsNetworkEdges) {
    const auto v = [](const char* t) { return *dotted_value(t); };
    // A /16 pool and interfaces on and off its networks.
    EXPECT_TRUE(range_holds_network(v("172.16.0.1"), v("172.16.255.254"), v("255.255.255.0"), v("172.16.200.0")));
    EXPECT_FALSE(range_holds_network(v("172.16.0.1"), v("172.16.255.254"), v("255.255.255.0"), v("172.17.0.0")));
    // An empty range, and a network with bits outside its mask, hold nothing.
    EXPECT_FALSE(range_holds_network(v("10.1.1.9"), v("10.1.1.1"), v("255.255.255.0"), v("10.1.1.0")));
    EXPECT_FALSE(range_holds_network(v("10.1.1.1"), v("10.1.1.9"), v("255.255.255.0"), v("10.1.1.5")));
    EXPECT_TRUE(range_holds_network(0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
}

}  // namespace
}  // namespace tw::test
