#pragma once
// A JPEG stream written by the library's own compressor, the first row given
// being the picture's top: fixtures of the loader's tests and seeds of its
// fuzz target.

#include "win/kernel/WinTypes.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zmotest {

using JpegPixel = std::function<std::vector<JSAMPLE>(int x, int y)>;
using JpegEncoderSetup = std::function<void(jpeg_compress_struct&)>;

inline std::string JpegBytes(
    int width, int height, bool grey, const JpegPixel& pixel, const JpegEncoderSetup& setup = {})
{
    jpeg_compress_struct encoder;
    jpeg_error_mgr error;
    encoder.err = jpeg_std_error(&error);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = JDIMENSION(width);
    encoder.image_height = JDIMENSION(height);
    encoder.input_components = grey ? 1 : 3;
    encoder.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 95, TRUE);
    if (setup)
        setup(encoder);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<JSAMPLE> line(std::size_t(width) * std::size_t(encoder.input_components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::vector<JSAMPLE> value = pixel(x, y);
            std::copy(value.begin(), value.end(), line.begin() + std::ptrdiff_t(x) * encoder.input_components);
        }
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

} // namespace zmotest
