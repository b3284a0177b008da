// The software and processor that show version and show flash name for a
// device model, one family of models to a row.
#pragma once

#include <string>

namespace tw::sim::show {

struct PlatformFacts {
    std::string series;      // "IOS (tm) <series> Software"
    std::string image;       // the image's name in that line, "C2600-IS-M"
    std::string version;     // "12.2(15)T"
    std::string image_file;  // in flash, "c2600-is-mz.122-15.T.bin"
    std::string processor;   // the processor line after "cisco "
    std::string flash_access;  // "Read ONLY" for the models that run from flash
};

// The facts of the model's family; a model of no family (or an empty one) is
// shown as the 2500 series.
PlatformFacts platform_facts(const std::string& model);

}  // namespace tw::sim::show
