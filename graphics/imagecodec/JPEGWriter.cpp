/*
 * Compresses four-byte pixels to JPEG through libjpeg and collects the result in memory. Write
 * runs Compress, which sets the compressor up and feeds it one row at a time, while libjpeg calls
 * back into the static buffer functions. Compressed bytes gather in the fixed buffer and move to
 * output whenever it fills, and the remainder follows at the end.
 */
#include "graphics/imagecodec/JPEGWriter.h"

#include <cmath>

namespace {

JPEGWriter& Owner(j_compress_ptr info) { return *static_cast<JPEGWriter*>(info->client_data); }

} // namespace

JPEGWriter::~JPEGWriter() { jpeg_destroy_compress(&info); }

std::vector<uint8_t> JPEGWriter::Write(const DecodedImage& opaque, int quality, double dotsPerInch)
{
    if (!Compress(opaque, quality, dotsPerInch))
        return {};
    // output is a member, so without the move the return would copy it.
    return std::move(output);
}

bool JPEGWriter::Compress(const DecodedImage& opaque, int quality, double dotsPerInch)
{
    info.err = error.Install();
    // A longjmp to error.jump lands here with a nonzero value, so this has to stand before the
    // libjpeg calls that can fail.
    if (setjmp(error.jump))
        return false;
    jpeg_create_compress(&info);
    // The callbacks receive only the libjpeg struct and find their writer through this pointer.
    info.client_data = this;
    destination.init_destination = StartBuffer;
    destination.empty_output_buffer = FlushBuffer;
    destination.term_destination = FinishBuffer;
    info.dest = &destination;
    info.image_width = JDIMENSION(opaque.size.pixelsWide);
    info.image_height = JDIMENSION(opaque.size.pixelsHigh);
    info.input_components = 4;
    // Set before jpeg_set_defaults, which chooses the JPEG's own colour space from it.
    info.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.write_JFIF_header = TRUE;
    // The density follows jpeg_set_defaults, which would reset it.
    info.density_unit = 1;
    info.X_density = UINT16(std::lround(dotsPerInch));
    info.Y_density = info.X_density;
    jpeg_start_compress(&info, TRUE);
    const size_t stride = size_t(opaque.size.pixelsWide) * 4;
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const but only reads them.
        JSAMPROW row = const_cast<JSAMPLE*>(opaque.rgba.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

void JPEGWriter::StartBuffer(j_compress_ptr info)
{
    JPEGWriter& writer = Owner(info);
    writer.destination.next_output_byte = writer.buffer.data();
    writer.destination.free_in_buffer = writer.buffer.size();
}

boolean JPEGWriter::FlushBuffer(j_compress_ptr info)
{
    JPEGWriter& writer = Owner(info);
    writer.output.insert(writer.output.end(), writer.buffer.begin(), writer.buffer.end());
    StartBuffer(info);
    return TRUE;
}

void JPEGWriter::FinishBuffer(j_compress_ptr info)
{
    JPEGWriter& writer = Owner(info);
    // The last buffer is seldom full: with 384 of the 16384 bytes still free, 16000 are appended.
    const size_t used = writer.buffer.size() - writer.destination.free_in_buffer;
    writer.output.insert(writer.output.end(), writer.buffer.begin(), writer.buffer.begin() + used);
}
