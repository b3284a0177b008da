// The manual index files and the lab path list, read as the manual windows
// and the lab dialog read them.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "sim/windows/manual_index.h"

namespace tw::ui {
namespace {

namespace fs = std::filesystem;

class IndexFile {
public:
    explicit IndexFile(const std::string& lines) {
        // CTest runs each test in a process of its own, in parallel: the
        // process id keeps their files apart.
        path_ = fs::temp_directory_path() /
                ("tw-index-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_) + ".txt");
        // Binary mode keeps "\r\n" and "\n" as the test wrote them. The unnamed stream closes at
        // the end of this statement, so the file is complete before anything reads it.
        std::ofstream(path_, std::ios::binary) << lines;
    }
    // The file lasts only as long as the object, so path() must not be used once the object has
    // gone out of scope.
    ~IndexFile() { fs::remove(path_); }
    const fs::path& path() const { return path_; }

private:
    // Shared by all objects in the process and raised before use: the first file of process 812 is
    // tw-index-812-1.txt, the second ends in -2.
    static inline int counter_ = 0;
    fs::path path_;
};

// Flattens a tree into one line for comparison: section A with lab L1, then section B without
// labs, gives "[A] L1;[B];".
std::string captions(const std::vector<ManualSection>& tree) {
    std::string out;
    for (const auto& s : tree) {
        out += "[" + s.caption + "]";
        for (const auto& l : s.labs) out += " " + l;
        out += ";";
    }
    return out;
}

TEST(ManualIndex, TreeFollowsSectionsAndLabCounts) {
    struct Case {
        const char* what;
        const char* file;
        const char* tree;
    };
    // A section needs more than its marker to appear. NumberOfLabs is an upper limit: with 2 and
    // three labs listed, L3 is dropped, and with 3 and one lab listed, only that one appears. A
    // line "[Section]" is passed over, so the lab after it still belongs to A.
    const Case cases[] = {
        {"empty file", "", ""},
        {"marker only", "[section]\r\n", ""},
        {"two sections",
         "[section]\r\nsectionname = A\r\nNumberOfLabs = 1\r\nlabname = L1\r\nlabpath = f #D1\r\n"
         "[section]\r\nsectionname = B\r\nNumberOfLabs = 0\r\n",
         "[A] L1;[B];"},
        {"count limits the labs shown",
         "[section]\r\nsectionname=A\r\nNumberOfLabs=2\r\nlabname=L1\r\nlabpath=f #1\r\nlabname=L2\r\nlabpath=f #2\r\n"
         "labname=L3\r\nlabpath=f #3\r\n",
         "[A] L1 L2;"},
        {"blanks around = are trimmed, a tab stays",
         "[section]\r\nsectionname =  A  \r\nNumberOfLabs = 1\r\nlabname =\tL1\r\nlabpath = f #1\r\n", "[A] \tL1;"},
        {"capital marker is no section marker",
         "[section]\r\nsectionname=A\r\nNumberOfLabs=3\r\n[Section]\r\nlabname=L1\r\nlabpath=f #1\r\n", "[A] L1;"},
        {"last line is never a lab", "[section]\r\nsectionname=A\r\nNumberOfLabs=1\r\nlabpath=f #1\r\nlabname=L1\r\n",
         "[A];"},
        {"count that is no number shows no labs",
         "[section]\r\nsectionname=A\r\nNumberOfLabs=many\r\nlabname=L1\r\nlabpath=f #1\r\n", "[A];"},
        {"LF line ends", "[section]\nsectionname=A\nNumberOfLabs=1\nlabname=L1\nlabpath=f #1\n", "[A] L1;"},
    };
    for (const Case& c : cases) {
        IndexFile f(c.file);
        EXPECT_EQ(captions(load_manual_index(f.path())), c.tree) << c.what;
    }
    // A file that cannot be opened gives an empty tree, the same result as an empty file.
    EXPECT_TRUE(load_manual_index("/nonexistent/index.txt").empty());
}

TEST(ManualIndex, LabDestinationIsTheSecondFieldWithoutItsFirstCharacter) {
    // For L1 the value "x #Lab3" is split at the blank into "x" and "#Lab3", and dropping the
    // first character of the second field leaves "Lab3".
    IndexFile f(
        "[section]\r\nsectionname=A\r\nNumberOfLabs=1\r\nlabname = L1\r\nlabpath = x #Lab3\r\n"
        "labname=Hash\r\nlabpath=x #\r\nlabname=Two\r\nlabpath=x  #Lab9\r\nlabname=NoPath\r\nother=1\r\n"
        "labname=L1\r\nlabpath=x #Second\r\nlabname=Eq\r\nlabpath=a=b #C\r\n");
    EXPECT_EQ(find_lab_destination(f.path(), "L1"), "Lab3");  // the first occurrence wins
    EXPECT_EQ(find_lab_destination(f.path(), "Hash"), "");
    EXPECT_EQ(find_lab_destination(f.path(), "Two"), "");     // two blanks: empty second field
    // The line after the caption is "other=1", and the search stops there instead of going on to
    // the labpath of a later lab.
    EXPECT_EQ(find_lab_destination(f.path(), "NoPath"), "");
    EXPECT_EQ(find_lab_destination(f.path(), "Eq"), "");      // three fields: not a labpath line
    EXPECT_EQ(find_lab_destination(f.path(), "l1"), "");      // captions compare exactly
}

TEST(ManualIndex, LabPathIsTheValueOfTheLineAfterTheLabName) {
    IndexFile f("labname=A\r\npath = \\labs\\a.exp\r\nlabname = B\r\nx=\\labs\\b.con=ignored\r\nlabname=C\r\nno equals\r\n"
                "labname=D\r\n");
    EXPECT_EQ(find_lab_path(f.path(), "A"), "\\labs\\a.exp");
    // The key is not checked, here it is "x", and the value ends at the second equals sign, so
    // "=ignored" is cut off.
    EXPECT_EQ(find_lab_path(f.path(), "B"), "\\labs\\b.con");
    EXPECT_EQ(find_lab_path(f.path(), "C"), "");
    // D is the last line and has no line after it. This, a line without an equals sign and an
    // unknown name all give the same empty string.
    EXPECT_EQ(find_lab_path(f.path(), "D"), "");
    EXPECT_EQ(find_lab_path(f.path(), "E"), "");
}

TEST(ManualIndex, ShippedIndexFilesNameLabsThatExistWithTheirPages) {
    const fs::path bin = TW_BIN_DIR;
    const auto tree = load_manual_index(bin / "labs-sim.txt");
    ASSERT_EQ(tree.size(), 7u);
    int labs = 0;
    for (const auto& section : tree)
        for (const auto& lab : section.labs) {
            ++labs;
            // The same caption must be spelled alike in both files, since captions compare
            // exactly. Only the text files are read here, not the manual or the labs they point
            // to.
            EXPECT_FALSE(find_lab_destination(bin / "labs-sim.txt", lab).empty()) << lab;
            EXPECT_FALSE(find_lab_path(bin / "load_labs.txt", lab).empty()) << lab;
        }
    // Without a minimum, a tree whose sections had no labs would pass with nothing checked in the
    // loops.
    EXPECT_GE(labs, 5);
    EXPECT_EQ(load_manual_index(bin / "lab_basic_network.txt").size(), 11u);
}

}  // namespace
}  // namespace tw::ui
