#include "win/kernel/LayerLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace win {

namespace {

void WriteToStandardError(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::atomic<LayerLogSink> g_sink { WriteToStandardError };

} // namespace

void SetLayerLogSink(LayerLogSink sink)
{
    g_sink.store(sink ? sink : WriteToStandardError);
}

void LayerLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    g_sink.load()(std::string(text.data()));
}

} // namespace win
