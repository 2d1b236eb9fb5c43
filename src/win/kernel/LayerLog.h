#pragma once
// The layer's own reports (a failed system call, a missing sound device) go to
// one sink that the application points at its operation log; until it does,
// they go to standard error.

#include <string>

namespace win {

using LayerLogSink = void (*)(const std::string& line);

void SetLayerLogSink(LayerLogSink sink);
void LayerLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace win
