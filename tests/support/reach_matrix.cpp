/*
 * Finds the reach matrix files and parses each into a MatrixLab. The first word of a line selects
 * the field it fills, and an unknown first word is taken as a device name that starts a row. A row
 * is measured against the columns read so far, so the "to" line must come before the rows.
 */
#include "support/reach_matrix.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tw::test {

namespace {

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

MatrixLab read_matrix_lab(const std::filesystem::path& file, std::string& error) {
    MatrixLab m;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto words = words_of(line);
        if (words.empty() || words[0][0] == '#') continue;
        // The text is cut from the raw line rather than joined from words, which keeps its inner
        // spacing: "do ping  x" gives "ping  x".
        const std::string rest = line.substr(line.find(words[0]) + words[0].size());
        const std::string text = rest.empty() ? rest : rest.substr(rest.find_first_not_of(' '));
        if (words[0] == "lab") m.lab = words.at(1);
        else if (words[0] == "do") m.setup.push_back(text);
        else if (words[0] == "pending") m.pending = text;
        else if (words[0] == "to") m.columns.assign(words.begin() + 1, words.end());
        else if (words[0] == "telnet") m.telnet.assign(words.begin() + 1, words.end());
        else {
            MatrixLab::Row r{words[0], {}};
            for (std::size_t k = 1; k < words.size(); ++k) r.reaches.push_back(words[k] == "y");
            // A row of two cells under three columns adds "2 cells for 3 columns" with file name
            // and line number to error; the row is still stored and reading goes on.
            if (r.reaches.size() != m.columns.size())
                error += file.filename().string() + ":" + std::to_string(number) + ": " +
                         std::to_string(r.reaches.size()) + " cells for " + std::to_string(m.columns.size()) +
                         " columns\n";
            m.rows.push_back(r);
        }
    }
    return m;
}

std::vector<std::filesystem::path> matrix_lab_files() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TW_FIXTURES_DIR) + "/reach/matrix"))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    // Directory iteration has no defined order, so the sort is what makes the order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tw::test
