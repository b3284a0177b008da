// The reach matrix: for each small lab in tests/fixtures/reach/matrix, which
// addresses every device reaches, written from what a real network does.
// Each device pings every address of its row, traces it, and telnets the
// addresses the file names for telnet; a reply that disagrees with the
// file is listed. One road (wired host, wireless host, switch, router)
// cannot change without the others' rows showing it.
//
// File format, one statement a line ('#' starts a comment):
//   lab <file under tests/fixtures>   the lab to load
//   do <line>                         typed after loading, in the
//                                     transcripts' notation
//   to <address>...                   the matrix's columns
//   telnet <address>...               columns that also take a telnet
//   <device> <y|n>...                 one row: whether the device reaches
//                                     each column
//   pending <reason>                  the rows are known to fail for the
//                                     reason; the lab is skipped
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/core/device_lookup.h"
#include "sim/core/reply_texts.h"
#include "support/lab_console.h"

namespace tw::test {
namespace {

struct Row {
    std::string device;
    std::vector<bool> reaches;
};

struct Matrix {
    std::string lab, pending;
    Lines setup;
    std::vector<std::string> columns, telnet;
    std::vector<Row> rows;
};

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

Matrix read_matrix(const std::filesystem::path& file, std::string& error) {
    Matrix m;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto words = words_of(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string rest = line.substr(line.find(words[0]) + words[0].size());
        const std::string text = rest.empty() ? rest : rest.substr(rest.find_first_not_of(' '));
        if (words[0] == "lab") m.lab = words.at(1);
        else if (words[0] == "do") m.setup.push_back(text);
        else if (words[0] == "pending") m.pending = text;
        else if (words[0] == "to") m.columns.assign(words.begin() + 1, words.end());
        else if (words[0] == "telnet") m.telnet.assign(words.begin() + 1, words.end());
        else {
            Row r{words[0], {}};
            for (std::size_t k = 1; k < words.size(); ++k) r.reaches.push_back(words[k] == "y");
            if (r.reaches.size() != m.columns.size())
                error += file.filename().string() + ":" + std::to_string(number) + ": " +
                         std::to_string(r.reaches.size()) + " cells for " + std::to_string(m.columns.size()) +
                         " columns\n";
            m.rows.push_back(r);
        }
    }
    return m;
}

bool succeeded(const std::string& command, const std::string& out) {
    if (command == "ping")
        return out.find("Success rate is 100 percent") != std::string::npos || out.find("bytes from") != std::string::npos;
    return out.find("Tracing route to") != std::string::npos && out.find("unreachable") == std::string::npos;
}

std::vector<std::filesystem::path> matrix_files() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TW_FIXTURES_DIR) + "/reach/matrix"))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class ReachMatrix : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ReachMatrix, EveryDeviceReachesExactlyItsRow) {
    std::string error;
    const Matrix m = read_matrix(GetParam(), error);
    ASSERT_EQ(error, "");
    if (!m.pending.empty()) GTEST_SKIP() << m.pending;
    LabConsole lab;
    ASSERT_TRUE(lab.load(m.lab)) << lab.ui.last_message;
    ASSERT_EQ(lab.type(m.setup), "");
    std::string wrong;
    for (const Row& row : m.rows) {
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

INSTANTIATE_TEST_SUITE_P(Labs, ReachMatrix, ::testing::ValuesIn(matrix_files()), [](const auto& info) {
    return info.param.stem().string();
});

}  // namespace
}  // namespace tw::test
