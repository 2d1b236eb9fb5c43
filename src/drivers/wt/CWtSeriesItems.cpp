// The numeric items on the meter: channel n is item n + 1, sent as its
// function, element and order and read back into the channel's record.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "drivers/wt/WtFamilyDispatch.h"
#include "drivers/wt/WtProtocol.h"

bool CWtSeries::SendItemSettings(int item)
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::SendItemSettingsWt200, &CWtSeries::SendItemSettingsWt300,
            &CWtSeries::SendItemSettingsWt500, &CWtSeries::SendItemSettingsWt1600,
            &CWtSeries::SendItemSettingsWt1800, &CWtSeries::SendItemSettingsWt3000 },
        item);
}

bool CWtSeries::ReceiveItemSettings(int item)
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::ReceiveItemSettingsWt200, &CWtSeries::ReceiveItemSettingsWt300,
            &CWtSeries::ReceiveItemSettingsWt500, &CWtSeries::ReceiveItemSettingsWt1600,
            &CWtSeries::ReceiveItemSettingsWt1800, &CWtSeries::ReceiveItemSettingsWt3000 },
        item);
}

bool CWtSeries::SendRangeInfo(int channel)
{
    return SendItemSettings(channel);
}

bool CWtSeries::ReceiveRangeInfo(int channel)
{
    return ReceiveItemSettings(channel);
}

bool CWtSeries::SendItemSettingsWt200(int)
{
    ResetIntegratorIfSetWt200();
    SendDataFormatWt200();
    SendMeasureSettingsWt200();
    return true;
}

bool CWtSeries::SendItemSettingsWt300(int item)
{
    return SendItemSettingsWt500(item);
}

bool CWtSeries::SendItemSettingsWt500(int item)
{
    if (item < 0) {
        for (int each = 0; each < m_context->NumOfItem; ++each)
            SendItemSettingsWt500(each);
        return true;
    }
    const CWtSeriesRangeInfo* r = Record(item);
    if (r == nullptr)
        return false;
    return RunExchange(true, [&](DeviceLockGuard&) {
        return SendChecked(FormatText(
            ":NUM:ITEM%s %s,%s;", std::to_string(item + 1).c_str(), r->Function.c_str(), r->Element.c_str()));
    }) != FALSE;
}

bool CWtSeries::SendItemSettingsWt1600(int item)
{
    return SendItemSettingsWt500(item);
}

bool CWtSeries::SendItemSettingsWt1800(int item)
{
    if (item < 0) {
        for (int each = 0; each < m_context->NumOfItem; ++each)
            SendItemSettingsWt1800(each);
        return true;
    }
    const CWtSeriesRangeInfo* r = Record(item);
    if (r == nullptr)
        return false;
    std::string command = FormatText(":NUM:ITEM%d %s,%s", item + 1, r->Function.c_str(), r->Element.c_str());
    if (FunctionHasOrder(r->Function, false))
        command += "," + r->Order;
    return RunExchange(true, [&](DeviceLockGuard&) { return SendChecked(command); }) != FALSE;
}

bool CWtSeries::SendItemSettingsWt3000(int item)
{
    return SendItemSettingsWt500(item);
}

bool CWtSeries::ReceiveItemSettingsWt200(int)
{
    return true;
}

bool CWtSeries::ReceiveItemSettingsWt300(int item)
{
    return ReceiveItemSettingsWt500(item);
}

bool CWtSeries::ReceiveItemSettingsWt500(int item)
{
    const std::string& model = m_context->Equipment;
    const bool sigmaSpelledOut = model == "WT1600" || model == "WT1800";
    if (item >= 0)
        return ReadItemSettings(item, sigmaSpelledOut);
    if (RunExchange(true, [&](DeviceLockGuard&) { return SendHeaderOff(); }) == FALSE)
        return false;
    for (int each = 0; each < m_context->NumOfItem; ++each) {
        if (!ReadItemSettings(each, sigmaSpelledOut))
            return false;
    }
    return true;
}

bool CWtSeries::ReceiveItemSettingsWt1600(int item)
{
    return ReceiveItemSettingsWt500(item);
}

bool CWtSeries::ReceiveItemSettingsWt1800(int item)
{
    return ReceiveItemSettingsWt500(item);
}

bool CWtSeries::ReceiveItemSettingsWt3000(int item)
{
    return ReceiveItemSettingsWt500(item);
}

bool CWtSeries::ReadItemSettings(int item, bool sigmaSpelledOut)
{
    const CWtSeriesRangeInfo* stored = Record(item);
    if (stored == nullptr)
        return false;
    return RunExchange(true, [&](DeviceLockGuard&) {
        const std::string command = FormatText(":NUM:ITEM%d?", item + 1);
        std::string reply;
        if (!SendHeaderOff() || !QueryText(command, reply))
            return false;
        WtProtocol::ItemReply parsed;
        if (!WtProtocol::ParseItemReply(reply, parsed))
            return FailFieldCount(command, reply);
        CWtSeriesRangeInfo copy(*stored);
        std::string* keys[] = { &copy.Function, &copy.Element, &copy.Order };
        for (int i = 0; i < parsed.count; ++i)
            *keys[i] = parsed.fields[i];
        if (sigmaSpelledOut && copy.Element == "SIGM")
            copy.Element = "SIGMA";
        copy.SetItemName(
            GetFunctionText(copy.Function), GetElementText(copy.Element), GetOrderText(copy.Order));
        if (copy.Function != stored->Function || copy.Element != stored->Element || copy.Order != stored->Order)
            TakeFunctionRange(copy);
        SetRangeInfo(item, copy);
        return true;
    }) != FALSE;
}

void CWtSeries::TakeFunctionRange(CWtSeriesRangeInfo& record)
{
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    GetRangeLimits(record.Function, std::string(), lower, upper, decimals);
    record.RangeMin = static_cast<int>(RoundToDigits(lower, decimals));
    record.RangeMax = static_cast<int>(RoundToDigits(upper, decimals));
    record.RangeFlp = decimals;
    record.WtRangeMin = lower;
    record.WtRangeMax = upper;
    record.Unit = GetRangeUnit(record.Function, std::string());
}
