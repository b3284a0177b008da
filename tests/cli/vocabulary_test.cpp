// The command vocabulary: the builder refuses malformed sources, and every
// keyword the dispatch table acts on is reachable in the shipped tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "sim/cli/dispatch.h"
#include "support/program_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs the database builder over a data folder holding the shipped schema
// and one vocabulary file; returns its exit status.
int build_with(const std::string& vocabulary, const fs::path& work) {
    // The folder is shared by the cases of a run, so this must succeed when it already exists; it
    // also creates the work folder above it.
    fs::create_directories(work / "vocabulary");
    // Without overwrite_existing the second case would throw here, because the first has already
    // left a schema in the folder.
    fs::copy_file(fs::path(TW_SOURCE_DIR) / "data" / "schema.sql", work / "schema.sql",
                  fs::copy_options::overwrite_existing);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the builder starts. Opening it truncates the previous case's source.
    std::ofstream(work / "vocabulary" / "test.voc") << vocabulary;
    const fs::path builder = fs::path(TW_BIN_DIR).parent_path() / "tools" / "tw-dbbuild";
    // The quotes keep paths with blanks whole. The redirection empties err.txt on each run, so
    // error_text sees only the messages of the latest build.
    const std::string cmd = "\"" + builder.string() + "\" \"" + work.string() + "\" \"" + (work / "out.db").string() +
                            "\" 2>\"" + (work / "err.txt").string() + "\"";
    // On POSIX this is a wait status rather than the plain exit code, so callers should compare it
    // only with zero.
    return std::system(cmd.c_str());
}

std::string error_text(const fs::path& work) {
    std::ifstream in(work / "err.txt");
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Each source breaks one rule, and its message is a fragment looked up in the builder's error
// output. The nested letters a to l make twelve words, one more than the eleven allowed.
TEST(VocabularyBuildTest, RefusesMalformedSources) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"[router \"#\"]\nping\n  <NO_RULE>  \"x\"\n", "no syntax rule for the placeholder <NO_RULE>"},
        {"[router \"#\"]\na\n  b\n    c\n      d\n        e\n          f\n            g\n              h\n"
         "                i\n                  j\n                    k\n                      l\n",
         "at most eleven words"},
        {"[router \"#\"]\nping \"x\"\nping \"y\"\n", "already defined"},
        {"[toaster \"#\"]\nping\n", "unknown device type"},
        {"[router \"#\"]\n   ping\n", "two blanks per level"},
        {"[router \"#\"]\nping\n  ip  next=\"(config)#\"\n", "next= belongs to the first word"},
        {"[router \"#\"]\nping  colour=red\n", "unknown attribute"},
        {"[router \"#\"]\nping \"unterminated\n", "unterminated string"},
        {"[router \"#\" \"(config)#\" junk]\nping\n", "text after the prompts"},
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path work = fs::temp_directory_path() / ("tw-voc-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        EXPECT_NE(build_with(c.source, work), 0) << c.source;
        // A nonzero status alone would also come from a builder that could not start; the message
        // shows that the intended rule refused the source.
        EXPECT_NE(error_text(work).find(c.message), std::string::npos) << error_text(work);
        // A refused build must leave no database behind. As the folder is shared, a file left by
        // one case would fail the later ones too.
        EXPECT_FALSE(fs::exists(work / "out.db"));
    }
    fs::remove_all(work);
}

// Keywords of dispatch rows whose area has not written its vocabulary yet.
// Remove a word here when its command reaches the tree.
const std::set<std::string> kNotYetInVocabulary = {
    "access-group", "access-list", "client", "database", "default-router", "deny", "dhcp", "dns-server",
    "domain-name", "extended", "lease", "mac-address", "mac-address-table", "nat",
    "permit", "pool", "port-security", "server", "service", "spanning-tree", "sticky",
    "switchport", "transparent", "vlan", "vtp",
};

TEST(VocabularyBuildTest, EveryDispatchKeywordIsInTheTree) {
    tw::test::ProgramFolder folder;
    auto& db = folder.db();
    for (const auto& row : tw::sim::cli::dispatch_table()) {
        for (std::size_t slot = 0; slot < row.words.size(); ++slot) {
            const std::string word(row.words[slot]);
            if (word.empty() || kNotYetInVocabulary.count(word)) continue;
            // The first word's table has no number and later ones carry their slot: slot 2, the
            // third word, is looked up in tblsublabcmds2.
            const std::string table = slot == 0 ? "tblsublabcmds" : "tblsublabcmds" + std::to_string(slot);
            // This counts the word anywhere at its depth, not under the row's preceding words, so
            // it does not prove that the whole command can be typed.
            auto n = db.scalar("SELECT count(*) FROM " + table + " WHERE command = ?", {word});
            EXPECT_TRUE(n && std::get<std::int64_t>(*n) > 0) << "'" << word << "' (word " << slot + 1
                                                             << ") is named by the dispatch but not in the tree";
        }
    }
}

}  // namespace
