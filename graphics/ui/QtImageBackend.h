#pragma once

#include "graphics/ImageBackend.h"

#include <cstdint>
#include <set>
#include <string>

class QImageReader;

// The picture services of the interface: files decoded with QImageReader into
// QtImage, silhouettes and resized copies painted with QPainter. A badge or
// fill file is outside input, so a picture is refused before decoding when
// its stated size is beyond a sane pixel count, and decoding is held to an
// allocation limit. The platform has no symbol images: symbol badges draw nothing.
class QtImageBackend : public ImageBackend {
public:
    // Enough for a large photograph as a map background.
    static constexpr int kAllocationLimitMB = 128;
    static constexpr int64_t kMaxPixels = int64_t(kAllocationLimitMB) * 1024 * 1024 / 4;

    // Makes a Qt back end the current image back end and sets the decoding limit.
    static void Install();

    std::unique_ptr<SImage> Load(std::string_view path) override;
    std::unique_ptr<SImage> Decode(std::string_view bytes) override;
    std::unique_ptr<SImage> Symbol(
        std::string_view name, double pointSize, std::optional<PColor> tint) override;
    std::unique_ptr<SImage> Silhouette(const SImage& image) override;
    std::unique_ptr<SImage> Resized(const SImage& image, double width, double height) override;

private:
    // The picture the reader gives, refused before decoding when it states a size beyond
    // kMaxPixels; answers whether it was refused, for the caller to say so.
    static std::unique_ptr<SImage> Read(QImageReader& reader, bool& tooLarge);

    std::set<std::string, std::less<>> refused; // files already reported too large
};
