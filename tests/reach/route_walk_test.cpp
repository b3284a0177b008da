// The route walk's choice between ways over a routing protocol: the router
// forwards towards the nearest router on the destination's network, and
// between equally near ways takes the one that leaves by its earlier
// interface, at every router on the way. Each row builds a small lab of
// numbered links (link n joins 10.0.n.1 to 10.0.n.2) in the order given,
// with the destination's LAN on D, and walks it under each protocol.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/reach/route_walk.h"
#include "sim/reach/topology.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

struct Link {
    int n;
    const char *a, *b;
};

// The crossings as "ip>" (left) and "ip<" (entered), then whether the packet
// got there.
std::string written(const sim::RouteWalk& walk) {
    std::string out;
    for (const sim::Crossing& c : walk.crossings) out += c.ip + (c.inbound ? "< " : "> ");
    return out + (walk.delivered ? "delivered" : "dropped");
}

TEST(RouteWalk, TakesTheNearestWayAndBetweenEqualWaysTheEarlierInterface) {
    struct Case {
        const char* what;
        std::vector<const char*> devices;
        std::vector<Link> links;
        const char* from;
        const char* expected;
    } cases[] = {
        {"two equal ways, B's link made first",
         {"A", "B", "C", "D"},
         {{1, "A", "B"}, {2, "A", "C"}, {3, "B", "D"}, {4, "C", "D"}},
         "A",
         "10.0.1.1> 10.0.1.2< 10.0.3.1> 10.0.3.2< delivered"},
        {"two equal ways, C's link made first",
         {"A", "B", "C", "D"},
         {{2, "A", "C"}, {1, "A", "B"}, {3, "B", "D"}, {4, "C", "D"}},
         "A",
         "10.0.2.1> 10.0.2.2< 10.0.4.1> 10.0.4.2< delivered"},
        {"the shorter way over the later interface",
         {"A", "B", "C", "D", "E"},
         {{1, "A", "B"}, {2, "B", "C"}, {3, "C", "D"}, {4, "A", "E"}, {5, "E", "D"}},
         "A",
         "10.0.4.1> 10.0.4.2< 10.0.5.1> 10.0.5.2< delivered"},
        {"the choice made again at the second router",
         {"A", "B", "C", "D", "E"},
         {{1, "A", "B"}, {3, "B", "E"}, {2, "B", "C"}, {4, "C", "D"}, {5, "E", "D"}},
         "A",
         "10.0.1.1> 10.0.1.2< 10.0.3.1> 10.0.3.2< 10.0.5.1> 10.0.5.2< delivered"},
        {"a start named in another case than the tables",
         {"A", "B", "C", "D"},
         {{1, "A", "B"}, {2, "A", "C"}, {3, "B", "D"}, {4, "C", "D"}},
         "a",
         "10.0.1.1> 10.0.1.2< 10.0.3.1> 10.0.3.2< delivered"},
    };
    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim(folder.db(), folder.path(), ui);
    sim::set_tablenames(sim.tables);
    for (const char* letter : {"r", "o", "e"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(letter) + ": " + c.what);
            LabBuilder lab(folder.db());  // empties the tables of the last lab
            for (const char* d : c.devices) lab.device(d);
            for (const Link& l : c.links) {
                const std::string a = link_ip(l.n, 1), b = link_ip(l.n, 2);
                lab.interface(l.a, "Serial" + std::to_string(l.n), a);
                lab.interface(l.b, "Serial" + std::to_string(l.n), b);
                lab.link(a, b);
                lab.protocol(a, letter);
                lab.protocol(b, letter);
            }
            lab.interface("D", "Ethernet0", "192.168.9.1");
            lab.protocol("192.168.9.1", letter);
            const sim::Topology topo(sim);
            EXPECT_EQ(written(sim::walk_routes(topo, c.from, "192.168.9.1")), c.expected);
        }
    }
}

}  // namespace
}  // namespace tw::test
