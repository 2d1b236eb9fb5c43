// The unit's operation modes: stopping a running unit before its settings
// change, reading and switching the three modes, and the keep-alive.

#include "drivers/mw100/CMw100.h"

#include "core/TextUtility.h"
#include "drivers/mw100/Mw100LineTimeout.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/MessageQueue.h"

#include <optional>

namespace {

constexpr int kRecordingBit = 0x2;
constexpr int kComputingBit = 0x4;
constexpr int kSettingModeBit = 0x1;
constexpr int kStop = 1;
constexpr int kLastComputationMode = 3;

const char kMeasureLabel[] = "測定モード設定　";
const char kComputeLabel[] = "演算モード設定　";
const char kRecordLabel[] = "記録モード設定　";

} // namespace

bool CMw100::Refuse(const std::string& label)
{
    const std::string reply = ErrorMessage;
    ErrorCode = -1;
    ErrorMessage = label + ParseErrorReply(reply);
    return false;
}

bool CMw100::EnterSettingMode()
{
    Mw100Context& c = *m_context;
    if (!Enable || !Connected || !c.UnitRunning)
        return true;
    if ((c.UnitStatus & kRecordingBit) != 0) {
        std::optional<win::CWaitCursor> wait;
        if (win::IsUiThread())
            wait.emplace();
        Mw100LineTimeout timeout(m_context->Socket, Mw100Context::kRecordStopTimeout);
        if (!Exchange("PS1"))
            return Refuse("");
    }
    if (!Exchange("EX1") || !Exchange("DS1"))
        return Refuse("");
    c.UnitRunning = 0;
    return true;
}

bool CMw100::OpenForStatus()
{
    m_context->StatusOnlyOpen = 1;
    const bool opened = Open();
    m_context->StatusOnlyOpen = 0;
    if (!opened)
        Close();
    return opened;
}

bool CMw100::ReadOperationState(int& measurement, int& computation, int& recording)
{
    if (!OpenForStatus())
        return false;
    if (SendCommand(Mw100Protocol::CommandLine("AK0")) < 0) {
        Close();
        return false;
    }
    CheckReply();
    std::vector<std::string> lines;
    if (Query("IS0", lines)) {
        int status = 0;
        if (!lines.empty())
            Mw100Protocol::ParseStatusLine(lines.front(), status);
        measurement = (status & kSettingModeBit) != 0 ? 1 : 0;
        computation = (status & kComputingBit) != 0 ? 0 : 1;
        recording = (status & kRecordingBit) != 0 ? 0 : 1;
    }
    Close();
    return true;
}

bool CMw100::SetOperationModes(int measurement, int computation, int recording)
{
    if (!OpenForStatus())
        return false;
    const bool switched = SwitchModes(measurement, computation, recording);
    Close();
    return switched;
}

bool CMw100::SwitchModes(int measurement, int computation, int recording)
{
    Mw100LineTimeout timeout(m_context->Socket, Mw100Context::kModeTimeout);
    const bool computationGiven = computation >= 0 && computation <= kLastComputationMode;
    const bool recordingGiven = recording == 0 || recording == kStop;
    if (measurement == kStop) {
        if (recording == kStop && !Exchange("PS1"))
            return Refuse(kRecordLabel);
        if (computation == kStop && !Exchange("EX1"))
            return Refuse(kComputeLabel);
        return Exchange("DS1") || Refuse(kMeasureLabel);
    }
    if (measurement == 0 && !Exchange("DS0"))
        return Refuse(kMeasureLabel);
    if (computationGiven && !Exchange(FormatText("EX%d", computation)))
        return Refuse(kComputeLabel);
    if (recordingGiven && !Exchange(FormatText("PS%d", recording)))
        return Refuse(kRecordLabel);
    return true;
}

void CMw100::DoIdleWork()
{
    if (Enable && Connected)
        Exchange("");
}
