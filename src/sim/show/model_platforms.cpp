#include "sim/show/model_platforms.h"

#include <array>
#include <string_view>

#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

// {model} stands for the device's model.
struct Platform {
    std::string_view models;  // blank-separated
    PlatformFacts facts;
};

const std::array<Platform, 5>& platforms() {
    static const std::array<Platform, 5> table = {{
        {"2501 2503",
         {"2500", "C2500-IS-L", "12.2(15)T", "c2500-is-l.122-15.T.bin",
          "2500 (68030) processor (revision L) with 14336K/2048K bytes of memory.", "Read ONLY"}},
        {"2610 2620 2621",
         {"C2600", "C2600-IS-M", "12.2(15)T", "c2600-is-mz.122-15.T.bin",
          "{model} (MPC860) processor (revision 0x102) with 60416K/5120K bytes of memory.", "Read/Write"}},
        {"3620 3640",
         {"3600", "C{model}-IS-M", "12.2(15)T", "c{model}-is-mz.122-15.T.bin",
          "{model} (R4700) processor (revision 0x00) with 59392K/6144K bytes of memory.", "Read/Write"}},
        {"1710 1720",
         {"C1700", "C1700-Y-M", "12.2(15)T", "c1700-y-mz.122-15.T.bin",
          "{model} (MPC860T) processor (revision 0x601) with 59392K/6144K bytes of memory.", "Read/Write"}},
        {"805 806",
         {"C{model}", "C{model}-Y6-M", "12.2(15)T", "c{model}-y6-mz.122-15.T.bin",
          "C{model} (MPC855T) processor (revision 0x301) with 30720K/2048K bytes of memory.", "Read/Write"}},
    }};
    return table;
}

std::string with_model(std::string text, const std::string& model) {
    constexpr std::string_view kMark = "{model}";
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + model.size()))
        text.replace(at, kMark.size(), model);
    return text;
}

}  // namespace

PlatformFacts platform_facts(const std::string& model) {
    const Platform* found = &platforms().front();
    for (const auto& p : platforms())
        for (const auto& m : split(p.models, ' '))
            if (m == model) found = &p;
    PlatformFacts f = found->facts;
    for (std::string* text : {&f.series, &f.image, &f.version, &f.image_file, &f.processor, &f.flash_access})
        *text = with_model(*text, model);
    return f;
}

}  // namespace tw::sim::show
