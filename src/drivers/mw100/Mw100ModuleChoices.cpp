#include "drivers/mw100/Mw100ModuleChoices.h"

#include "drivers/mw100/Mw100Models.h"

namespace Mw100ModuleChoices {

const std::vector<ModuleView>& Views()
{
    using namespace Mw100Models;
    static const std::vector<ModuleView> views = {
        { 0, "None", 0, false, "無し" },
        { kUniversalM10, "ﾕﾆﾊﾞｰｻﾙ\n10ch\nMX110-\nUNV-M10", 10, true, "ﾕﾆﾊﾞｰｻﾙ 10ch (MX110-UNV-M10)" },
        { kUniversalH04, "ﾕﾆﾊﾞｰｻﾙ\n4ch\nMX110-\nUNV-H04", 4, true, "ﾕﾆﾊﾞｰｻﾙ  4ch (MX110-UNV-H04)" },
        { kVoltRtd, "4W-RTD\n6ch\nMX110-\nV4R-M06", 6, true, "4W-RTD   6ch (MX110-V4R-M06)" },
        { kDigital, "DI\n10ch DC5V\nMX115-\nD05-H10", 10, true, "DI 10ch DC5V (MX115-D05-H10)" },
        { kDigitalLevel, "DI\n10ch DC24V\nMX115-\nD24-H10", 10, true, "DI 10ch DC24V(MX115-D24-H10)" },
        { kStrainNdi, "STRAIN\n4ch\nMX112-\nNDI-M04", 4, true, "STRAIN 4ch   (MX112-NDI-M04)" },
        { kStrainB35, "STRAIN\n4ch\nMX112-\nB35-M04", 4, true, "STRAIN 4ch   (MX112-B35-M04)" },
        { kStrainB12, "STRAIN\n4ch\nMX112-\nB12-M04", 4, true, "STRAIN 4ch   (MX112-B12-M04)" },
        { kDoModule, "DO\n10ch\nMX125-\nMKC-M10", 0, false, "DO 10ch      (MX125-MKC-M10)" },
        { kAoModule, "AO\n8ch\nMX120-\nVAO-M08", 0, false, "AO  8ch      (MX120-VAO-M08)" },
        { kPwmModule, "PWM\n8ch\nMX120-\nPWM-M08", 0, false, "PWM 8ch      (MX120-PWM-M08)" },
        { kVtd, "30AI\n10ch\nMX110-\nVTD-L30", 10, true, "30AI  10ch   (MX110-VTD-L30)" },
        { kPulse, "Pulse\n10ch\nMX114-\nPLS-M10", 10, true, "Pulse 10ch   (MX114-PLS-M10)" },
        { kCan, "CAN\n10ch\nMX118-\nCAN-M10", 10, true, "CAN   10ch   (MX118-CAN-M10)" },
        { kCanDouble, "CAN\n10ch\nMX118-\nCAN-M20", 10, true, "CAN   10ch   (MX118-CAN-M20)" },
        { kCanTriple, "CAN\n10ch\nMX118-\nCAN-M30", 10, true, "CAN   10ch   (MX118-CAN-M30)" },
        { kCanContinued, "CAN\n10ch\nMX118-\nCAN----", 10, false, "CAN   10ch   (MX118-CAN----)" },
    };
    return views;
}

const ModuleView& ViewOf(int code)
{
    for (const ModuleView& view : Views()) {
        if (view.Code == code)
            return view;
    }
    return Views().front();
}

std::vector<ListChoice> ListChoices()
{
    std::vector<ListChoice> choices;
    for (const ModuleView& view : Views())
        choices.push_back({ view.ListText, view.Code });
    return choices;
}

} // namespace Mw100ModuleChoices
