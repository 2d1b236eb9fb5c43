#include "drivers/dx_plc/CMelsecPLC.h"

#include "core/TextUtility.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "drivers/dx_plc/MelsecProtocol.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace {

constexpr std::size_t kMinFields = 3;

std::vector<WORD> DecimalWords(const std::vector<std::string>& fields)
{
    std::vector<WORD> words;
    for (std::size_t i = 2; i < fields.size(); ++i)
        words.push_back(static_cast<WORD>(std::strtol(fields[i].c_str(), nullptr, 10)));
    return words;
}

// Each hexadecimal 32-bit value as its low word, then its high word.
std::vector<WORD> HexLongWords(const std::vector<std::string>& fields)
{
    std::vector<WORD> words;
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(std::strtoul(fields[i].c_str(), nullptr, 16));
        words.push_back(static_cast<WORD>(value & 0xFFFF));
        words.push_back(static_cast<WORD>(value >> 16));
    }
    return words;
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
    if (name == "BW")
        return WriteFrame(MelsecProtocol::BitWriteRequest(device, fields[2]), limit, command,
            static_cast<int>(fields[2].size()));
    std::vector<WORD> words;
    if (name == "WW")
        words = DecimalWords(fields);
    else if (name == "LW" || name == "FW")
        words = HexLongWords(fields);
    else
        return 1;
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
