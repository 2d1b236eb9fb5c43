// The MX100 unit dialog's network search: the units that answer are listed,
// and the one chosen gives the working copy its network settings.

#include "drivers/mx100/CMx100SetDlg.h"

#include "drivers/common/AddressControl.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100SearchListDlg.h"
#include "drivers/mx100/DaqmxApi.h"
#include "drivers/mx100/Mx100FoundUnits.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"

#include <cstdio>
#include <vector>

namespace {

std::uint32_t AddressValue(const std::string& text)
{
    unsigned fields[4] = {};
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u", &fields[0], &fields[1], &fields[2], &fields[3]) != 4)
        return 0;
    return (fields[0] & 0xFF) << 24 | (fields[1] & 0xFF) << 16 | (fields[2] & 0xFF) << 8 | (fields[3] & 0xFF);
}

std::vector<Mx100FoundUnit> CollectFoundUnits(int handle)
{
    std::vector<Mx100FoundUnit> units;
    Mx100FoundUnit unit {};
    while (static_cast<int>(units.size()) < daqmx::netinfo::kMostFoundUnits
        && daqmx::getQueryDataMXInitComm(handle, unit.data()) == daqmx::kOk)
        units.push_back(unit);
    SortFoundUnits(units);
    return units;
}

} // namespace

void CMx100SetDlg::Search()
{
    TakeNetworkSettings();
    if (daqmx::openMXInitComm == nullptr) {
        win::MessageBox(GetSafeHwnd(), "DAQMXInitComm.dll の読み込みに失敗しました。", "", MB_OK);
        return;
    }
    int error = 0;
    int handle = 0;
    std::vector<Mx100FoundUnit> units;
    {
        win::CWaitCursor wait;
        handle = daqmx::openMXInitComm(0, &error);
        daqmx::talkQueryMXInitComm(handle);
        units = CollectFoundUnits(handle);
    }
    CMx100SearchListDlg list(handle, units, AddressValue(AddressTextOf(AddressControl())));
    const bool chosen = list.DoModal() == IDOK && list.GetSelection() >= 0;
    daqmx::closeMXInitComm(handle);
    if (!chosen)
        return;
    const Mx100FoundUnit& unit = units[static_cast<std::size_t>(list.GetSelection())];
    const std::string address = Mx100DottedAddress(FoundAddress(unit));
    m_copy->SetIPAddress(address);
    ShowAddressText(AddressControl(), address);
    m_copy->SetSubnetMask(Mx100DottedAddress(FoundMask(unit)));
    m_copy->SetGateway(Mx100DottedAddress(FoundGateway(unit)));
    m_copy->SetHostName(FoundHostName(unit));
}
