#include "drivers/dx_plc/CMelsecPLC.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "drivers/dx_plc/MelsecProtocol.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace {

constexpr std::size_t kMinFields = 3;
// A log line shows no more of a command than this.
constexpr std::size_t kMelsecLoggedCommandText = 64;

constexpr long long kMelsecLowestWord = -32768;
constexpr long long kMelsecHighestWord = 65535;
constexpr long long kMelsecHighestLong = 0xFFFFFFFFLL;
const char kValueRefusedMessage[] = "MELSEC書き込みを送信しません。値が書き込めない値です[%s]\n";
const char kBitRefusedMessage[] = "MELSEC書き込みを送信しません。ビットの値は0か1です[%s]\n";

// The whole field as a number of the base within the limits; false for
// anything else, so that no value is cut or wrapped into another.
bool ParseMelsecValue(const std::string& field, int base, long long lowest, long long highest, long long& value)
{
    if (field.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(field.c_str(), &end, base);
    return errno == 0 && end != nullptr && *end == '\0' && value >= lowest && value <= highest;
}

// Each decimal value as one word, signed or unsigned.
bool DecimalWords(const std::vector<std::string>& fields, std::vector<WORD>& words)
{
    for (std::size_t i = 2; i < fields.size(); ++i) {
        long long value = 0;
        if (!ParseMelsecValue(fields[i], 10, kMelsecLowestWord, kMelsecHighestWord, value))
            return false;
        words.push_back(static_cast<WORD>(value & 0xFFFF));
    }
    return true;
}

// Each hexadecimal 32-bit value as its low word, then its high word.
bool HexLongWords(const std::vector<std::string>& fields, std::vector<WORD>& words)
{
    for (std::size_t i = 2; i < fields.size(); ++i) {
        long long value = 0;
        if (!ParseMelsecValue(fields[i], 16, 0, kMelsecHighestLong, value))
            return false;
        words.push_back(static_cast<WORD>(value & 0xFFFF));
        words.push_back(static_cast<WORD>((value >> 16) & 0xFFFF));
    }
    return true;
}

bool IsBitPointText(const std::string& points)
{
    return !points.empty() && points.find_first_not_of("01") == std::string::npos;
}

std::string UpperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

int CMelsecPLC::SendCommand(const std::string& command)
{
    std::vector<std::string> fields;
    if (SplitFields(command, ",", fields) < static_cast<int>(kMinFields))
        return 1;
    const std::string& name = fields[0];
    const std::string& device = fields[1];
    const int limit = MelsecProtocol::kCommandFrameBytes;
    const std::string logged = command.substr(0, kMelsecLoggedCommandText);
    if (name == "BW") {
        if (!IsBitPointText(fields[2])) {
            WriteLog(kBitRefusedMessage, logged.c_str());
            return 1;
        }
        return WriteFrame(MelsecProtocol::BitWriteRequest(device, fields[2]), limit, command,
            static_cast<int>(fields[2].size()));
    }
    std::vector<WORD> words;
    bool parsed = false;
    if (name == "WW")
        parsed = DecimalWords(fields, words);
    else if (name == "LW" || name == "FW")
        parsed = HexLongWords(fields, words);
    else
        return 1;
    if (!parsed) {
        WriteLog(kValueRefusedMessage, logged.c_str());
        return 1;
    }
    return WriteFrame(MelsecProtocol::WordWriteRequest(device, words), limit, command, static_cast<int>(words.size()));
}

bool CMelsecPLC::ExecuteCommands()
{
    if (Connected == 0)
        return false;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    for (const std::string& command : CommandList) {
        if (SendCommand(command) < 0)
            return false;
    }
    CommandList.clear();
    return true;
}

void CMelsecPLC::SetSendCommand(const std::vector<std::string>& commands)
{
    {
        std::lock_guard<std::recursive_mutex> guard(RequestLock);
        CommandList.insert(CommandList.end(), commands.begin(), commands.end());
    }
    RequestCommandSend();
}

void CMelsecPLC::QueueCommandList(const std::vector<std::string>& commands)
{
    SetSendCommand(commands);
}

bool CMelsecPLC::SetDoValue(const std::string& channel, bool on)
{
    if (Connected == 0)
        return false;
    if (channel.empty())
        return true;
    if (channel.size() >= DoOutputRequest::kChannelSize)
        return false;
    m_context->DoRequests.emplace_back(UpperCased(channel), on ? 1 : 0);
    return true;
}

bool CMelsecPLC::ExecuteDoOutput()
{
    if (Connected == 0)
        return false;
    m_context->DoRequests.clear();
    return true;
}
