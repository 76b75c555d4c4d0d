#include "foundation/files/ImageSignature.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

// The longest test reads 12 bytes (WebP: "RIFF", a length, "WEBP").
constexpr size_t kLeadingBytes = 12;

} // namespace

bool ImageSignature::Matches(std::string_view bytes)
{
    using namespace std::string_view_literals;
    static constexpr std::array<std::string_view, 7> kPrefixes = {
        "\x89PNG\r\n\x1A\n"sv,
        "\xFF\xD8\xFF"sv,
        "GIF87a"sv,
        "GIF89a"sv,
        "II*\0"sv,
        "MM\0*"sv,
        "BM"sv,
    };
    for (std::string_view prefix : kPrefixes) {
        if (bytes.starts_with(prefix))
            return true;
    }
    return bytes.size() >= kLeadingBytes && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP";
}

bool ImageSignature::IsImageFile(std::string_view path)
{
    // A fill name may be any path a document holds; opening a pipe would block.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream stream{std::string(path), std::ios::binary};
    if (!stream)
        return false;
    std::array<char, kLeadingBytes> buffer{};
    stream.read(buffer.data(), buffer.size());
    return Matches(std::string_view(buffer.data(), static_cast<size_t>(stream.gcount())));
}
