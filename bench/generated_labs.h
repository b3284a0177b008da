// Generated labs for the benchmarks: a chain of routers, a grid and a full
// mesh, with one routing protocol on every link and a LAN behind the last
// router, built straight into the working tables of a fresh lab database.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../tests/reach/lab_builder.h"
#include "bench_lab.h"

namespace tw::bench {

using tw::test::LabBuilder;
using tw::test::link_ip;

enum Shape { chain5, chain50, grid7, mesh6 };
inline const char* kProto[] = {"r", "o", "e"};

struct Lab : tw::bench::BenchLab {
    using BenchLab::BenchLab;
    std::string farthest;
};

using Edges = std::vector<std::pair<int, int>>;

inline Edges chain_edges(int n) {
    Edges edges;
    for (int i = 0; i + 1 < n; ++i) edges.push_back({i, i + 1});
    return edges;
}

inline Edges grid_edges(int side) {
    Edges edges;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            if (c + 1 < side) edges.push_back({r * side + c, r * side + c + 1});
            if (r + 1 < side) edges.push_back({r * side + c, (r + 1) * side + c});
        }
    return edges;
}

inline Edges mesh_edges(int n) {
    Edges edges;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) edges.push_back({i, j});
    return edges;
}

// n routers R0..R(n-1) joined by the edges; the console at R0's privileged
// prompt and the LAN behind the last router the farthest address.
inline std::unique_ptr<Lab> make_lab(const std::string& name, int n, const Edges& edges, const std::string& proto) {
    auto lab = std::make_unique<Lab>(name + proto);
    LabBuilder b(lab->db);
    tw::db::Transaction tx(lab->db);
    for (int i = 0; i < n; ++i) b.device("R" + std::to_string(i));
    std::vector<int> ports(n, 0);
    int links = 0;
    for (auto [a, c] : edges) {
        const std::string ia = link_ip(links, 1), ic = link_ip(links, 2);
        b.interface("R" + std::to_string(a), "Serial" + std::to_string(ports[a]++), ia);
        b.interface("R" + std::to_string(c), "Serial" + std::to_string(ports[c]++), ic);
        b.link(ia, ic);
        b.protocol(ia, proto);
        b.protocol(ic, proto);
        ++links;
    }
    const std::string lan = "192.168.200.1";
    b.interface("R" + std::to_string(n - 1), "Ethernet0", lan);
    b.protocol(lan, proto);
    tx.commit();
    lab->farthest = lan;
    auto& in = lab->sim.interp;
    in.cur_device_name = in.cur_hostname = "R0";
    in.cur_device_type = 1;
    in.cur_prompt = "#";
    return lab;
}

inline std::unique_ptr<Lab> make_lab(Shape shape, const std::string& proto) {
    const std::string name = "lab-" + std::to_string(shape) + "-";
    switch (shape) {
        case chain5: return make_lab(name, 5, chain_edges(5), proto);
        case chain50: return make_lab(name, 50, chain_edges(50), proto);
        case grid7: return make_lab(name, 49, grid_edges(7), proto);
        case mesh6: break;
    }
    return make_lab(name, 6, mesh_edges(6), proto);
}

}  // namespace tw::bench
