#pragma once

#include "graphics/PColor.h"
#include "graphics/SImage.h"

#include <memory>
#include <optional>
#include <string_view>

// The picture services badges and fills need from the interface layer:
// decoding a picture file, the platform's symbol images, the white silhouette
// of a picture and a copy at a new size. Until the interface installs its own
// every answer is none, so nothing is drawn. Main thread only.
class ImageBackend {
public:
    virtual ~ImageBackend() = default;

    // The decoded picture at the (expanded) path; none when it cannot be read,
    // is no picture or is too large to decode.
    virtual std::unique_ptr<SImage> Load(std::string_view path) = 0;
    // The same for a picture file's bytes.
    virtual std::unique_ptr<SImage> Decode(std::string_view bytes) = 0;
    // The symbol image of that name at a point size, tinted when a colour is given.
    virtual std::unique_ptr<SImage> Symbol(
        std::string_view name, double pointSize, std::optional<PColor> tint)
        = 0;
    // Opaque white where the picture is opaque, in proportion to its opacity.
    virtual std::unique_ptr<SImage> Silhouette(const SImage& image) = 0;
    virtual std::unique_ptr<SImage> Resized(const SImage& image, double width, double height) = 0;

    static ImageBackend& Current();
    // Replaces the back end; none restores the empty one.
    static void Install(std::unique_ptr<ImageBackend> backend);
};
