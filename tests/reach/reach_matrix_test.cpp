// The reach matrix: for each small lab in tests/fixtures/reach/matrix, which
// addresses every device reaches, written from what a real network does.
// Each device pings every address of its row, traces it, and telnets the
// addresses the file names for telnet; a reply that disagrees with the
// file is listed. One road (wired host, wireless host, switch, router)
// cannot change without the others' rows showing it.
//
// (The file format is described in support/reach_matrix.h.)
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/core/device_lookup.h"
#include "sim/core/reply_texts.h"
#include "support/lab_console.h"
#include "support/reach_matrix.h"

namespace tw::test {
namespace {

bool succeeded(const std::string& command, const std::string& out) {
    if (command == "ping")
        return out.find("Success rate is 100 percent") != std::string::npos || out.find("bytes from") != std::string::npos;
    return out.find("Tracing route to") != std::string::npos && out.find("unreachable") == std::string::npos;
}

class ReachMatrix : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ReachMatrix, EveryDeviceReachesExactlyItsRow) {
    std::string error;
    const MatrixLab m = read_matrix_lab(GetParam(), error);
    ASSERT_EQ(error, "");
    if (!m.pending.empty()) GTEST_SKIP() << m.pending;
    LabConsole lab;
    ASSERT_TRUE(lab.load(m.lab)) << lab.ui.last_message;
    ASSERT_EQ(lab.type(m.setup), "");
    std::string wrong;
    for (const MatrixLab::Row& row : m.rows) {
        const bool host = sim::core::device_type_of(lab.sim, row.device).value_or(0) == 3;
        for (std::size_t k = 0; k < m.columns.size(); ++k) {
            const std::string& to = m.columns[k];
            const bool v6 = to.find(':') != std::string::npos;
            const std::vector<std::string> commands =
                v6 ? std::vector<std::string>{"ping ipv6", "traceroute ipv6"}
                   : std::vector<std::string>{"ping", host ? "tracert" : "traceroute"};
            for (const std::string& command : commands) {
                // IPv6 commands take the privileged prompt.
                const std::string out = lab.run(row.device, command + " " + to, v6 ? Lines{"enable"} : Lines{});
                if (succeeded(command.substr(0, 4), out) != row.reaches[k])
                    wrong += row.device + " " + command + " " + to + (row.reaches[k] ? " fails" : " reaches") +
                             ":\n" + out;
            }
            if (std::find(m.telnet.begin(), m.telnet.end(), to) == m.telnet.end()) continue;
            const std::string out = lab.run(row.device, "telnet " + to);
            // A device without a vty password refuses the session, and that
            // refusal comes from the far device: the telnet reached it.
            const bool reached = out.find(sim::kTelnetFailure) == std::string::npos;
            if (reached != row.reaches[k])
                wrong += row.device + " telnet " + to + (row.reaches[k] ? " fails\n" : " reaches\n");
        }
    }
    EXPECT_EQ(wrong, "");
}

INSTANTIATE_TEST_SUITE_P(Labs, ReachMatrix, ::testing::ValuesIn(matrix_lab_files()), [](const auto& info) {
    return info.param.stem().string();
});

}  // namespace
}  // namespace tw::test
