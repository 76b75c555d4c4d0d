// Note text stored as RTF, from any source: the reader fails or gives a text that
// our writer stores and reads back unchanged, with byte-identical bytes the
// second time.
#include "graphics/styledtext/RTFReader.h"
#include "graphics/styledtext/RTFWriter.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const std::optional<StyledText> text = RTFReader::Read(rtf);
    if (!text)
        return 0;
    const std::string written = RTFWriter::Write(*text);
    const std::optional<StyledText> again = RTFReader::Read(written);
    fuzz::Require(again.has_value(), "our RTF reads back");
    fuzz::Require(*again == *text, "our RTF reads back to the same styled text");
    fuzz::Require(RTFWriter::Write(*again) == written, "the same styled text writes the same RTF");
    return 0;
}
