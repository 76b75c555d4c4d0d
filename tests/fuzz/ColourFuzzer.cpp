// Colour texts from documents, colour schemes and the action language: any text is
// read in every colour form; a colour's "#rrggbb" text reads back to the same
// channels, and its "#rrggbbaa" text to the same channels and opacity step.
#include "graphics/PColor.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The "#rrggbb" text keeps the high byte of each channel.
bool SameHighBytes(const RGBColor& a, const RGBColor& b)
{
    return a.red >> 8 == b.red >> 8 && a.green >> 8 == b.green >> 8 && a.blue >> 8 == b.blue >> 8;
}

void RequireTextsReadBack(const PColor& colour)
{
    const auto [found, read] = PColor::FromString(colour.AsString());
    fuzz::Require(found && SameHighBytes(read.color, colour.color), "a colour's #rrggbb text reads back");
    const std::string rgba = colour.ToRGBAString();
    const auto [foundRGBA, readRGBA] = PColor::FromRGBAString(rgba);
    fuzz::Require(foundRGBA && readRGBA.ToRGBAString() == rgba, "a colour's #rrggbbaa text reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto red = input.ConsumeIntegral<uint16_t>();
    const auto green = input.ConsumeIntegral<uint16_t>();
    const auto blue = input.ConsumeIntegral<uint16_t>();
    const double alpha = input.ConsumeProbability<double>();
    RequireTextsReadBack(PColor(red, green, blue, alpha));

    const std::string text = input.ConsumeRemainingBytesAsString();
    for (const auto& [found, colour] : {PColor::FromString(text), PColor::FromRGBAString(text)}) {
        if (found)
            RequireTextsReadBack(colour);
    }
    const PColor named(text);
    named.Modify(PColor::GetColorModifier(text));
    PColor(PColor::BaseColor(text)).Luma();
    return 0;
}
