// The unit's alarms: the acknowledge, one level changed while measuring and
// the changed levels sent, the Modbus computation channels' alarms and the
// alarm kinds the dialogs offer.

#include "drivers/mw100/CMw100.h"

#include "core/TextUtility.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/mw100/Mw100Transfer.h"
#include "win/kernel/MessageQueue.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr int kShortestAlarmLine = 4;

// The request lock of a driver for one scope.
class RequestLockScope {
public:
    explicit RequestLockScope(CV4Logger& driver)
        : m_driver(driver)
    {
        m_driver.LockRequests();
    }
    ~RequestLockScope() { m_driver.UnlockRequests(); }
    RequestLockScope(const RequestLockScope&) = delete;
    RequestLockScope& operator=(const RequestLockScope&) = delete;

private:
    CV4Logger& m_driver;
};

} // namespace

bool CMw100::AlarmAck()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    RequestLockScope lock(*this);
    if (!Exchange("AK0"))
        return false;
    for (int n = 1; n <= Mw100Context::kOutputs; ++n)
        if (IsComDo(n) && m_context->DoInfo[Mw100Models::OutputIndex(n)].DoComUseAlarm)
            RequestDoState(FormatText("%02d", n), 0);
    return true;
}

void CMw100::SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis)
{
    if (channel < 0 || channel >= Mw100Context::kRecords || level < 0 || level >= 4)
        return;
    CMw100RangeInfo& r = Record(channel);
    r.AlarmType[level] = kind;
    r.SetAlarmValue(level, value);
    r.SetAlarmHysteresis(level, hysteresis);
    m_context->AlarmChanged[static_cast<std::size_t>(channel)] = 1;
}

bool CMw100::ChangedAlarmLines(int channel, std::string& alarms, std::string& hysteresis) const
{
    const CMw100RangeInfo& r = Record(channel);
    Mw100Transfer::RelayRule rule = RelayRule();
    rule.ServerMode = false;
    hysteresis.clear();
    if (channel < ChannelMax) {
        alarms = Mw100Transfer::AlarmLine("SA", r.LoggerChannel, r, r.Mode == "SKIP", rule);
        hysteresis = Mw100Transfer::HysteresisLine(r);
        return true;
    }
    const int m = m_context->CalcChannelNo[static_cast<std::size_t>(channel - ChannelMax)];
    alarms = m < 0 ? std::string(";;;") : Mw100Transfer::AlarmLine("SAA", m + 1, r, false, rule);
    return false;
}

template <class Emit> void CMw100::ForEachChangedAlarm(Emit emit)
{
    const int count = std::min(ChannelMax + CalcChannelMax + ExtraChannelMax, Mw100Context::kRecords);
    for (int c = 0; c < count; ++c) {
        BYTE& changed = m_context->AlarmChanged[static_cast<std::size_t>(c)];
        if (!changed)
            continue;
        std::string alarms;
        std::string hysteresis;
        const bool input = ChangedAlarmLines(c, alarms, hysteresis);
        emit(alarms, input ? &hysteresis : nullptr);
        changed = 0;
    }
}

void CMw100::SendAlarmSettings()
{
    if (!Enable || !Connected)
        return;
    // Refusals are not reported: the flags are cleared all the same.
    ForEachChangedAlarm([this](const std::string& alarms, const std::string* hysteresis) {
        if (alarms.size() >= kShortestAlarmLine)
            Exchange(alarms);
        if (hysteresis != nullptr)
            Exchange(*hysteresis);
    });
}

void CMw100::SendChangedAlarms()
{
    ForEachChangedAlarm([](const std::string& alarms, const std::string* hysteresis) {
        std::printf("%s\n", alarms.c_str());
        if (hysteresis != nullptr)
            std::printf("%s\n", hysteresis->c_str());
    });
    std::fflush(stdout);
}

bool CMw100::SendModbusAlarmSettings(int channel)
{
    const bool opened = !Connected;
    if (opened && (!Open() || !Connected))
        return false;
    const bool sent = EnterSettingMode() ? SendModbusChannels(channel) : (Close(), false);
    if (opened)
        Close();
    return sent;
}

bool CMw100::ServesAllUnits()
{
    return m_context->ModbusSettings.ModbusClientMode != 0;
}

bool CMw100::SendModbusChannels(int channel)
{
    const Mw100Context& c = *m_context;
    const int first = ChannelMax + CalcChannelMax;
    if (channel >= 0)
        return channel < first || channel >= Mw100Context::kRecords
            || SendCalcChannelRange(channel - first + c.FirstModbusCalcIndex, Record(channel));
    DriverProgress progress(win::IsUiThread(), FormatText("Modbus警報設定送信中 %s", GetConnectionText().c_str()).c_str());
    progress.SetRange(ExtraChannelMax);
    for (int i = 0; i < ExtraChannelMax && first + i < Mw100Context::kRecords; ++i) {
        if (!SendCalcChannelRange(c.FirstModbusCalcIndex + i, Record(first + i)))
            return false;
        progress.Step();
    }
    return true;
}

std::string CMw100::GetAlarmKindText(int kind)
{
    static const char* const kTexts[] = { "OFF", "High", "Low", "dH", "dL", "rH", "rL", "tH", "tL" };
    return kind >= 0 && kind < static_cast<int>(std::size(kTexts)) ? kTexts[kind] : "";
}

void CMw100::GetValueTypes(std::vector<int>& types, const CRangeInfo* record)
{
    types = { 0, 1, 2 };
    if (record != nullptr && record->DeltaFlag)
        types.insert(types.end(), { 3, 4 });
    if (record == nullptr || record->Mode != "MATH")
        types.insert(types.end(), { 5, 6 });
    types.insert(types.end(), { 7, 8 });
}
