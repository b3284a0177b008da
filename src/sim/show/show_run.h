// One show command while it runs: its key, the dispatch context and the
// working values that the frame-relay pre-steps hand to the template reader.
// Nothing here outlives the command.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {
struct Sim;
}

namespace tw::sim::show {

struct ShowRun {
    ShowRun(Sim& s, std::string k) : sim(s), key(std::move(k)) {}

    Sim& sim;
    std::string key;
    std::vector<std::string> key_words;
    std::string device_model;   // Dev_cat of the current device ("2970G-24T" ...)
    std::string typed_param;    // typed words a normalised key left out

    std::string pvc_int_name;   // interface carrying the typed DLCI
    std::string pvc_dlci;       // DLCI typed in show frame-relay pvc
    bool subif_flag = false;    // the serial interface shown has frame-relay maps
    std::string carried;        // value last filled into a template line
};

}  // namespace tw::sim::show
