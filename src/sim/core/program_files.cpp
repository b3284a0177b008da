/*
 * Judges whether a save may write to a chosen path. Both paths are brought to one resolved form,
 * the target is expressed relative to the program folder, and the result is classified by its
 * first folder, its name or its executable bit. An empty string means no objection at each stage.
 */
#include "sim/core/program_files.h"

#include <system_error>

#include "shared/db/datasource.h"
#include "shared/db/designer_lock.h"
#include "sim/app/instance_lock.h"

namespace tw::sim::core {

namespace fs = std::filesystem;

namespace {

// Follows links, so a target reached through one is judged by its real place. weakly_canonical
// accepts a file that does not exist yet; on an error the path is only normalised as text.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? p.lexically_normal() : r;
}

// What the program's own file at rel (relative to the program folder) is,
// or empty for a file of the learner's.
std::string own_file_kind(const fs::path& folder, const fs::path& rel, const fs::path& target) {
    const std::string first = rel.begin()->string();
    if (first == kHelpFolder) return "one of the program's help pages";
    // The shipped labs with their pictures, icon lists and manuals: one
    // written over leaves a lab that no longer loads or a blank manual.
    if (first == kLabsFolder) return "one of the program's labs, lab pictures or lab manuals";
    if (first == kIconsFolder) return "one of the program's icons";
    // Past this point rel is a bare file name; files in other subfolders count as the learner's.
    if (rel.has_parent_path()) return "";
    const std::string name = rel.string();
    if (name == kTemplateLabFile || name == kTemplatePictureFile) return "the program's lab template";
    const std::string db_file = db::kDatabaseFile;
    if (name == db_file) return "the program's database";
    if (name.rfind(db_file + "-", 0) == 0) return "a journal file of the program's database";
    if (name == kShowTemplateFile) return "the program's show template";
    for (const char* index : {kLabsIndexFile, kLoadLabsIndexFile, kEssentialsIndexFile, kCopyStoreFile})
        if (name == index) return "one of the program's index files";
    if (name == kInstanceLockFile || fs::path(name) == db::DesignerLock(folder).lock_path().filename())
        return "one of the program's lock files";
    std::error_code ec;
    // A name not on disk yet is no regular file and falls through as free.
    const fs::file_status st = fs::status(target, ec);
    if (!ec && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_exec) != fs::perms::none)
        return "one of the program's executables";
    return "";
}

}  // namespace

std::string save_target_refusal(const fs::path& program_folder, const fs::path& target) {
    const fs::path folder = resolved(program_folder);
    const fs::path file = resolved(target);
    const fs::path rel = file.lexically_relative(folder);
    // With folder /p, the target /q/a.exp gives ../q/a.exp and passes, while /p/labs/a.exp gives
    // labs/a.exp and is refused.
    if (rel.empty() || *rel.begin() == ".." || rel == ".") return "";
    const std::string kind = own_file_kind(folder, rel, file);
    if (kind.empty()) return "";
    return "It is " + kind + ": saving over it would break the program. Choose another name.";
}

std::string replace_question(const fs::path& target) {
    return target.string() + " already exists.\nDo you want to replace it?";
}

fs::path with_default_extension(const fs::path& typed, const char* extension) {
    // An empty name stays empty, since replace_extension would turn it into a bare extension.
    if (typed.empty() || typed.filename().has_extension()) return typed;
    fs::path named = typed;
    return named.replace_extension(extension);
}


}  // namespace tw::sim::core
