#include "app/LayerLogRoute.h"
#include "app/measure/CZmoApp.h"

namespace {

CZmoApp theApp;

} // namespace

int main(int argc, char** argv)
{
    RouteLayerLogToOperationLog();
    return win::AfxWinMain(argc, argv);
}
