#include "app/measure/CZmoApp.h"
#include "core/LayerLogRoute.h"

namespace {

CZmoApp theApp { ZMO_SIMULATED_ACQUISITION ? CZmoApp::Acquisition::Simulated : CZmoApp::Acquisition::Instruments };

} // namespace

int main(int argc, char** argv)
{
    RouteLayerLogToOperationLog();
    return win::AfxWinMain(argc, argv);
}
