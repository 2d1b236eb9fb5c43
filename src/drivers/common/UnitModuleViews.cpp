#include "drivers/common/UnitModuleViews.h"

namespace UnitModuleViews {

const std::vector<ModuleView>& Views()
{
    static const std::vector<ModuleView> views = {
        { 0, "None", 0, false, "無し" },
        { static_cast<int>(0xF0001C10u), "ﾕﾆﾊﾞｰｻﾙ\n10ch\nMX110-\nUNV-M10", 10, true, "ﾕﾆﾊﾞｰｻﾙ 10ch (MX110-UNV-M10)" },
        { static_cast<int>(0xF0000010u), "ﾕﾆﾊﾞｰｻﾙ\n4ch\nMX110-\nUNV-H04", 4, true, "ﾕﾆﾊﾞｰｻﾙ  4ch (MX110-UNV-H04)" },
        { static_cast<int>(0xB0101F10u), "4W-RTD\n6ch\nMX110-\nV4R-M06", 6, true, "4W-RTD   6ch (MX110-V4R-M06)" },
        { 0x10003010, "DI\n10ch DC5V\nMX115-\nD05-H10", 10, true, "DI 10ch DC5V (MX115-D05-H10)" },
        { 0x10003210, "DI\n10ch DC24V\nMX115-\nD24-H10", 10, true, "DI 10ch DC24V(MX115-D24-H10)" },
        { 0x01004010, "STRAIN\n4ch\nMX112-\nNDI-M04", 4, true, "STRAIN 4ch   (MX112-NDI-M04)" },
        { 0x01004110, "STRAIN\n4ch\nMX112-\nB35-M04", 4, true, "STRAIN 4ch   (MX112-B35-M04)" },
        { 0x01004210, "STRAIN\n4ch\nMX112-\nB12-M04", 4, true, "STRAIN 4ch   (MX112-B12-M04)" },
        { 0x00402010, "DO\n10ch\nMX125-\nMKC-M10", 0, false, "DO 10ch      (MX125-MKC-M10)" },
        { 0x0080C010, "AO\n8ch\nMX120-\nVAO-M08", 0, false, "AO  8ch      (MX120-VAO-M08)" },
        { 0x0020C810, "PWM\n8ch\nMX120-\nPWM-M08", 0, false, "PWM 8ch      (MX120-PWM-M08)" },
        { static_cast<int>(0xD0001130u), "30AI\n10ch\nMX110-\nVTD-L30", 10, true, "30AI  10ch   (MX110-VTD-L30)" },
        { kPulse, "Pulse\n10ch\nMX114-\nPLS-M10", 10, true, "Pulse 10ch   (MX114-PLS-M10)" },
        { 0x00085110, "CAN\n10ch\nMX118-\nCAN-M10", 10, true, "CAN   10ch   (MX118-CAN-M10)" },
        { 0x00085220, "CAN\n10ch\nMX118-\nCAN-M20", 10, true, "CAN   10ch   (MX118-CAN-M20)" },
        { 0x00085330, "CAN\n10ch\nMX118-\nCAN-M30", 10, true, "CAN   10ch   (MX118-CAN-M30)" },
        { 0x00085000, "CAN\n10ch\nMX118-\nCAN----", 10, false, "CAN   10ch   (MX118-CAN----)" },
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

std::vector<ListChoice> ListChoices(bool withPulse)
{
    std::vector<ListChoice> choices;
    for (const ModuleView& view : Views()) {
        if (withPulse || view.Code != kPulse)
            choices.push_back({ view.ListText, view.Code });
    }
    return choices;
}

} // namespace UnitModuleViews
