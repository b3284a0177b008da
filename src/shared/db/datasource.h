// The per-user data source "wrenfeld02": an INI file that names the lab
// database. The simulator rewrites it at every start; the designer finds the
// database through it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tw::db {

inline constexpr const char* kDataSourceName = "wrenfeld02";
inline constexpr const char* kDatabaseFile = "commandsbackup.db";

// The folder that holds the per-user files of both programs:
// $XDG_CONFIG_HOME/tarnwick, or ~/.config/tarnwick.
std::filesystem::path user_config_dir();

// config_dir/odbc.ini
std::filesystem::path data_source_file(const std::filesystem::path& config_dir);

// Writes the whole data source for the database at db_path, replacing what
// the file held. Empty when it was written; otherwise what tells the person
// why not. Start-up goes on then: the simulator opens its database itself,
// only the designer finds it through the data source.
std::string write_data_source(const std::filesystem::path& config_dir, const std::filesystem::path& db_path);

// The database path (DBQ) the data source names, if the file exists and has it.
std::optional<std::filesystem::path> read_data_source(const std::filesystem::path& config_dir);

// The lab database the designer of program_folder opens: the one the data
// source names, which must be that folder's own. A missing record, or one
// that names another folder's database (left there when the simulator of
// this folder could not write the file), is an Error that says so.
std::filesystem::path designer_database(const std::filesystem::path& config_dir,
                                        const std::filesystem::path& program_folder);

}  // namespace tw::db
