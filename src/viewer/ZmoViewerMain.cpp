#include "core/LayerLogRoute.h"
#include "viewer/CViewerApp.h"

namespace {

CViewerApp theApp;

} // namespace

int main(int argc, char** argv)
{
    RouteLayerLogToOperationLog();
    return win::AfxWinMain(argc, argv);
}
