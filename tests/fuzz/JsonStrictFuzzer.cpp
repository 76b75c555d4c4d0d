// The strict JSON reader (files, network replies, MCP requests): a failure names its
// place; a value read, written in both styles and read again is the same value.
#include "tests/fuzz/JsonProperties.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonReadResult read = JsonReader::Read(text, JsonSyntax::Strict);
    if (!read.ok()) {
        fuzz::RequireErrorCarriesItsLine(read);
        return 0;
    }
    fuzz::Require(read.line == 0 && read.column == 0, "a value read has no error place");
    fuzz::RequireWrittenReadsBack(read.value);
    fuzz::Require(JsonReader::Read(text, JsonSyntax::Json5).value == read.value,
        "JSON5 reads strict JSON as the same value");
    return 0;
}
