/*
 * Chooses a decoder by comparing the leading bytes with each format's signature.
 */
#include "graphics/imagecodec/ImageReader.h"

#include <algorithm>
#include <string_view>

namespace {

bool StartsWith(std::span<const uint8_t> bytes, std::string_view magic)
{
    // The length test guards the comparison, which reads magic.size() bytes. Where char is signed,
    // \x89 is negative and would not equal the byte 137 without the cast.
    return bytes.size() >= magic.size()
        && std::equal(magic.begin(), magic.end(), bytes.begin(),
            [](char m, uint8_t b) { return uint8_t(m) == b; });
}

} // namespace

std::unique_ptr<ImageReader> ImageReader::For(std::span<const uint8_t> bytes)
{
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n"sv))
        return MakePNGReader(bytes);
    if (StartsWith(bytes, "\xff\xd8\xff"sv))
        return MakeJPEGReader(bytes);
    // The sv suffix keeps the zero bytes inside these signatures.
    if (StartsWith(bytes, "II*\0"sv) || StartsWith(bytes, "MM\0*"sv)
        || StartsWith(bytes, "II+\0"sv) || StartsWith(bytes, "MM\0+"sv))
        return MakeTIFFReader(bytes);
    if (StartsWith(bytes, "GIF87a"sv) || StartsWith(bytes, "GIF89a"sv))
        return MakeGIFReader(bytes);
    return nullptr;
}
