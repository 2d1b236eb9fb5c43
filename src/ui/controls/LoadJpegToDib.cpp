#include "ui/controls/LoadJpegToDib.h"

#include "core/OperationLog.h"
#include "ui/controls/Dib.h"
#include "ui/controls/DibShape.h"
#include "win/io/StdioFile.h"
#include "win/painting/DibLimits.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// What the decoder may take besides the DIB: the coefficients of a progressive picture at the pixel cap (6 bytes a
// pixel) and the two-pass quantizer's whole-image buffer (3 bytes a pixel), with room for the line buffers.
constexpr long kMaxDecoderMemory = long(kMaxDibPixels * 10);
// Encoders write about ten scans; thousands of empty scans would make each one a pass over the whole picture.
constexpr int kMaxProgressiveScans = 100;

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    char message[JMSG_LENGTH_MAX];
};

struct JpegProgress {
    jpeg_progress_mgr manager;
    JpegError* error;
};

// What a fatal error leaves to clean up. It lives in the caller's frame: the jump out of the library skips
// destructors, so the decoding frame holds nothing that needs one.
struct JpegLoad {
    jpeg_decompress_struct decoder;
    JpegError error;
    JpegProgress progress;
    win::GlobalMemory dib;
};

void JpegErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->exit, 1);
}

[[noreturn]] void Refuse(JpegError& error, const char* reason)
{
    std::snprintf(error.message, sizeof error.message, "%s", reason);
    std::longjmp(error.exit, 1);
}

void JpegScanLimit(j_common_ptr info)
{
    const auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    if (decoder->progressive_mode && decoder->input_scan_number > kMaxProgressiveScans)
        Refuse(*progress->error, "too many scans");
}

bool FitsInDib(JDIMENSION width, JDIMENSION height)
{
    return width > 0 && height > 0 && std::uint64_t(width) * std::uint64_t(height) <= kMaxDibPixels;
}

void WriteColorTable(const jpeg_decompress_struct& decoder, BYTE* table)
{
    auto put = [table](int index, JSAMPLE red, JSAMPLE green, JSAMPLE blue) {
        const RGBQUAD quad { blue, green, red, 0 };
        std::memcpy(table + index * sizeof quad, &quad, sizeof quad);
    };
    if (decoder.jpeg_color_space == JCS_GRAYSCALE) {
        for (int i = 0; i < 256; ++i)
            put(i, JSAMPLE(i), JSAMPLE(i), JSAMPLE(i));
        return;
    }
    JSAMPARRAY map = decoder.colormap;
    const JSAMPROW red = map[0];
    const JSAMPROW green = decoder.out_color_components > 1 ? map[1] : red;
    const JSAMPROW blue = decoder.out_color_components > 2 ? map[2] : green;
    for (int i = 0; i < decoder.actual_number_of_colors && i < 256; ++i)
        put(i, red[i], green[i], blue[i]);
}

// False on a fatal error of the library or when no DIB can hold the picture; the caller cleans up.
bool Decode(JpegLoad& load, std::FILE* file)
{
    jpeg_decompress_struct& decoder = load.decoder;
    decoder.err = jpeg_std_error(&load.error.manager);
    load.error.manager.error_exit = JpegErrorExit;
    if (setjmp(load.error.exit) != 0)
        return false;
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = kMaxDecoderMemory;
    load.progress.manager.progress_monitor = JpegScanLimit;
    load.progress.error = &load.error;
    decoder.progress = &load.progress.manager;
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    if (decoder.jpeg_color_space != JCS_GRAYSCALE) {
        decoder.quantize_colors = TRUE;
        decoder.desired_number_of_colors = 256;
    }
    if (!FitsInDib(decoder.image_width, decoder.image_height))
        Refuse(load.error, "image too large");
    jpeg_start_decompress(&decoder);
    load.dib
        = CreateDibWithPalette(int(decoder.output_width), int(decoder.output_height), decoder.output_components * 8);
    DibShape shape;
    if (!ReadDibShape(load.dib.Data(), load.dib.Size(), shape) || shape.bitCount != 8) {
        std::strcpy(load.error.message, "no memory for the picture");
        return false;
    }
    WriteColorTable(decoder, load.dib.Data() + shape.headerSize);
    JSAMPARRAY line = (*decoder.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE, decoder.output_width * decoder.output_components, 1);
    // The first line decoded is the picture's top row, the DIB's last.
    BYTE* row = load.dib.Data() + shape.PixelOffset() + (shape.height - 1) * shape.rowBytes;
    for (JDIMENSION y = 0; y < decoder.output_height; ++y) {
        jpeg_read_scanlines(&decoder, line, 1);
        std::memcpy(row, line[0], decoder.output_width);
        row -= shape.rowBytes;
    }
    jpeg_finish_decompress(&decoder);
    return true;
}

} // namespace

win::GlobalMemory LoadJpegToDib(const std::string& path)
{
    std::FILE* file = win::OpenStdioFile(path, "rb");
    if (file == nullptr)
        return win::GlobalMemory();
    JpegLoad load {};
    const bool decoded = Decode(load, file);
    jpeg_destroy_decompress(&load.decoder);
    std::fclose(file);
    if (!decoded) {
        WriteLog("JPEG ファイルを読み込めません: %s (%s)\n", path.c_str(), load.error.message);
        return win::GlobalMemory();
    }
    return std::move(load.dib);
}
