/*
 * Decodes the first image of a GIF from memory into RGBA. giflib pulls its input through a
 * callback that consumes a span, so the decoder only moves forward. Reading the header opens the
 * decoder, walks to the first image descriptor and settles the canvas size. Reading the pixels
 * carries on from that exact position, relying on the frame, size and transparent index left
 * behind by the header step.
 */
#include "graphics/imagecodec/ImageReader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The bytes not yet handed to giflib.
struct GIFInput {
    std::span<const uint8_t> rest;
};

// Handing back fewer bytes than asked for is how giflib learns that the data has ended. The input
// is found through UserData, which DGifOpen sets to the pointer it was given.
int Read(GifFileType* gif, GifByteType* into, int count)
{
    auto& input = *static_cast<GIFInput*>(gif->UserData);
    const size_t taken = std::min(input.rest.size(), size_t(std::max(count, 0)));
    std::memcpy(into, input.rest.data(), taken);
    input.rest = input.rest.subspan(taken);
    return int(taken);
}

// The first frame of a GIF, placed on its canvas; what the frame leaves
// uncovered, and its transparent colour, stay transparent.
class GIFReader final : public ImageReader {
public:
    explicit GIFReader(std::span<const uint8_t> bytes) : input{bytes} {}
    // giflib keeps the address of the input member, and the destructor closes the handle, so a
    // copy would read through another object and close the same handle twice.
    GIFReader(const GIFReader&) = delete;
    GIFReader& operator=(const GIFReader&) = delete;
    ~GIFReader() override
    {
        if (gif)
            DGifCloseFile(gif, nullptr);
    }

    std::optional<ImageHeader> ReadHeader() override
    {
        int error = 0;
        gif = DGifOpen(&input, Read, &error);
        if (!gif || !ReachFirstFrame())
            return std::nullopt;
        const GifImageDesc& frame = gif->Image;
        // A negative Left or Top would place the row address in ReadPixels before the buffer.
        if (frame.Left < 0 || frame.Top < 0 || frame.Width <= 0 || frame.Height <= 0)
            return std::nullopt;
        // A frame reaching past the declared canvas widens it rather than being cut.
        width = std::max(gif->SWidth, frame.Left + frame.Width);
        // A canvas 100 high with a frame 20 high at Top 90 becomes 110, so each frame row has room
        // in the buffer.
        height = std::max(gif->SHeight, frame.Top + frame.Height);
        return ImageHeader{uint32_t(width), uint32_t(height)};
    }

    bool ReadPixels(uint8_t* rgba) override
    {
        const GifImageDesc& frame = gif->Image;
        // A frame's own colour table takes precedence over the one shared by the whole file.
        const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        if (!colours || !colours->Colors)
            return false;
        // All zeros is transparent black, so pixels skipped below need no write of their own.
        std::memset(rgba, 0, size_t(width) * size_t(height) * 4);
        std::vector<GifPixelType> line(size_t(frame.Width));
        for (int row : RowOrder(frame)) {
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
                return false;
            uint8_t* out = rgba + (size_t(frame.Top + row) * size_t(width) + size_t(frame.Left)) * 4;
            for (GifPixelType index : line) {
                // An index beyond the colour table leaves its pixel clear instead of reading past
                // the table. Without a transparent colour, the stored value is negative and equals
                // no index.
                if (index != transparent && index < colours->ColorCount) {
                    const GifColorType& colour = colours->Colors[index];
                    out[0] = colour.Red;
                    out[1] = colour.Green;
                    out[2] = colour.Blue;
                    // Pixels are either fully opaque or untouched, so the colours need no
                    // premultiplying.
                    out[3] = 255;
                }
                out += 4;
            }
        }
        return true;
    }

private:
    // Walks the records up to the first image, keeping the transparent colour
    // of the graphic control block that goes with it.
    bool ReachFirstFrame()
    {
        for (;;) {
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif, &record) == GIF_ERROR)
                return false;
            // Reading the descriptor fills gif->Image and leaves the decoder at the frame's first
            // line.
            if (record == IMAGE_DESC_RECORD_TYPE)
                return DGifGetImageDesc(gif) != GIF_ERROR;
            if (record != EXTENSION_RECORD_TYPE)
                return false;
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                return false;
            // The first byte of a block is its length and the data follows it; a graphic control
            // block carries 4 bytes.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_ERROR)
                    transparent = control.TransparentColor;
            }
            // The remaining sub-blocks must be consumed up to the null that ends them, or the next
            // record would be read from the middle of this extension.
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    return false;
        }
    }

    // The frame's rows in the order they are stored: four passes when interlaced.
    static std::vector<int> RowOrder(const GifImageDesc& frame)
    {
        std::vector<int> rows;
        rows.reserve(size_t(frame.Height));
        if (!frame.Interlace) {
            for (int row = 0; row < frame.Height; ++row)
                rows.push_back(row);
            return rows;
        }
        // For 10 rows the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        constexpr int kStart[] = {0, 4, 2, 1};
        constexpr int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = kStart[pass]; row < frame.Height; row += kStep[pass])
                rows.push_back(row);
        return rows;
    }

    GIFInput input;
    GifFileType* gif = nullptr;
    int width = 0;
    int height = 0;
    int transparent = NO_TRANSPARENT_COLOR;
};

} // namespace

std::unique_ptr<ImageReader> MakeGIFReader(std::span<const uint8_t> bytes)
{
    return std::make_unique<GIFReader>(bytes);
}
