#pragma once

#include "graphics/imagecodec/DecodedImage.h"
#include "graphics/imagecodec/JPEGError.h"

#include <array>
#include <cstdint>
#include <vector>

// Writes an opaque picture as a baseline JFIF JPEG into memory. One writer
// per picture.
class JPEGWriter {
public:
    JPEGWriter() = default;
    JPEGWriter(const JPEGWriter&) = delete;
    JPEGWriter& operator=(const JPEGWriter&) = delete;
    ~JPEGWriter();

    // The JPEG bytes, alpha ignored; empty when libjpeg fails.
    std::vector<uint8_t> Write(const DecodedImage& opaque, int quality, double dotsPerInch);

private:
    bool Compress(const DecodedImage& opaque, int quality, double dotsPerInch);

    static void StartBuffer(j_compress_ptr info);
    static boolean FlushBuffer(j_compress_ptr info);
    static void FinishBuffer(j_compress_ptr info);

    jpeg_compress_struct info{};
    jpeg_destination_mgr destination{};
    JPEGErrorExit error;
    std::array<JOCTET, 16384> buffer{};
    std::vector<uint8_t> output;
};
