// The JSON5 reader (settings files people edit by hand, AI clients' configuration
// files): a failure names its place; a value read is written as strict JSON that
// reads back as the same value.
#include "tests/fuzz/JsonProperties.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonReadResult read = JsonReader::Read(text, JsonSyntax::Json5);
    if (!read.ok()) {
        fuzz::RequireErrorCarriesItsLine(read);
        return 0;
    }
    fuzz::RequireWrittenReadsBack(read.value);
    return 0;
}
