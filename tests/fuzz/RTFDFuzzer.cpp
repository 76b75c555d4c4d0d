// Note text stored as flattened RTFD, from any source: the reader fails or gives a
// text that writes its stored bytes back exactly, and once edited writes RTFD
// that reads back to the same text.
#include "graphics/styledtext/RTFDReader.h"
#include "graphics/styledtext/RTFDWriter.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view rtfd(reinterpret_cast<const char*>(data), size);
    std::optional<StyledText> text = RTFDReader::Read(rtfd, true);
    if (!text)
        return 0;
    fuzz::Require(RTFDWriter::Write(*text) == rtfd, "unedited RTFD writes its stored bytes");
    text->Append("!", {});
    const std::optional<StyledText> again = RTFDReader::Read(RTFDWriter::Write(*text));
    fuzz::Require(again.has_value(), "our RTFD reads back");
    fuzz::Require(*again == *text, "our RTFD reads back to the same styled text");
    return 0;
}
