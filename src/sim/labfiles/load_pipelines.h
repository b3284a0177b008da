// Load Config and Open Exported File as engine operations: each replaces the
// lab held in the working table set with the contents of one lab file. The
// windows only choose the file, show the busy pointer and the progress bar
// (through a ProgressSink) and redraw the diagram afterwards.
#pragma once

#include <filesystem>

#include "sim/app/sim.h"
#include "sim/labfiles/lab_text.h"

namespace tw::sim::labfiles {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void begin(int maximum) = 0;  // show the bar with range 0..maximum
    virtual void step(int value) = 0;
    virtual void end() = 0;               // hide the bar
};

class NoProgress : public ProgressSink {
public:
    void begin(int) override {}
    void step(int) override {}
    void end() override {}
};

// Load a config file (".con") or an export file (".exp"). On failure nothing
// of the file is kept, the previous lab and state are intact, the person has
// been told why, and the result is false.
bool load_config(Sim& sim, const std::filesystem::path& path, ProgressSink& progress);
bool open_exported_file(Sim& sim, const std::filesystem::path& path, ProgressSink& progress);

// Load Lab of the lab browser for an exported lab: its own pipeline, which
// reads the file's BGP section instead of deriving the BGP rows, keeps the
// OSPF router ids the head leaves, counts to 14 of 20 and leaves the diagram
// drawn from the lab's layout file. The list of taken addresses and of
// redistributed protocols start afresh with this lab.
bool load_exp_lab(Sim& sim, const std::filesystem::path& path, ProgressSink& progress);

// The pipelines' steps without the transaction and the message: they throw on
// a malformed file or a failing statement. For the database builder and for
// callers that run their own transaction.
void load_config_steps(Sim& sim, const LabFile& file, ProgressSink& progress);
void open_exported_file_steps(Sim& sim, const LabFile& file, ProgressSink& progress);
void load_exp_lab_steps(Sim& sim, const LabFile& file, ProgressSink& progress);
// The steps of the reader.
using LabSteps = void (*)(Sim&, const LabFile&, ProgressSink&);
LabSteps lab_reader_steps(LabReader reader);

// Drops the device columns of the working configuration-variables table and
// empties the working set's topology tables (only while the working set is
// selected), then the access-list, NAT, route and ARP tables of both sets.
void delcolumn(Sim& sim);

// The configuration-variables table of the current set, dropped and created
// again with one row per config_template variable and no device column.
void rebuild_config_table(Sim& sim);

// Makes the first device column the current device (the load ends by
// starting the console in its user mode).
void select_first_device(Sim& sim);

// The export file's picture: its path with the extension replaced by ".jpg".
std::string picture_path_from_file(const std::string& path);

}  // namespace tw::sim::labfiles
