// The labs of the reach matrix (tests/fixtures/reach/matrix): for each small
// lab, which addresses every device reaches, written from what a real
// network does.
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
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/lab_console.h"

namespace tw::test {

struct MatrixLab {
    struct Row {
        std::string device;
        std::vector<bool> reaches;
    };
    std::string lab, pending;
    Lines setup;
    std::vector<std::string> columns, telnet;
    std::vector<Row> rows;
};

// Reads a matrix file; what it gets wrong is added to error.
MatrixLab read_matrix_lab(const std::filesystem::path& file, std::string& error);

// Every matrix file, in name order.
std::vector<std::filesystem::path> matrix_lab_files();

}  // namespace tw::test
