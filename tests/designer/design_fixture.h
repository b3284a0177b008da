// A design over a temporary copy of the program folder, with a person whose
// answers the test scripts, and helpers that place and cable devices the
// way the canvas does.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/core/design.h"
#include "designer/scripted_port.h"
#include "support/program_folder.h"

namespace tw::test {

class DesignTest : public ::testing::Test {
protected:
    DesignTest() : design(folder.db(), port) { design.load(); }

    db::Db& db() { return folder.db(); }

    long long count(const std::string& sql, const std::vector<db::Value>& values = {}) {
        auto v = db().scalar(sql, values);
        return v ? std::get<std::int64_t>(*v) : 0;
    }
    std::string text(const std::string& sql, const std::vector<db::Value>& values = {}) {
        auto v = db().scalar(sql, values);
        return v ? db::to_text(*v) : std::string();
    }

    // Drops a palette model at (x, y) and names the device.
    void place(const std::string& model, double x, double y, const std::string& hostname) {
        port.hostnames.push_back(hostname);
        design.drop(x, y, model);
    }

    const designer::CanvasDevice& device(const std::string& hostname) {
        for (const auto& d : design.canvas_devices)
            if (d.hostname == hostname) return d;
        throw std::runtime_error("no device " + hostname);
    }

    // A cable of this kind from interface a of device A to interface b of
    // device B, dropped and clicked in the middle of their icons.
    void cable(const std::string& kind, const std::string& a, const std::string& if_a, const std::string& b,
               const std::string& if_b, bool dce_b = false) {
        port.interfaces.push_back(InterfaceChoice{if_a, false});
        port.interfaces.push_back(InterfaceChoice{if_b, dce_b});
        design.drop(device(a).x + 15, device(a).y + 15, kind);
        design.left_press(device(b).x + 15, device(b).y + 15);
    }

    ProgramFolder folder;
    ScriptedPort port;
    designer::Design design;
};

}  // namespace tw::test
