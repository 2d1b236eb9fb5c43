#include "acquisition/engine/CV4Logger.h"
#include "app/measure/CZmoApp.h"
#include "core/LayerLogRoute.h"
#include "win/system/Process.h"

namespace {

CZmoApp theApp { ZMO_SIMULATED_ACQUISITION ? CZmoApp::Acquisition::Simulated : CZmoApp::Acquisition::Instruments };

} // namespace

int main(int argc, char** argv)
{
    RouteLayerLogToOperationLog();
    const int code = win::AfxWinMain(argc, argv);
    // A reader the stop had to leave inside a unit's call still runs: the
    // program ends without destroying what that call may use.
    if (CV4Logger::AbandonedReaders() > 0)
        win::EndProcessAtOnce(code);
    return code;
}
