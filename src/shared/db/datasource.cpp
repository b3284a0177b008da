/*
 * Keeps the INI record through which the designer learns where the lab database is.
 * write_data_source rebuilds the whole file, read_data_source takes one path back out of it, and
 * designer_database accepts that path only if it is the program folder's own database. The writer
 * and the reader both get the file name from data_source_file, so they agree as long as they are
 * given the same config_dir. A failed write comes back as text, while a failed lookup in
 * designer_database throws.
 */
#include "datasource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "shared/db/db.h"
#include "shared/db/plain_file.h"

namespace tw::db {

std::filesystem::path user_config_dir() {
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tarnwick";
    const char* home = std::getenv("HOME");
    // Without HOME the path is relative to the working directory, so it changes with where a
    // program is started.
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "tarnwick";
}

std::filesystem::path data_source_file(const std::filesystem::path& config_dir) {
    return config_dir / "odbc.ini";
}

std::string write_data_source(const std::filesystem::path& config_dir, const std::filesystem::path& db_path) {
    const std::filesystem::path file = data_source_file(config_dir);
    const std::string dsn = kDataSourceName;
    auto problem = [&](const std::string& reason) {
        return "The data source " + dsn + " cannot be registered in " + file.string() + " (" + reason +
               ").\nThe designer Plovane cannot find the lab database until it can.";
    };
    std::error_code ec;
    // A folder that already exists is no error here, and missing parents are created too.
    std::filesystem::create_directories(config_dir, ec);
    if (ec) return problem(ec.message());
    // Same keys and order as the data source has always held; the driver and
    // file-type values name the engine actually used. PWD stays empty: the
    // database password is never written here.
    std::ostringstream out;
    // DBQ has to stay in this first section under this exact spelling, because read_data_source
    // looks for it nowhere else.
    out << "[" << dsn << "]\n"
        << "DBQ=" << db_path.string() << "\n"
        << "Description=<Desired Description>\n"
        << "Driver=SQLite3\n"
        << "DriverID=25\n"
        << "FIL=SQLite\n"
        << "PWD=\n"
        << "SafeTransactions=0\n"
        << "UID=admin\n"
        << "\n[" << dsn << "\\Engines\\Jet]\n"
        << "ImplicitCommitSync=\n"
        << "MaxBufferSize=2048\n"
        << "PageTimeout=5\n"
        << "Threads=3\n"
        << "UserCommitSync=Yes\n"
        << "\n[ODBC Data Sources]\n"
        << dsn << "=SQLite3 Driver (*.db)\n";
    try {
        write_plain_file(file, out.str(), Write::Replace);
    } catch (const PlainFileError& e) {
        return problem(e.reason());
    }
    return {};
}

std::optional<std::filesystem::path> read_data_source(const std::filesystem::path& config_dir) {
    std::ifstream in(data_source_file(config_dir), std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::string section;
    const std::string wanted = std::string("[") + kDataSourceName + "]";
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line, which would spoil the section match
        // and end up in the path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            section = line;
            continue;
        }
        // The section must match as a whole line, so the Engines\Jet heading does not count.
        // "DBQ=/lab/a.db" gives "/lab/a.db", and the first match wins.
        if (section == wanted && line.rfind("DBQ=", 0) == 0) return std::filesystem::path(line.substr(4));
    }
    return std::nullopt;
}

std::filesystem::path designer_database(const std::filesystem::path& config_dir,
                                        const std::filesystem::path& program_folder) {
    const std::string dsn = kDataSourceName;
    const auto named = read_data_source(config_dir);
    if (!named) throw Error("the data source " + dsn + " is not registered: start the simulator once first");
    const std::filesystem::path own = program_folder / kDatabaseFile;
    std::error_code ec;
    // equivalent compares the files themselves, not their spelling, so a path through a symbolic
    // link still matches. If either file is missing it returns false and sets ec, which ends in
    // the same Error.
    if (!std::filesystem::equivalent(*named, own, ec))
        throw Error("the data source " + dsn + " names " + named->string() + ", not " + own.string() +
                    " of this program folder: start the simulator from this folder first");
    return own;
}

}  // namespace tw::db
