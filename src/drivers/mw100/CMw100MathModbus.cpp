// The computation and Modbus settings on the unit: constants and computation
// channels, the Modbus master and client tables, and the server setting.

#include "drivers/mw100/CMw100.h"

#include "core/TextUtility.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/mw100/Mw100LineSession.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100ReadBack.h"
#include "drivers/mw100/Mw100Transfer.h"
#include "win/kernel/MessageQueue.h"

#include <algorithm>

namespace {

constexpr int kModbusMathChannels = 300;
constexpr int kStepsPerFunction = 102;
const char kMathModbusQueryFailed[] = "error";

} // namespace

bool CMw100::RefuseField(const std::string& field)
{
    ErrorCode = -8;
    ErrorMessage = FormatText("%s に改行または「;」は送信できません。", field.c_str());
    return false;
}

bool CMw100::SendMathSettings(int channels)
{
    if (!CalcEnable || !Enable)
        return true;
    const int count = std::clamp(channels, 0, CMw100MathSettings::kChannels);
    const std::string unsafe = Mw100Transfer::FindUnsafeMathField(m_context->MathSettings, count);
    if (!unsafe.empty())
        return RefuseField(unsafe);
    Mw100LineSession line(*this);
    if (!line.IsOpen())
        return false;
    return SendMathLines(count);
}

bool CMw100::SendMathLines(int channels)
{
    const CMw100MathSettings& math = m_context->MathSettings;
    DriverProgress progress(win::IsUiThread(), "演算情報設定中");
    progress.SetRange(channels + CMw100MathSettings::kConstants);
    if (!EnterSettingMode())
        return false;
    for (int i = 1; i <= CMw100MathSettings::kConstants; ++i) {
        const std::string& constant = math.Constants[static_cast<std::size_t>(i - 1)];
        if (constant.empty())
            continue;
        if (!Exchange(Mw100Transfer::ConstantCommand(i, constant)))
            return false;
        progress.Step();
    }
    for (int j = 1; j <= channels; ++j) {
        if (!Exchange(Mw100Transfer::MathChannelCommand(j, math.Channels[static_cast<std::size_t>(j - 1)])))
            return false;
        progress.Step();
    }
    return true;
}

bool CMw100::ReceiveMathSettings(int channels)
{
    CMw100MathSettings& math = m_context->MathSettings;
    const int count = std::clamp(channels, 0, CMw100MathSettings::kChannels);
    if (!CalcEnable) {
        for (int j = 0; j < count; ++j) {
            math.Channels[static_cast<std::size_t>(j)].Mode = 0;
            math.Channels[static_cast<std::size_t>(j)].Formula.clear();
        }
        return true;
    }
    if (!Enable)
        return true;
    Mw100LineSession line(*this);
    if (!line.IsOpen())
        return false;
    std::vector<std::string> lines;
    if (!ReadReplyList("SO?", lines))
        return false;
    for (const std::string& text : lines)
        Mw100ReadBack::ApplyMathChannelLine(text, count, math);
    lines.clear();
    if (!ReadReplyList("SK?", lines))
        return false;
    for (const std::string& text : lines)
        Mw100ReadBack::ApplyConstantLine(text, math);
    return true;
}

bool CMw100::SendModbusSettings()
{
    if (!Enable)
        return true;
    std::string unsafe = Mw100Transfer::FindUnsafeModbusField(m_context->ModbusSettings);
    if (unsafe.empty())
        unsafe = Mw100Transfer::FindUnsafeMathField(m_context->MathSettings, kModbusMathChannels);
    if (!unsafe.empty())
        return RefuseField(unsafe);
    Mw100LineSession line(*this);
    if (!line.IsOpen())
        return false;
    if (!SendModbusTables())
        return false;
    SendMathSettings(kModbusMathChannels);
    return true;
}

bool CMw100::SendModbusTables()
{
    const CMw100ModbusSettings& s = m_context->ModbusSettings;
    DriverProgress progress(win::IsUiThread(), "Modbus情報設定中");
    progress.SetRange((s.Master + s.Client) * kStepsPerFunction);
    const bool masterPresent = !QueryCached("WC?", "WCMODBUS_M").empty();
    const bool clientPresent = !QueryCached("WC?", "WCMODBUS_C").empty();
    if (!EnterSettingMode())
        return false;
    if (masterPresent && !SendModbusFunction(true, progress))
        return false;
    return !clientPresent || SendModbusFunction(false, progress);
}

bool CMw100::SendModbusFunction(bool master, DriverProgress& progress)
{
    const CMw100ModbusSettings& s = m_context->ModbusSettings;
    const char* function = master ? "WCMODBUS_M" : "WCMODBUS_C";
    if (!(master ? s.Master : s.Client)) {
        if (!Exchange(FormatText("%s,OFF", function)))
            return false;
        progress.Step();
        return true;
    }
    if (!Exchange(FormatText("%s,ON", function)))
        return false;
    if (!Exchange(master ? Mw100Transfer::MasterTimingCommand(s) : Mw100Transfer::ClientTimingCommand(s)))
        return false;
    progress.Step();
    if (!master) {
        for (int j = 1; j <= CMw100ModbusSettings::kServers; ++j) {
            const ModbusServerRecord& server = s.Servers[static_cast<std::size_t>(j - 1)];
            if (!server.Fields[0].empty() && !Exchange(Mw100Transfer::ServerCommand(j, server)))
                return false;
        }
    }
    const auto& commands = master ? s.MasterCommands : s.ClientCommands;
    for (int i = 1; i <= CMw100ModbusSettings::kCommands; ++i) {
        if (!Exchange(Mw100Transfer::ModbusCommandLine(master ? "WB" : "WF", i, commands[static_cast<std::size_t>(i - 1)])))
            return false;
        progress.Step();
    }
    CalcEnable = 1;
    return true;
}

bool CMw100::ReceiveModbusSettings()
{
    if (!Enable)
        return true;
    Mw100LineSession line(*this);
    if (!line.IsOpen() || !ReceiveModbusTables())
        return false;
    CMw100ModbusSettings& s = m_context->ModbusSettings;
    if (s.Master || s.Client)
        CalcEnable = 1;
    ReceiveMathSettings(kModbusMathChannels);
    return true;
}

bool CMw100::ReceiveModbusTables()
{
    CMw100ModbusSettings& s = m_context->ModbusSettings;
    for (const bool master : { true, false }) {
        const std::string state = QueryCached("WC?", master ? "WCMODBUS_M" : "WCMODBUS_C");
        if (state == kMathModbusQueryFailed)
            return false;
        if (!state.empty())
            (master ? s.Master : s.Client) = Mw100ReadBack::IsFunctionOn(state) ? 1 : 0;
    }
    std::vector<std::string> lines;
    if (s.Master) {
        const std::string timing = QueryCached("WA?", "WA");
        if (timing.empty() || timing == kMathModbusQueryFailed || !Query("WB?", lines))
            return ReadBackFailed(timing, "WA?");
        Mw100ReadBack::ApplyMasterTimingLine(timing, s);
        for (const std::string& text : lines)
            Mw100ReadBack::ApplyModbusCommandLine(text, s.MasterCommands);
    }
    if (!s.Client)
        return true;
    const std::string timing = QueryCached("WD?", "WD");
    lines.clear();
    std::vector<std::string> commands;
    if (timing.empty() || timing == kMathModbusQueryFailed || !Query("WE?", lines) || !Query("WF?", commands))
        return ReadBackFailed(timing, "WD?");
    Mw100ReadBack::ApplyClientTimingLine(timing, s);
    for (const std::string& text : lines)
        Mw100ReadBack::ApplyServerLine(text, s.Servers);
    for (const std::string& text : commands)
        Mw100ReadBack::ApplyModbusCommandLine(text, s.ClientCommands);
    return true;
}

bool CMw100::ReadBackFailed(const std::string& answer, const char* query)
{
    // An empty answer came with no error of its own.
    if (answer.empty())
        FailReply(FormatText("%s の応答がありません。", query));
    return false;
}

void CMw100::SetModbusServerMode(int mode)
{
    m_context->ModbusSettings.ModbusServerMode = mode;
}

int CMw100::GetModbusServerMode() const
{
    return m_context->ModbusSettings.ModbusServerMode;
}

bool CMw100::SendModbusServerSetting()
{
    if (!Enable)
        return true;
    Mw100LineSession line(*this);
    if (!line.IsOpen() || m_context->UnitRunning)
        return true;
    const CMw100ModbusSettings& s = m_context->ModbusSettings;
    const bool on = s.ModbusServerMode != 0;
    const std::string command = on ? FormatText("WSMODBUS,ON,%d", s.ServerPortNo) : std::string("WSMODBUS,OFF");
    if (SendCommand(Mw100Protocol::CommandLine(command)) < 0) {
        FailReply("送信エラー");
        return false;
    }
    // A unit without the server function refuses OFF; nothing is lost.
    return CheckReply() || !on;
}
