/*
 * Turns a device model into the series, image, processor and flash texts of its family. A table
 * holds one row per family with the models it covers; the lookup picks the row, copies its texts
 * and puts the model's name wherever a text has the {model} mark. To add a model to a family,
 * extend its blank-separated list.
 */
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

// Built on the first call and shared afterwards. The first row is also the fallback, so its
// position matters.
const std::array<Platform, 5>& platforms() {
    static const std::array<Platform, 5> table = {{
        {"2501 2503",
         {"2500", "kestrix-2500-5.0.img", "2500 processor with 14336K/2048K bytes of memory.", "Read ONLY"}},
        {"2610 2620 2621",
         {"2600", "kestrix-2600-5.0.img", "{model} processor with 60416K/5120K bytes of memory.",
          "Read/Write"}},
        {"3620 3640",
         {"3600", "kestrix-{model}-5.0.img", "{model} processor with 59392K/6144K bytes of memory.",
          "Read/Write"}},
        {"1710 1720",
         {"1700", "kestrix-1700-5.0.img", "{model} processor with 59392K/6144K bytes of memory.",
          "Read/Write"}},
        {"805 806",
         {"{model}", "kestrix-{model}-5.0.img", "{model} processor with 30720K/2048K bytes of memory.",
          "Read/Write"}},
    }};
    return table;
}

// The search resumes after the inserted model, so the loop ends even if the model itself contained
// the mark.
std::string with_model(std::string text, const std::string& model) {
    constexpr std::string_view kMark = "{model}";
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + model.size()))
        text.replace(at, kMark.size(), model);
    return text;
}

}  // namespace

PlatformFacts platform_facts(const std::string& model) {
    // Starts at the fallback row, which stays chosen when no listed model is an exact match.
    const Platform* found = &platforms().front();
    for (const auto& p : platforms())
        for (const auto& m : split(p.models, ' '))
            if (m == model) found = &p;
    // A copy, so filling in the model leaves the shared table unchanged. For 3640 the image
    // kestrix-{model}-5.0.img becomes kestrix-3640-5.0.img.
    PlatformFacts f = found->facts;
    for (std::string* text : {&f.series, &f.image_file, &f.processor, &f.flash_access})
        *text = with_model(*text, model);
    return f;
}

}  // namespace tw::sim::show
