#include "app/LayerLogRoute.h"

#include "app/OperationLog.h"
#include "win/Cp932.h"
#include "win/LayerLog.h"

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
