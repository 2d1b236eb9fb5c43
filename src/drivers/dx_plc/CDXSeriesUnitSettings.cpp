// The recorder's unit-wide settings: the model query, reading and writing
// the setting texts, the switch into setting mode and the three run modes.

#include "drivers/dx_plc/CDXSeries.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/TextUtility.h"
#include "drivers/common/ErrorReplyText.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesLineUse.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/DXSeriesNotice.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"
#include "drivers/dx_plc/DXSeriesTransfer.h"

#include <algorithm>

namespace {

using DXSeriesProtocol::BeginsWith;
using DXSeriesProtocol::CommandLine;
using DXSeriesProtocol::ToInt;
using DXSeriesProtocol::UpperText;

constexpr int kLineError = -8;
constexpr int kLineMax = DXSeriesProtocol::kAckLineMax;
constexpr int kModelCountField = 7;
constexpr int kAlarmLinePrefix = 8;
constexpr int kRelayLinePrefix = 6;
constexpr int kMeasureCountAt = 10;
constexpr int kMathCountAt = 7;
constexpr int kRunningBits = 0x16;
constexpr INT64 kSettingModeDeadlineMs = 60000;
constexpr DWORD kStatusPollMs = 100;
constexpr int kModeLineTimeout = 60;
constexpr int kLastComputationMode = 3;
const char kModelQuery[] = "_C";
const char kTimeoutText[] = "タイムアウト";
const char kRecordLabel[] = "記録モード設定　";
const char kComputeLabel[] = "演算モード設定　";
const char kMeasureLabel[] = "測定モード設定　";

std::string SendErrorText(const char* command)
{
    return FormatText("Send error.[%s]", command);
}

std::string ReceiveErrorText(const char* command)
{
    return FormatText("Receive error.[%s]", command);
}

bool IsDefaultIntervalSmall(int model)
{
    return model == 0 || model == 1 || model == 4 || model == 5;
}

bool IsDefaultIntervalLarge(int model)
{
    return model == 9 || model == 10 || model == 13 || model == 14;
}

} // namespace

void CDXSeries::NumberChannels()
{
    DXSeriesContext& c = *m_context;
    for (int channel = 0; channel < std::min(ChannelMax, DXSeriesContext::kRecords); ++channel)
        c.RangeInfo[static_cast<std::size_t>(channel)].LoggerChannel = channel + 1;
}

bool CDXSeries::SendAcked(const std::string& command)
{
    if (SendText(CommandLine(command)) < 0) {
        SetError(kLineError, SendErrorText(command.c_str()));
        return false;
    }
    return ReadAck();
}

bool CDXSeries::SendAcked(const std::string& command, DXSeriesNotice& notice)
{
    notice.Pump();
    return SendAcked(command);
}

bool CDXSeries::RefuseText(const std::string& message)
{
    SetError(-1, message);
    return false;
}

bool CDXSeries::QueryModel()
{
    DXSeriesContext& c = *m_context;
    DXSeriesLineUse use(*this);
    if (!use.IsOpen())
        return false;
    if (SendText(CommandLine(kModelQuery)) < 0) {
        SetError(kLineError, SendErrorText(kModelQuery));
        return false;
    }
    std::string line;
    if (ReadLine(line, kLineMax) < 0) {
        SetError(kLineError, ReceiveErrorText(kModelQuery));
        return false;
    }
    if (line != "MODEL:")
        return false;
    std::string name;
    std::string skipped;
    std::string count;
    ReadLine(name, kLineMax);
    ReadLine(skipped, kLineMax);
    ReadLine(count, kLineMax);
    ChannelMax = count.size() > kModelCountField ? ToInt(count.c_str() + kModelCountField) : 0;
    const int model = DXSeriesTransfer::ModelOf(name, ChannelMax);
    if (model >= 0)
        c.TargetLogger = model;
    NumberChannels();
    c.MathOption = 0;
    c.ExtChannelOption = 0;
    for (;;) {
        if (ReadLine(line, kLineMax) < 0) {
            SetError(kLineError, ReceiveErrorText(kModelQuery));
            return false;
        }
        if (BeginsWith(line, "END:"))
            return true;
        if (BeginsWith(line, "MATH "))
            c.MathOption = ToInt(line.c_str() + 5);
        else if (BeginsWith(line, "EXTCH "))
            c.ExtChannelOption = ToInt(line.c_str() + 6);
    }
}

bool CDXSeries::ReadSettingLine(const std::string& command, std::string& data)
{
    if (SendText(CommandLine(command)) < 0)
        return false;
    std::string line;
    if (ReadLine(line, kLineMax) < 0) {
        SetError(kLineError, kTimeoutText);
        return false;
    }
    if (!BeginsWith(line, "EA"))
        return false;
    std::string closing;
    if (ReadLine(data, kLineMax) < 0 || ReadLine(closing, kLineMax) < 0) {
        SetError(kLineError, kTimeoutText);
        return false;
    }
    return true;
}

bool CDXSeries::ReadUnitSettings()
{
    DXSeriesLineUse use(*this);
    if (!use.IsOpen())
        return false;
    DXSeriesNotice notice("設定", "ただいま読み込み中です。");
    notice.Pump();
    if (!QueryModel())
        return false;
    const bool large = DXSeriesModels::IsLargeModel(m_context->TargetLogger);
    notice.Pump();
    if (!(large ? ReadLargeModelSettings(notice) : ReadSmallModelSettings(notice)))
        return false;
    notice.Pump();
    if (!ReadChannelTexts("XB?", m_context->Texts.XBSetData))
        return false;
    notice.Pump();
    return ReadChannelTexts("XJ?", m_context->Texts.XJSetData);
}

bool CDXSeries::ReadSmallModelSettings(DXSeriesNotice& notice)
{
    SettingTexts& t = m_context->Texts;
    std::string data;
    if (!ReadSettingLine("XV?", data))
        return false;
    const std::string interval = UpperText(data.size() > 2 ? data.substr(2) : "");
    if (!IsDefaultIntervalSmall(m_context->TargetLogger) || interval != "250MS")
        t.XVSetData = interval;
    notice.Pump();
    if (!ReadSettingLine("XI?", data))
        return false;
    t.XISetData = UpperText(data.size() > 2 ? data.substr(2) : "");
    notice.Pump();
    if (!ReadSettingLine("XA?", data))
        return false;
    t.XASetData = UpperText(data.size() > 2 ? data.substr(2) : "");
    return true;
}

bool CDXSeries::ReadLargeModelSettings(DXSeriesNotice& notice)
{
    SettingTexts& t = m_context->Texts;
    std::string data;
    if (!ReadSettingLine("XV?", data))
        return false;
    std::vector<std::string> fields;
    SplitFields(UpperText(data), ",", fields);
    if (fields.size() > 3 && (!IsDefaultIntervalLarge(m_context->TargetLogger) || fields[2] != "250MS")) {
        t.XVSetData = fields[2];
        t.XISetData = fields[3];
    }
    notice.Pump();
    SendText(CommandLine("WO?"));
    std::string first;
    std::string alarm;
    std::string relay;
    std::string closing;
    if (ReadLine(first, kLineMax) < 0 || !BeginsWith(first, "EA") || ReadLine(alarm, kLineMax) < 0
        || ReadLine(relay, kLineMax) < 0 || ReadLine(closing, kLineMax) < 0) {
        SetError(kLineError, kTimeoutText);
        return false;
    }
    DXSeriesTransfer::JoinAlarmOutputs(UpperText(alarm.size() > kAlarmLinePrefix ? alarm.substr(kAlarmLinePrefix) : ""),
        UpperText(relay.size() > kRelayLinePrefix ? relay.substr(kRelayLinePrefix) : ""), t.XASetData);
    notice.Pump();
    t.WHMeSetData = "0";
    t.WHCaSetData = "0";
    std::vector<std::string> lines;
    if (!Query("WH?", lines))
        return true;
    for (const std::string& line : lines) {
        if (BeginsWith(line, "WHMEASURE"))
            t.WHMeSetData = FormatText("%d", line.size() > kMeasureCountAt ? ToInt(line.c_str() + kMeasureCountAt) : 0);
        else if (BeginsWith(line, "WHMATH"))
            t.WHCaSetData = FormatText("%d", line.size() > kMathCountAt ? ToInt(line.c_str() + kMathCountAt) : 0);
    }
    return true;
}

bool CDXSeries::ReadChannelTexts(const char* command, std::array<std::string, SettingTexts::kChannels>& texts)
{
    SendText(CommandLine(command));
    std::string line;
    if (ReadLine(line, kLineMax) < 0 || !BeginsWith(line, "EA")) {
        SetError(kLineError, kTimeoutText);
        return false;
    }
    std::size_t stored = 0;
    for (;;) {
        if (ReadLine(line, kLineMax) < 0) {
            SetError(kLineError, kTimeoutText);
            return false;
        }
        if (BeginsWith(line, "EN"))
            return true;
        std::string text;
        if (stored < texts.size() && DXSeriesTransfer::ChannelSettingText(line, text))
            texts[stored++] = text;
    }
}

bool CDXSeries::CheckUnitTexts()
{
    const SettingTexts& t = m_context->Texts;
    const int channels = std::clamp(ChannelMax, 0, SettingTexts::kChannels);
    std::vector<const std::string*> texts = { &t.XVSetData, &t.XISetData, &t.XASetData, &t.WHMeSetData, &t.WHCaSetData };
    for (int k = 0; k < channels; ++k) {
        texts.push_back(&t.XBSetData[static_cast<std::size_t>(k)]);
        texts.push_back(&t.XJSetData[static_cast<std::size_t>(k)]);
    }
    for (const std::string* text : texts) {
        if (DXSeriesTransfer::HasUnsafeCharacters(*text))
            return RefuseText(FormatText("送信できない文字があります。[%s]", TrimRightText(*text).c_str()));
    }
    std::string alarm;
    std::string relay;
    if (DXSeriesModels::IsLargeModel(m_context->TargetLogger)
        && !DXSeriesTransfer::AlarmOutputCommands(t.XASetData, alarm, relay))
        return RefuseText(FormatText("アラーム設定が不正です。[%s]", t.XASetData.c_str()));
    return true;
}

bool CDXSeries::WriteUnitSettings()
{
    DXSeriesLineUse use(*this);
    if (!use.IsOpen() || !CheckUnitTexts() || !EnterSettingMode())
        return false;
    DXSeriesNotice notice("設定", "ただいま設定中です。");
    return WriteTexts(notice);
}

bool CDXSeries::WriteTexts(DXSeriesNotice& notice)
{
    const DXSeriesContext& c = *m_context;
    const SettingTexts& t = c.Texts;
    if (!SendAcked("DS1", notice)
        || !SendAcked(DXSeriesTransfer::ScanIntervalCommand(c.TargetLogger, t.XVSetData, t.XISetData), notice))
        return false;
    if (DXSeriesModels::IsLargeModel(c.TargetLogger)) {
        std::string alarm;
        std::string relay;
        DXSeriesTransfer::AlarmOutputCommands(t.XASetData, alarm, relay);
        if (!SendAcked(alarm, notice) || !SendAcked(relay, notice)
            || !SendAcked(FormatText("WH MEASURE,%s,0", t.WHMeSetData.c_str()), notice)
            || !SendAcked("WH MATH," + t.WHCaSetData, notice))
            return false;
    } else if (!SendAcked("XI" + t.XISetData, notice) || !SendAcked("XA" + t.XASetData, notice)) {
        return false;
    }
    for (int k = 0; k < std::clamp(ChannelMax, 0, SettingTexts::kChannels); ++k) {
        if (!SendAcked("XB" + t.XBSetData[static_cast<std::size_t>(k)], notice)
            || !SendAcked("XJ" + t.XJSetData[static_cast<std::size_t>(k)], notice))
            return false;
    }
    return SendAcked("XE STORE", notice) && SendAcked("DS0", notice);
}

bool CDXSeries::EnterSettingMode()
{
    DXSeriesContext& c = *m_context;
    if (!Enable || !Connected || !c.UnitRunning)
        return true;
    DXSeriesNotice notice("測定停止", "測定を停止し、設定モードに切り替え中です");
    notice.Pump();
    SendText(CommandLine("TL1"));
    if (!ReadAck()) {
        ErrorMessage = GetErrorMessage(ErrorMessage);
        return false;
    }
    SendText(CommandLine("PS1"));
    ReadAck();
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    const INT64 deadline = clock.NowMilliseconds() + kSettingModeDeadlineMs;
    while (c.UnitRunning) {
        std::vector<std::string> lines;
        if (Query("IS0", lines) && !lines.empty()) {
            c.UnitStatus = static_cast<WORD>(DXSeriesProtocol::ParseStatus(lines));
            if ((c.UnitStatus & kRunningBits) == 0) {
                c.UnitRunning = 0;
                break;
            }
        }
        notice.Pump();
        clock.Sleep(kStatusPollMs);
        if (clock.NowMilliseconds() > deadline)
            return RefuseText("設定モードに変更出来ません");
    }
    return true;
}

bool CDXSeries::GetUnitState(int& first, int& second, int& third)
{
    if (!Open()) {
        Close();
        return false;
    }
    std::vector<std::string> lines;
    if (Query("IS0", lines)) {
        const bool reported = !lines.empty();
        const int status = DXSeriesProtocol::ParseStatus(lines);
        first = reported && (status & 0x1) != 0 ? 1 : 0;
        second = reported && (status & 0x4) != 0 ? 0 : 1;
        third = reported && (status & 0x2) != 0 ? 0 : 1;
    }
    Close();
    return true;
}

bool CDXSeries::ModeCommand(const std::string& command, const char* label)
{
    SendText(CommandLine(command));
    if (ReadAck())
        return true;
    ErrorMessage = label + GetErrorMessage(ErrorMessage);
    Close();
    return false;
}

bool CDXSeries::SetUnitModes(int measure, int math, int record)
{
    if (!Open()) {
        Close();
        return false;
    }
    m_context->Socket.SetTimeout(kModeLineTimeout);
    const bool mathGiven = math >= 0 && math <= kLastComputationMode;
    const bool recordGiven = record == 0 || record == 1;
    if (measure == 1) {
        if ((record == 1 && !ModeCommand("PS1", kRecordLabel)) || (math == 1 && !ModeCommand("TL1", kComputeLabel))
            || !ModeCommand("DS1", kMeasureLabel))
            return false;
    } else {
        if (measure == 0 && !ModeCommand("DS0", kMeasureLabel))
            return false;
        if ((mathGiven && !ModeCommand(FormatText("TL%d", math), kComputeLabel))
            || (recordGiven && !ModeCommand(FormatText("PS%d", record), kRecordLabel)))
            return false;
    }
    Close();
    return true;
}

void CDXSeries::SetSettingTexts(const SettingTexts& texts)
{
    m_context->Texts = texts;
}

void CDXSeries::GetSettingTexts(SettingTexts& texts)
{
    texts = m_context->Texts;
}
