// The software series and processor that show version and show flash name for
// a device model, one family of models to a row.
#pragma once

#include <string>

namespace tw::sim::show {

struct PlatformFacts {
    std::string series;        // "Kestrix Router Software, <series> Series"
    std::string image_file;    // in flash, "kestrix-2600-5.0.img"
    std::string processor;     // the processor and memory line after "Model "
    std::string flash_access;  // "Read ONLY" for the models that run from flash
};

// The facts of the model's family; a model of no family (or an empty one) is
// shown as the 2500 series.
PlatformFacts platform_facts(const std::string& model);

}  // namespace tw::sim::show
