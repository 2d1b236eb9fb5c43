// Connecting to the unit (login and identification), closing, and reading
// its module configuration and channel list.

#include "drivers/smartdac/CSmartDaq.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacProtocol.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxMeasureChannels = 1200;
constexpr std::size_t kMaxMathChannels = 200;
constexpr std::size_t kMaxComChannels = 500;
constexpr std::size_t kChannelListLines
    = kMaxMeasureChannels + kMaxMathChannels + kMaxComChannels + SmartDacProtocol::kReplySlack;
constexpr std::size_t kSysConfLines
    = SmartDacModels::kModulePositions + SmartDacModels::kExpansionUnits + 1 + SmartDacProtocol::kReplySlack;

} // namespace

bool CSmartDaq::Open()
{
    ClearStatus();
    if (Enable == 0)
        return true;
    if (Connected != 0) {
        ErrorCode = -3;
        return false;
    }
    if (IsSimulation()) {
        Connected = 1;
        return true;
    }
    if (!OpenLine()) {
        CloseLine();
        ErrorMessage = "接続に失敗しました。";
        ErrorCode = -4;
        return false;
    }
    Connected = 1;
    m_context->DoRequests.clear();
    m_context->DoAllOff = 0;
    if (!Login() || QueryProductInfo(m_context->DevInf) != 0 || QueryBasicSpec(m_context->DevCod) != 0
        || QueryOptions(m_context->DevOpt) != 0 || !ReadUnitConfiguration() || SetChannelCapacities() < 0)
        return FailOpen();
    return true;
}

bool CSmartDaq::FailOpen()
{
    CloseLine();
    Connected = 0;
    return false;
}

void CSmartDaq::Close()
{
    if (Enable == 0 || Connected == 0)
        return;
    if (!IsSimulation()) {
        if (m_context->LoggedIn != 0)
            Send(SmartDacProtocol::WithLineEnd("CLogout"));
        CloseLine();
    }
    Connected = 0;
}

void CSmartDaq::WakeReader()
{
    m_context->Socket.Shutdown();
}

bool CSmartDaq::Login()
{
    using namespace SmartDacProtocol;
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    SmartDacContext& c = *m_context;
    auto timedOut = [this] {
        ErrorCode = -8;
        ErrorMessage = "Time Out";
        return false;
    };
    int prompts = 0;
    int skipped = 0;
    for (;;) {
        std::string line;
        if (ReceiveLine(line, kLoginLineSize) < 0)
            return timedOut();
        if (BeginsWith(line, "E0")) {
            c.LoggedIn = prompts > 0 ? 1 : 0;
            return true;
        }
        const int code = LoginPromptCode(line);
        if (code < 0) {
            // A unit that talks on without answering is as good as silent.
            if (++skipped > kMaxLoginSkippedLines) {
                WriteLog("SMARTDAC+ のログインの応答の前に %d 行を超える行が届きました\n", kMaxLoginSkippedLines);
                return timedOut();
            }
            continue;
        }
        // A unit that keeps prompting has refused the credentials.
        if ((code != 401 && code != 402) || ++prompts > kMaxLoginPrompts) {
            ErrorCode = -8;
            ErrorMessage = FormatText("Open err. E1:%d", code);
            return false;
        }
        if (!IsSafeCredential(c.UserName) || !IsSafeCredential(c.UserId) || !IsSafeCredential(c.Password)) {
            ErrorCode = -8;
            ErrorMessage = "ログイン情報に使用できない文字(' または改行)が含まれています。";
            return false;
        }
        if (Send(LoginCommand(code, c.UserName, c.UserId, c.Password)) < 0) {
            ErrorCode = -8;
            ErrorMessage = "Send error.[CLogin]";
            return false;
        }
    }
}

int CSmartDaq::StartQuery(const char* command, std::vector<std::string>& lines)
{
    if (Enable == 0)
        return 1;
    if (Connected == 0)
        return 2;
    return SendCommand(command, lines) ? 0 : -1;
}

namespace {

int QueryResult(int started)
{
    return started == 2 ? 0 : started;
}

} // namespace

int CSmartDaq::QueryProductInfo(CSmartDaqDevInf& product)
{
    std::vector<std::string> lines;
    product.Reset();
    const int started = StartQuery("_INF", lines);
    if (started != 0)
        return QueryResult(started);
    for (const std::string& line : lines) {
        if (!SmartDacProtocol::ParseProductLine(line, product)) {
            ErrorCode = -8;
            ErrorMessage = "GX/GP/GM 機器の製品名称の応答が判別できない書式です。";
            return -2;
        }
    }
    return 0;
}

int CSmartDaq::QueryBasicSpec(CSmartDaqDevCod& spec)
{
    std::vector<std::string> lines;
    spec.Reset();
    const int started = StartQuery("_COD", lines);
    if (started != 0)
        return QueryResult(started);
    for (const std::string& line : lines) {
        if (!SmartDacProtocol::ParseSpecLine(line, spec)) {
            ErrorCode = -8;
            ErrorMessage = "GX/GP/GM 機器の基本仕様の応答が判別できない書式です。";
            return -2;
        }
    }
    return 0;
}

int CSmartDaq::QueryOptions(CSmartDaqDevOpt& options)
{
    std::vector<std::string> lines;
    options.Reset();
    const int started = StartQuery("_OPT", lines);
    if (started != 0)
        return QueryResult(started);
    for (const std::string& line : lines)
        SmartDacProtocol::ApplyOptionLine(line, options);
    return 0;
}

bool CSmartDaq::FailList(int code, const std::string& command)
{
    ErrorCode = -8;
    ErrorMessage = SmartDacProtocol::CommandErrorText(code, command);
    return false;
}

bool CSmartDaq::ReceiveTableLine(const char* command, std::size_t taken, std::size_t limit, std::string& line)
{
    if (taken < limit)
        return ReceiveLine(line, SmartDacProtocol::kReplyLineSize) >= 0;
    LogLongReply(command, limit);
    return false;
}

bool CSmartDaq::ReadUnitConfiguration()
{
    using namespace SmartDacProtocol;
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    int* codes = m_context->ModuleType;
    std::fill(codes, codes + SmartDacModels::kModulePositions, 0);
    if (Send(WithLineEnd("FSysConf")) < 0)
        return FailList(-101, "FSysConf");
    std::string line;
    if (ReceiveLine(line, kReplyLineSize) < 0)
        return FailList(-106, "FSysConf");
    if (!BeginsWith(line, "EA"))
        return FailList(-107, "FSysConf");
    SysConfReader reader(codes);
    for (std::size_t received = 0;; ++received) {
        if (!ReceiveTableLine("FSysConf", received, kSysConfLines, line))
            return FailList(-106, "FSysConf");
        const SysConfReader::Line taken = reader.Take(line);
        if (taken != SysConfReader::Handled)
            WriteLog("FSysConf: 範囲外の%s番号の行を読み飛ばしました [%s]\n",
                taken == SysConfReader::UnitOutOfRange ? "ユニット" : "モジュール", line.c_str());
        if (SysConfReader::Ends(line))
            return true;
    }
}

int CSmartDaq::ReadChannelList(CSmartDaqChannelInfo& list)
{
    using namespace SmartDacProtocol;
    list.Clear();
    if (Connected == 0)
        return -1;
    const std::string command = WithLineEnd("FChInfo");
    auto fail = [&](int code) {
        FailList(code, command);
        return code;
    };
    if (Send(command) < 0)
        return fail(-105);
    std::string line;
    if (ReceiveLine(line, kReplyLineSize) < 0)
        return fail(-106);
    if (!BeginsWith(line, "EA"))
        return fail(-107);
    bool overflowLogged = false;
    auto append = [&](std::vector<CSmartDaqChInfo>& target, std::size_t limit, const CSmartDaqChInfo& channel) {
        if (target.size() < limit) {
            target.push_back(channel);
        } else if (!overflowLogged) {
            WriteLog("FChInfo: チャネル一覧が上限を超えたため、以降の行を読み飛ばしました\n");
            overflowLogged = true;
        }
    };
    for (std::size_t received = 0;; ++received) {
        if (!ReceiveTableLine("FChInfo", received, kChannelListLines, line))
            return fail(-106);
        CSmartDaqChInfo channel;
        const ChannelLine kind = ParseChannelLine(line, channel);
        if (kind == ChannelLine::End)
            return 0;
        if (kind == ChannelLine::TooShort) {
            WriteLog("FChInfo: 短すぎる行を読み飛ばしました [%s]\n", line.c_str());
        } else if (channel.IsMathChannel()) {
            if (CalcEnable != 0)
                append(list.MathChannels, kMaxMathChannels, channel);
        } else if (channel.IsComChannel()) {
            if (ComEnable != 0)
                append(list.ComChannels, kMaxComChannels, channel);
        } else {
            append(list.MeasureChannels, kMaxMeasureChannels, channel);
        }
        if (EndsChannelReply(line))
            return 0;
    }
}
