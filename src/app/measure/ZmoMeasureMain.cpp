#include "app/measure/CZmoApp.h"
#include "core/LayerLogRoute.h"

namespace {

CZmoApp theApp;

} // namespace

int main(int argc, char** argv)
{
    RouteLayerLogToOperationLog();
    return win::AfxWinMain(argc, argv);
}
