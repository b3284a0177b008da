// Fills config_template: the device-wide variables of the catalogue, then
// every interface of every model times every interface variable ending, and
// the variables that the command vocabulary names, so that no variable a
// command writes on any model is missing from a device's column.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/core/command_tree.h"
#include "sim/labfiles/lab_sql.h"
#include "steps.h"

namespace tw::dbbuild {

namespace {

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> content_lines(const std::filesystem::path& path) {
    std::vector<std::string> out;
    std::istringstream in(read_file(path));
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        if (!line.empty() && line.front() != '#') out.push_back(line);
    }
    return out;
}

// "Serial1/0-3" gives Serial1/0 to Serial1/3; a name without a range stands
// for itself.
void expand(const std::string& spec, std::vector<std::string>& out) {
    auto dash = spec.rfind('-');
    std::size_t digits = spec.find_last_not_of("0123456789", dash == std::string::npos ? 0 : dash - 1);
    if (dash == std::string::npos || dash + 1 >= spec.size() || digits == std::string::npos || digits + 1 == dash) {
        out.push_back(spec);
        return;
    }
    std::string prefix = spec.substr(0, digits + 1);
    int first = std::stoi(spec.substr(digits + 1, dash - digits - 1));
    int last = std::stoi(spec.substr(dash + 1));
    for (int n = first; n <= last; ++n) out.push_back(prefix + std::to_string(n));
}

class Template {
public:
    explicit Template(db::Db& db) : db_(db) {}
    void add(const std::string& name) {
        if (name.empty() || !seen_.insert(sim::labfiles::lower_ascii(name)).second) return;
        db_.exec("INSERT INTO config_template (Config_Variable) VALUES (?)", {name});
    }

private:
    db::Db& db_;
    std::set<std::string> seen_;
};

// The variables of the vocabulary's rows, split by the mode of the command's
// first word: interface and line modes prefix them with the interface. The
// interface command itself, typed in an interface mode, selects another
// interface: its variables are the device's.
void vocabulary_variables(db::Db& db, std::vector<std::string>& device, std::vector<std::string>& interface) {
    if (!db.table_exists("tblsublabcmds")) return;
    // SQL: is the first-word row r typed in an interface mode?
    auto in_interface_mode = [](const std::string& r) {
        return "(" + r + ".commandprompt IN ('(config-if)#', '(config-subif)#', '(config-if-range)#') AND " + r +
               ".command <> 'interface')";
    };
    auto collect = [&](const std::string& level_sql) {
        auto s = db.query(level_sql);
        while (s.next())
            for (int c = 1; c <= 4; ++c) {
                std::string name = s.text(c);
                if (name.empty()) continue;
                (s.integer(0) ? interface : device).push_back(name);
            }
    };
    collect("SELECT " + in_interface_mode("t") +
            ", varname1, varname2, varname3, NULL FROM tblsublabcmds t WHERE setsvars ORDER BY \"index\"");
    // A row of level k reaches its first word through k parent links.
    for (int k = 1; k < sim::core::kTreeWords; ++k) {
        const std::string lk = "l" + std::to_string(k);
        std::string from = "tblsublabcmds" + std::to_string(k) + " " + lk;
        for (int j = k - 1; j >= 1; --j)
            from += " JOIN tblsublabcmds" + std::to_string(j) + " l" + std::to_string(j) + " ON l" +
                    std::to_string(j + 1) + ".ref = l" + std::to_string(j) + ".\"index\"";
        collect("SELECT " + in_interface_mode("t") + ", " + lk + ".varname1, " + lk + ".varname2, " + lk +
                ".varname3, " + lk + ".varname4 FROM " + from + " JOIN tblsublabcmds t ON t.\"index\" = l1.ref WHERE " +
                lk + ".setsvars ORDER BY " + lk + ".\"index\"");
    }
}

}  // namespace

void load_config_template(db::Db& db, const std::filesystem::path& data_dir) {
    std::vector<std::string> device, endings, interfaces;
    std::vector<std::string>* section = nullptr;
    for (const auto& line : content_lines(data_dir / "catalogue" / "variables.txt")) {
        if (line == "[device]")
            section = &device;
        else if (line == "[interface]")
            section = &endings;
        else if (section)
            section->push_back(line);
        else
            throw std::runtime_error("variables.txt: a variable before its section: " + line);
    }
    for (const auto& line : content_lines(data_dir / "catalogue" / "models.txt")) {
        auto bar = line.rfind('|');
        if (bar == std::string::npos) throw std::runtime_error("models.txt: no interface list in: " + line);
        std::istringstream names(line.substr(bar + 1));
        for (std::string spec; names >> spec;) expand(spec, interfaces);
    }
    vocabulary_variables(db, device, endings);
    // A switch's interface commands write variables that already carry their
    // interface (FastEthernet1_ip_address): they are added as they are, not
    // as an ending of every interface.
    std::set<std::string> interface_names;
    for (const auto& i : interfaces) interface_names.insert(sim::labfiles::lower_ascii(i));
    std::erase_if(endings, [&](const std::string& e) {
        const auto bar = e.find('_');
        if (bar == std::string::npos || !interface_names.count(sim::labfiles::lower_ascii(e.substr(0, bar))))
            return false;
        device.push_back(e);
        return true;
    });

    Template t(db);
    for (const auto& name : device) t.add(name);
    std::set<std::string> done;
    for (const auto& i : interfaces) {
        if (!done.insert(sim::labfiles::lower_ascii(i)).second) continue;
        for (const auto& e : endings) t.add(i + "_" + e);
    }
}

}  // namespace tw::dbbuild
