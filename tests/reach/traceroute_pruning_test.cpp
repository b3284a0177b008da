// The traceroute skips branch searches that cannot change its answer. Here the
// same traces run with and without the skipping, on chains, grids and full
// meshes under RIP, OSPF and EIGRP, with even and uneven metrics, and must
// choose the same path and print the same text.
#include <gtest/gtest.h>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/app/reach_state.h"
#include "sim/reach/topology.h"
#include "sim/reach/traceroute_engine.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

// The order matters: name_of uses the value as an index into its list of names, so a new shape
// needs its name at the same place there.
enum class Shape { chain, grid3, grid4, mesh5 };

struct Case {
    Shape shape;
    std::string proto;
    bool uneven;  // metrics that make longer ways cheaper in places
};

// GoogleTest needs a unique name of letters, digits and underscores for each parameter, so shape,
// protocol letter and metric kind all go in: the uneven 4 by 4 grid under OSPF becomes
// Grid4_o_uneven.
std::string name_of(const testing::TestParamInfo<Case>& info) {
    const char* shapes[] = {"Chain", "Grid3", "Grid4", "Mesh5"};
    return std::string(shapes[static_cast<int>(info.param.shape)]) + "_" + info.param.proto +
           (info.param.uneven ? "_uneven" : "_even");
}

class TraceroutePruningTest : public ::testing::TestWithParam<Case> {
protected:
    TraceroutePruningTest() : lab(folder.db()), sim(folder.db(), folder.path(), ui) { sim::set_tablenames(sim.tables); }

    // Builds the shape and returns the addresses to trace: the far LAN, an
    // address in the middle, and one that nothing owns.
    std::vector<std::string> build(const Case& c) {
        // Routers are numbered 0 to n - 1. R0 is where trace starts and R(n - 1) gets the LAN, so
        // each shape must leave the two connected.
        int n = 0;
        std::vector<std::pair<int, int>> edges;
        switch (c.shape) {
        case Shape::chain:
            n = 6;
            for (int i = 0; i + 1 < n; ++i) edges.push_back({i, i + 1});
            break;
        case Shape::grid3:
        case Shape::grid4: {
            const int side = c.shape == Shape::grid3 ? 3 : 4;
            n = side * side;
            for (int r = 0; r < side; ++r)
                for (int col = 0; col < side; ++col) {
                    // Router (r, col) has number r * side + col and links only to the right and
                    // downwards, so each link is listed once. In the 3 by 3 grid the centre, 4,
                    // adds links to 5 and 7, which makes 12 links in all.
                    if (col + 1 < side) edges.push_back({r * side + col, r * side + col + 1});
                    if (r + 1 < side) edges.push_back({r * side + col, (r + 1) * side + col});
                }
            break;
        }
        case Shape::mesh5:
            n = 5;
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j) edges.push_back({i, j});
            break;
        }
        for (int i = 0; i < n; ++i) lab.device("R" + std::to_string(i));
        // The next free serial number of each router, so its interfaces are numbered in the order
        // of its links: in the chain, R1 has Serial0 towards R0 and Serial1 towards R2.
        std::vector<int> ports(n, 0);
        std::string middle;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const auto [a, b] = edges[k];
            const int link = static_cast<int>(k);
            const std::string ia = link_ip(link, 1), ib = link_ip(link, 2);
            // The two ends get different metrics, from 1 to 5 and from 1 to 4, fixed by the link
            // number so that every run builds the same lab: link 1 gets 3 and 4, link 2 gets 5 and
            // 3.
            const std::int64_t ma = c.uneven ? 1 + (link * 7) % 5 : 1, mb = c.uneven ? 1 + (link * 3) % 4 : 1;
            lab.interface("R" + std::to_string(a), "Serial" + std::to_string(ports[a]++), ia, "255.255.255.0", true, ma);
            lab.interface("R" + std::to_string(b), "Serial" + std::to_string(ports[b]++), ib, "255.255.255.0", true, mb);
            lab.link(ia, ib);
            lab.protocol(ia, c.proto);
            lab.protocol(ib, c.proto);
            if (k == edges.size() / 2) middle = ib;
        }
        const std::string lan = "192.168.200.1";
        lab.interface("R" + std::to_string(n - 1), "Ethernet0", lan);
        lab.protocol(lan, c.proto);
        return {lan, middle, "172.31.1.1"};
    }

    struct Outcome {
        bool found;
        std::string output;
        std::vector<std::string> chosen;
        std::size_t paths;
    };

    // Both runs share one Sim, so the start device, route kind and output are set afresh before
    // each trace; otherwise the second run would add to the first one's text.
    Outcome trace(const std::string& target, const sim::TraceOptions& options) {
        auto& in = sim.interp;
        in.cur_device_name = in.cur_hostname = "R0";
        in.cur_device_type = 1;
        sim.reach.path_cur_device = sim.reach.path_src_device = "R0";
        sim.reach.path_route_kind.clear();
        in.cmd_output.clear();
        const sim::Topology topo(sim);
        Outcome o;
        o.found = sim::traceroute_engine(sim, topo, target, target, options);
        o.output = in.cmd_output;
        // Called after the output is copied, so the compared text is the engine's alone. The
        // chosen hops run from first to path_best_end inclusive, hence the + 1; without a best
        // path the list stays empty.
        const std::int64_t first = sim::cheapest_path(sim, topo);
        if (sim.reach.path_best_end > 0)
            o.chosen.assign(sim.reach.path_hops.begin() + first, sim.reach.path_hops.begin() + sim.reach.path_best_end + 1);
        o.paths = sim.reach.path_starts.size() - 1;
        return o;
    }

    ProgramFolder folder;
    LabBuilder lab;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

TEST_P(TraceroutePruningTest, SkippingSearchesKeepsTheChosenPathAndText) {
    const auto targets = build(GetParam());
    std::size_t fewer = 0;
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        const Outcome full = trace(target, sim::TraceOptions{false, false});
        const Outcome pruned = trace(target, sim::TraceOptions{});
        EXPECT_EQ(pruned.found, full.found);
        EXPECT_EQ(pruned.chosen, full.chosen);
        EXPECT_EQ(pruned.output, full.output);
        EXPECT_LE(pruned.paths, full.paths);
        // Counted over all targets, since a single trace may leave nothing to skip. The chain is
        // exempt below because it has only one way between any two routers.
        if (pruned.paths < full.paths) ++fewer;
    }
    // The far LAN is reached everywhere; the unowned address nowhere.
    EXPECT_FALSE(trace(targets[0], {}).output.empty());
    EXPECT_FALSE(trace(targets[2], {}).found);
    if (GetParam().shape != Shape::chain) {
        EXPECT_GT(fewer, 0u) << "the skipping never took effect";
    }
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (Shape s : {Shape::chain, Shape::grid3, Shape::grid4, Shape::mesh5})
        for (const char* p : {"r", "o", "e"})
            for (bool uneven : {false, true}) out.push_back({s, p, uneven});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TraceroutePruningTest, ::testing::ValuesIn(cases()), name_of);

}  // namespace
}  // namespace tw::test
