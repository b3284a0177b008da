// Runs one operation a person started, and tells the person when the lab
// database failed it instead of letting the failure end the program. The
// operation's own transaction has already been rolled back by then.
#pragma once

#include <exception>
#include <string>

#include "designer/core/designer_port.h"

namespace tw::designer {

template <class Operation>
void guarded(DesignerPort& port, Operation&& operation) {
    try {
        operation();
    } catch (const std::exception& e) {
        port.message(std::string("The lab database could not carry this out:\n") + e.what(), kProgramTitle,
                     Icon::Critical);
    }
}

}  // namespace tw::designer
