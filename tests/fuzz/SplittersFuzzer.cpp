// The list, set and statement splitters over any text at every separator the system
// uses: items come back trimmed, empty ones only where they are allowed, and a set's
// members are written as a JSON array of them all.
#include "foundation/json/JsonReader.h"
#include "foundation/lists/ActionList.h"
#include "foundation/lists/ArgList.h"
#include "foundation/lists/SetList.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Separators.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void RequireItems(const ArgList& list, bool allowEmpty)
{
    for (const std::string& item : list.GetList()) {
        fuzz::Require(allowEmpty || !item.empty(), "no empty item unless they are allowed");
        fuzz::Require(item.empty() || (!IsAsciiBlank(item.front()) && !IsAsciiBlank(item.back())),
            "items come back trimmed");
    }
    list.ToString(";");
    list.IsNumeric();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const char separator = fuzz::kSeparators[input.ConsumeIntegralInRange<size_t>(0, fuzz::kSeparators.size() - 1)];
    const bool allowEmpty = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();

    RequireItems(ArgList(text, separator, allowEmpty), allowEmpty);
    RequireItems(ActionList(text, separator, allowEmpty), allowEmpty);
    RequireItems(ActionListNoComments(text, separator, allowEmpty), allowEmpty);

    const SetList set(text, separator);
    for (const std::string& member : set.GetList())
        fuzz::Require(!member.empty(), "a set has no empty member");
    set.ToString(std::string_view(&separator, 1));
    const JsonReadResult json = JsonReader::Read(set.ToJson());
    fuzz::Require(json.ok() && json.value.IsArray() && json.value.size() == set.GetList().size(),
        "a set's JSON form is an array of its members");
    return 0;
}
