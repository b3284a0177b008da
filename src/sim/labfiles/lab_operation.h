// Every lab operation a person starts (a load, the reset, a save) runs in one
// database transaction. When it fails, the transaction is rolled back, the
// in-memory state of the simulator is put back as it was, and the person is
// told why: the previous lab stays intact.
#pragma once

#include <functional>
#include <string>

#include "sim/app/sim.h"

namespace tw::sim::labfiles {

// Runs body; returns false after a failure has been rolled back and reported
// through sim.ui with the given title and opening sentence.
bool run_lab_operation(Sim& sim, const std::string& title, const std::string& failure_text,
                       const std::function<void()>& body);

}  // namespace tw::sim::labfiles
