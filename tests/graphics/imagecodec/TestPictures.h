#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Builders of small picture files for the codec's tests, written with the
// format libraries themselves so the reader is checked against them.
namespace TestPictures {

using Bytes = std::vector<uint8_t>;

// Straight (not premultiplied) RGBA pixels, rows top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

Pixels Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// Opaque pixels that differ from their neighbours, which compress badly.
Pixels Noise(int width, int height);

// dotsPerInch 0 writes no resolution.
Bytes MakePNG(const Pixels& pixels, double dotsPerInch = 0);
// A PNG that has its header and a scrap of image data, enough for the header
// to be read, claiming any size.
Bytes PNGHeader(uint32_t width, uint32_t height);

enum class TIFFUnit { None = 1, Inch = 2, Centimetre = 3 };
Bytes MakeTIFF(const Pixels& pixels, double resolution = 0, TIFFUnit unit = TIFFUnit::Inch);
// A greyscale TIFF claiming any size, with a few bytes of strip data.
Bytes TIFFHeader(uint32_t width, uint32_t height);

// A frame of palette indices placed on a GIF's canvas.
struct GIFFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    int transparent = -1;
    std::vector<uint8_t> indices; // rows top-down, as they appear on the canvas
};
// Palette: index i is (i * 16, 255 - i * 16, i % 2 * 255) for 16 colours.
Bytes MakeGIF(int canvasWidth, int canvasHeight, const std::vector<GIFFrame>& frames);
uint8_t PaletteRed(int index);

// Rewrites the density of a JPEG's JFIF header (unit 0 aspect, 1 inch, 2 cm).
void SetJFIFDensity(Bytes& jpeg, uint8_t unit, uint16_t x, uint16_t y);
// Rewrites the frame size a JPEG's header claims.
void SetJPEGSize(Bytes& jpeg, uint16_t width, uint16_t height);
// Where a marker (0xFF then code) first occurs; jpeg.size() when absent.
size_t FindMarker(const Bytes& jpeg, uint8_t code);

} // namespace TestPictures
