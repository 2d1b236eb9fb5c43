// The math channels and constants: sent and read back as a whole, and the
// list of the recorder's math channels that the math records stand for.

#include "drivers/dx_plc/CDXSeries.h"

#include "core/TextUtility.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesLineUse.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"
#include "drivers/dx_plc/DXSeriesTransfer.h"
#include "win/kernel/MessageQueue.h"

#include <algorithm>

namespace {

using DXSeriesProtocol::BeginsWith;
using DXSeriesProtocol::CommandLine;

constexpr int kSmallMathBase = 30;
constexpr int kLargeMathBase = 100;
constexpr int kListingLineMax = 1023;

std::string MathChannelCommand(int channel, const CalcChannelRecord& record)
{
    if (record.Mode == 0)
        return FormatText("SO %d,OFF", channel);
    return FormatText("SO %d,ON,%s,%d,%d,%d,%s", channel, record.Formula.c_str(),
        DXSeriesTransfer::ScaledInteger(record.Min, record.Flp), DXSeriesTransfer::ScaledInteger(record.Max, record.Flp),
        record.Flp, DXSeriesProtocol::UnitTextToDevice(record.Unit).c_str());
}

} // namespace

int CDXSeries::MathBase() const
{
    return DXSeriesModels::IsLargeModel(m_context->TargetLogger) ? kLargeMathBase : kSmallMathBase;
}

bool CDXSeries::SendCalcSettings(int)
{
    DXSeriesContext& c = *m_context;
    if (CalcEnable == 0)
        return true;
    DXSeriesLineUse use(*this);
    if (!use.IsOpen()) {
        SendText(CommandLine("UD0"));
        ReadAck();
        return false;
    }
    const int count = std::clamp(GetModelMathChannels(), 0, CalcChannelTable::kChannels);
    const CalcChannelTable& table = c.CalcTable;
    for (int i = 0; i < count; ++i) {
        const CalcChannelRecord& record = table.Records[static_cast<std::size_t>(i)];
        const std::string& constant = table.Constants[static_cast<std::size_t>(i)];
        if (DXSeriesTransfer::HasUnsafeCharacters(constant))
            return RefuseText(FormatText("送信できない文字があります。[K%02d]", i + 1));
        if (record.Mode != 0
            && (DXSeriesTransfer::HasUnsafeCharacters(record.Formula) || DXSeriesTransfer::HasUnsafeCharacters(record.Unit)))
            return RefuseText(FormatText("CH%d 送信できない文字があります。", i + MathBase() + 1));
    }
    DriverProgress progress(win::IsUiThread(), "演算情報設定中");
    progress.SetRange(2 * count);
    if (!EnterSettingMode()) {
        use.CloseAnyway();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const std::string& constant = table.Constants[static_cast<std::size_t>(i)];
        if (!constant.empty() && !SendAcked(FormatText("SKK%d,%s", i + 1, constant.c_str()))) {
            use.CloseAnyway();
            return false;
        }
        progress.Step();
    }
    for (int j = 0; j < count; ++j) {
        if (!SendAcked(MathChannelCommand(j + MathBase() + 1, table.Records[static_cast<std::size_t>(j)]))) {
            use.CloseAnyway();
            return false;
        }
        progress.Step();
    }
    SendText(CommandLine("UD0"));
    ReadAck();
    return true;
}

bool CDXSeries::ReceiveCalcSettings(int count)
{
    CalcChannelTable& table = m_context->CalcTable;
    if (CalcEnable == 0) {
        for (int i = 0; i < std::clamp(count, 0, CalcChannelTable::kChannels); ++i) {
            table.Records[static_cast<std::size_t>(i)].Mode = 0;
            table.Records[static_cast<std::size_t>(i)].Formula.clear();
        }
        return true;
    }
    DXSeriesLineUse use(*this);
    if (!use.IsOpen())
        return false;
    return ReadMathListing(use) && ReadConstantListing(use);
}

bool CDXSeries::ReadWholeListing(
    DXSeriesLineUse& use, const char* command, const std::function<void(const std::string&)>& take)
{
    if (SendText(CommandLine(command)) < 0) {
        use.CloseAnyway();
        return false;
    }
    for (;;) {
        std::string line;
        if (ReadLine(line, kListingLineMax) < 0) {
            use.CloseAnyway();
            return false;
        }
        if (BeginsWith(line, "EN"))
            return true;
        take(line);
    }
}

bool CDXSeries::ReadMathListing(DXSeriesLineUse& use)
{
    CalcChannelTable& table = m_context->CalcTable;
    return ReadWholeListing(use, "SO?", [&](const std::string& line) {
        int index = 0;
        CalcChannelRecord record;
        if (DXSeriesTransfer::ParseMathLine(line, MathBase() + 1, index, record) != DXSeriesTransfer::MathLine::Ignored)
            table.Records[static_cast<std::size_t>(index)] = record;
    });
}

bool CDXSeries::ReadConstantListing(DXSeriesLineUse& use)
{
    CalcChannelTable& table = m_context->CalcTable;
    return ReadWholeListing(use, "SK?", [&](const std::string& line) {
        int index = 0;
        std::string text;
        if (DXSeriesTransfer::ParseConstantLine(line, index, text))
            table.Constants[static_cast<std::size_t>(index)] = text;
    });
}

void CDXSeries::SetCalcEnable(bool on)
{
    CalcEnable = on ? 1 : 0;
    if (on)
        RebuildMathChannels();
    else
        CalcChannelMax = 0;
}

void CDXSeries::SetCalcTable(const CalcChannelTable& table)
{
    m_context->CalcTable = table;
    RebuildMathChannels();
}

void CDXSeries::GetCalcTable(CalcChannelTable& table)
{
    table = m_context->CalcTable;
}

void CDXSeries::RebuildMathChannels()
{
    DXSeriesContext& c = *m_context;
    CalcChannelMax = 0;
    c.CalcChannelNo.fill(-1);
    if (CalcEnable == 0)
        return;
    for (int i = 0; i < CalcChannelTable::kChannels; ++i) {
        if (c.CalcTable.Records[static_cast<std::size_t>(i)].Mode == 0)
            continue;
        c.CalcChannelNo[static_cast<std::size_t>(CalcChannelMax++)] = i + MathBase();
        c.LastMathChannel = i + MathBase() + 1;
    }
}
