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

inline std::unique_ptr<Lab> make_lab(Shape shape, const std::string& proto) {
    auto lab = std::make_unique<Lab>("lab_" + std::to_string(shape) + proto);
    LabBuilder b(lab->db);
    tw::db::Transaction tx(lab->db);
    int n = 0, links = 0;
    std::vector<std::pair<int, int>> edges;
    if (shape == chain5 || shape == chain50) {
        n = shape == chain5 ? 5 : 50;
        for (int i = 0; i + 1 < n; ++i) edges.push_back({i, i + 1});
    } else if (shape == grid7) {
        n = 49;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                if (c + 1 < 7) edges.push_back({r * 7 + c, r * 7 + c + 1});
                if (r + 1 < 7) edges.push_back({r * 7 + c, (r + 1) * 7 + c});
            }
    } else {
        n = 6;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) edges.push_back({i, j});
    }
    for (int i = 0; i < n; ++i) b.device("R" + std::to_string(i));
    std::vector<int> ports(n, 0);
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

}  // namespace tw::bench
