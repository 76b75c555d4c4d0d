// The free-text date parser, as every date typed, imported or read from a document
// reaches it, under four locales with the clock and zone fixed: a date it reads is
// written in ISO 8601 and read back as the same moment.
#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/DateTranslator.h"
#include "foundation/time/STime.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 4> kLocales = {"en_US", "de_DE", "fr_FR", "ja_JP"};
// Wednesday 6 March 2024, 14:07:09 UTC. The zone has no daylight-saving change, so
// every wall-clock time names one moment and the ISO form reads back unambiguously.
constexpr double kNow = 1709734029;
constexpr std::string_view kZone = "UTC";

void UseLocale(size_t index)
{
    static size_t current = kLocales.size();
    if (index == current)
        return;
    current = index;
    DateFormatterUtilities::SetSystemSettings(kZone, kLocales[index]);
}

// Years 1 to 9999 of the common era have the four-digit ISO form the parser reads.
bool HasPlainISOForm(const STime& date)
{
    const STime::Components fields = date.GetComponents(STime::kEra | STime::kYear);
    return fields.era == 1 && fields.year >= 1 && fields.year <= 9999;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    STime::SetClock([] { return kNow; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    UseLocale(input.ConsumeIntegralInRange<size_t>(0, kLocales.size() - 1));
    const std::string text = input.ConsumeRemainingBytesAsString();

    DateTranslator translator(text);
    if (!translator.IsValid())
        return 0;
    const STime date = translator.GetTime();
    if (date.IsNever() || !HasPlainISOForm(date))
        return 0;
    const std::string iso = date.ISO8601DateString();
    DateTranslator again(iso);
    fuzz::Require(again.IsValid() && again.GetTime().ISO8601DateString() == iso,
        "a date's ISO 8601 form reads back as the same moment");
    return 0;
}
