#include "core/LayerLogRoute.h"

#include "core/OperationLog.h"
#include "win/kernel/LayerLog.h"
#include "win/text/Cp932.h"

namespace {

// The layer writes UTF-8; the log holds cp932.
void WriteLayerLine(const std::string& line)
{
    WriteLog("%s\n", win::Utf8ToCp932(line).c_str());
}

} // namespace

void RouteLayerLogToOperationLog()
{
    win::SetLayerLogSink(WriteLayerLine);
}
