// Preparing a measurement on the unit (server setting, FIFO intervals, the
// modules' FIFOs and the channel map, measurement mode, transmission outputs)
// and starting and stopping its FIFOs.

#include "drivers/mw100/CMw100.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/mw100/Mw100LineTimeout.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/MessageQueue.h"

#include <cstdlib>

namespace {

constexpr DWORD kModbusSettleMs = 5000;
constexpr int kRecordStartTimeout = 60;
constexpr int kRecordingBit = 0x2;
const char kIntervalFailed[] = "測定インターバルの設定に失敗しました。";

} // namespace

bool CMw100::FailStep(const char* label, const char* logLine)
{
    if (logLine != nullptr)
        WriteLog("%s", logLine);
    const std::string reply = ErrorMessage;
    ErrorCode = -1;
    ErrorMessage = label + ParseErrorReply(reply);
    return false;
}

bool CMw100::IsFirstModbusClient() const
{
    return EntryNo == 0 && m_context->ModbusSettings.ModbusClientMode && m_context->LastModbusCalcChannel > 0;
}

bool CMw100::PrepareMeasurement()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    Mw100Context& c = *m_context;
    c.Prepared = 1;
    SendModbusServerSetting();
    if (c.ModbusSettings.ModbusServerMode)
        IdleOnly = 1;
    if (IsFirstModbusClient())
        EnterSettingMode();
    c.AlarmChanged.fill(0);
    c.FifoLastNumber.fill(0);
    if (!Exchange("BO1"))
        return FailStep("BO1", "BO1 Send error\n");
    if (!c.UnitRunning ? !SetUpIntervals() : !CompareIntervals())
        return false;
    if (!AssignModules())
        return false;
    if (!Exchange("DS0"))
        return FailStep("DS0 ", "DS0 Send error\n");
    StartTransmissionOutputs();
    ReadDoStates();
    ReadAoValues();
    return true;
}

bool CMw100::SetUpIntervals()
{
    Mw100Context& c = *m_context;
    if (c.ModbusSettings.ModbusClientMode && c.LastModbusCalcChannel > 0) {
        const bool master = !QueryCached("WC?", "WCMODBUS_M").empty();
        const bool client = !QueryCached("WC?", "WCMODBUS_C").empty();
        const bool switched
            = (!master || Exchange(c.ModbusSettings.Master ? "WCMODBUS_M,ON" : "WCMODBUS_M,OFF"))
            && (!client || Exchange(c.ModbusSettings.Client ? "WCMODBUS_C,ON" : "WCMODBUS_C,OFF"));
        if (!switched) {
            Close();
            return false;
        }
    }
    Exchange("YQ30S,3");
    return SendIntervals();
}

bool CMw100::SendIntervals()
{
    for (int n = 1; n <= Mw100Context::kFifos; ++n) {
        if (Exchange(Mw100Protocol::IntervalCommand(n, m_context->SelInterval[static_cast<std::size_t>(n - 1)])))
            continue;
        // Only the user-interface thread may show a box.
        if (win::IsUiThread())
            win::AfxMessageBox(kIntervalFailed, MB_OK | MB_ICONERROR);
        WriteLog("%s %s\n", kIntervalFailed, ErrorMessage.c_str());
        ErrorCode = -1;
        ErrorMessage = kIntervalFailed;
        return false;
    }
    return true;
}

bool CMw100::CompareIntervals()
{
    std::vector<std::string> lines;
    Query("XV?", lines);
    bool differs = false;
    for (std::size_t n = 0; n < lines.size() && n < Mw100Context::kFifos; ++n) {
        const std::string& line = lines[n];
        const int value = line.size() > 4 ? std::atoi(line.c_str() + 4) : 0;
        const bool milliseconds = line.size() >= 2 && line.compare(line.size() - 2, 2, "mS") == 0;
        differs = differs || (milliseconds ? value : value * 1000) != m_context->SelInterval[n];
    }
    if (!differs)
        return true;
    EnterSettingMode();
    return SendIntervals();
}

bool CMw100::AssignModules()
{
    Mw100Context& c = *m_context;
    c.FifoInUse.fill(0);
    c.FifoChannelCount.fill(0);
    for (Mw100Fifo::MapEntry& entry : c.ChannelFifoMap)
        entry = Mw100Fifo::MapEntry();
    for (std::vector<bool>& skipped : c.FifoSkipped)
        skipped.clear();
    std::array<int, Mw100Context::kFifos> positions {};
    int k = 0;
    bool anyInput = false;
    for (int slot = 0; slot < Mw100Models::kSlots; ++slot) {
        const int code = c.ModuleType[static_cast<std::size_t>(slot)];
        if (!Mw100Models::HasInputChannels(code))
            continue;
        anyInput = true;
        const int group = std::clamp(c.ModuleIntervalGroup[static_cast<std::size_t>(slot)], 1, Mw100Context::kFifos);
        if (!c.UnitRunning && !Exchange(FormatText("XI %d,%d,AUTO", slot, group)))
            return FailStep("XI", nullptr);
        const std::size_t g = static_cast<std::size_t>(group - 1);
        c.FifoInUse[g] = 1;
        for (int j = 0; j < Mw100Models::SlotChannels(code) && k < Mw100Context::kOutputs; ++j, ++k) {
            Mw100Fifo::MapEntry& entry = c.ChannelFifoMap[static_cast<std::size_t>(k)];
            entry.Fifo = group - 1;
            entry.Position = Record(k).Mode == "SKIP" ? -1 : positions[g];
            if (entry.Position >= 0)
                ++c.FifoChannelCount[g];
            c.FifoSkipped[g].push_back(entry.Position < 0);
            ++positions[g];
        }
    }
    c.FifoChannelTotal = c.FifoChannelCount[0] + c.FifoChannelCount[1] + c.FifoChannelCount[2];
    if (!anyInput)
        c.FifoInUse[0] = 1;
    int merged = 0;
    for (Mw100Fifo::MapEntry& entry : c.ChannelFifoMap) {
        entry.MergedPosition = merged;
        merged += entry.Position >= 0 ? 1 : 0;
    }
    return true;
}

void CMw100::StartTransmissionOutputs()
{
    std::vector<std::string> numbers;
    GetAoPwmChannelList(numbers, 0);
    for (const std::string& text : numbers) {
        const int number = std::atoi(text.c_str());
        const int type = m_context->AoPwmInfo[static_cast<std::size_t>(number - 1)].Type;
        if (type == CMw100AoPwmInfo::kAoTrans || type == CMw100AoPwmInfo::kPwmTrans)
            Exchange(FormatText("PV%03d,ON", number));
    }
}

int CMw100::StartFifo()
{
    if (!Enable || !Connected)
        return 0;
    Mw100Context& c = *m_context;
    c.DeliveredScans = 0;
    c.FifoFirstRead.fill(1);
    c.SampleQueue.clear();
    for (auto& list : c.FifoSamples)
        list.clear();
    for (Mw100Fifo::DecodedScan& last : c.FifoLastSample) {
        last.Time = 0;
        last.Milliseconds = 0;
    }
    if (IsFirstModbusClient())
        CAcquisitionClock::Current().Sleep(kModbusSettleMs);
    if (c.CommType == Mw100Context::kTcp && !Exchange(""))
        ReopenLine();
    if (c.CalcOnCount > 0 || ExtraChannelMax > 0)
        Exchange("EX0");
    if ((c.RecordOn || (c.UnitStatus & kRecordingBit) != 0) && !c.UnitRunning) {
        Mw100LineTimeout timeout(c.Socket, kRecordStartTimeout);
        if (!Exchange("PS0")) {
            ErrorMessage = "PS0:" + ParseErrorReply(ErrorMessage);
            WriteLog("%s\n", ErrorMessage.c_str());
            return -1;
        }
    }
    Exchange("CE0");
    c.Socket.SetTimeout(Mw100LineTimeout::kNormalSeconds);
    return 0;
}

void CMw100::ReopenLine()
{
    CloseLine();
    if (!OpenLine())
        return;
    CheckReply();
    Exchange("BO1");
}

int CMw100::StopFifo()
{
    if (Enable && Connected)
        m_context->SampleQueue.clear();
    return 0;
}
