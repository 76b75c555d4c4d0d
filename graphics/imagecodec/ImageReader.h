#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// What a picture file's header claims: its pixels and its resolution in dots
// per inch (72 when the file gives none).
struct ImageHeader {
    uint32_t pixelsWide = 0;
    uint32_t pixelsHigh = 0;
    double dotsPerInchX = 72;
    double dotsPerInchY = 72;
};

// One picture format's decoder over bytes held in memory. The header comes
// first, so the caller can refuse a picture before anything is allocated for
// its pixels; the pixels then go into a buffer the caller sized from it.
// Readers never read outside the bytes and report bad data as failure.
class ImageReader {
public:
    virtual ~ImageReader() = default;

    // None when the header cannot be read.
    virtual std::optional<ImageHeader> ReadHeader() = 0;
    // Premultiplied RGBA rows, top-down, of the size the header gave; only
    // after ReadHeader succeeded. False when the data is bad or ends early.
    virtual bool ReadPixels(uint8_t* rgba) = 0;

    // The reader for the format the bytes begin with (PNG, JPEG, TIFF, GIF);
    // none for any other. The bytes must outlive the reader.
    static std::unique_ptr<ImageReader> For(std::span<const uint8_t> bytes);
};

std::unique_ptr<ImageReader> MakePNGReader(std::span<const uint8_t> bytes);
std::unique_ptr<ImageReader> MakeJPEGReader(std::span<const uint8_t> bytes);
std::unique_ptr<ImageReader> MakeTIFFReader(std::span<const uint8_t> bytes);
std::unique_ptr<ImageReader> MakeGIFReader(std::span<const uint8_t> bytes);
