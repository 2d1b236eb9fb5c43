#include "sim/dx_plc/DxSimRecorder.h"

#include <cstdio>

namespace zmosim {

namespace {

constexpr int kRefusedCode = 409;
const char kAccepted[] = "E0\r\n";
const char kUnknownCommand[] = "E1 302\r\n";

std::string Prompt(int code)
{
    char text[16];
    std::snprintf(text, sizeof text, "E1 %03d\r\n", code);
    return text;
}

// Prompts other than these expect no answer, so the next follows at once.
bool ExpectsAnswer(int code)
{
    return code == 400 || code == 401 || code == 402 || code == 405 || code == 406 || code == 407 || code == 408;
}

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::string DxSimRecorder::Greeting()
{
    m_prompt = 0;
    refused = false;
    return NextPrompts();
}

std::string DxSimRecorder::NextPrompts()
{
    std::string bytes;
    while (m_prompt < loginPrompts.size()) {
        const int code = loginPrompts[m_prompt];
        bytes += Prompt(code);
        if (code == kRefusedCode) {
            refused = true;
            return bytes;
        }
        if (ExpectsAnswer(code))
            return bytes;
        ++m_prompt;
    }
    return bytes + kAccepted;
}

std::string DxSimRecorder::Expected(int code) const
{
    switch (code) {
    case 400:
        return userName;
    case 402:
        return "admin";
    case 405:
        return userID;
    case 406:
        return "setting";
    default:
        return password;
    }
}

std::string DxSimRecorder::AnswerLogin(const std::string& line)
{
    if (line != Expected(loginPrompts[m_prompt])) {
        refused = true;
        return Prompt(kRefusedCode);
    }
    ++m_prompt;
    return NextPrompts();
}

std::string DxSimRecorder::Listing(const std::vector<std::string>& lines) const
{
    std::string bytes = "EA\r\n";
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes + "EN\r\n";
}

std::string DxSimRecorder::Answer(const std::string& line)
{
    if (refused)
        return Prompt(kRefusedCode);
    if (m_prompt < loginPrompts.size())
        return AnswerLogin(line);
    for (const auto& [prefix, reply] : errorReplies) {
        if (BeginsWith(line, prefix))
            return reply;
    }
    if (line == "SO?" && !mathLines.empty())
        return Listing(mathLines);
    if (line == "IS0")
        return AnswerStatus();
    if (const auto listing = listings.find(line); listing != listings.end())
        return Listing(listing->second);
    return AnswerData(line);
}

std::string DxSimRecorder::AnswerStatus()
{
    constexpr int kRunningBits = 0x16;
    if (m_stopping && stopAfterPolls >= 0 && m_polls++ >= stopAfterPolls)
        status &= ~kRunningBits;
    return Listing({ std::to_string(status) });
}

std::string DxSimRecorder::AnswerData(const std::string& line)
{
    if (BeginsWith(line, "FF GET,"))
        return fifo.FifoAnswer();
    if (BeginsWith(line, "FD1,"))
        return fifo.NewestAnswer();
    if (BeginsWith(line, "FE1,"))
        return fifo.CheckAnswer();
    if (line == "FF RESET")
        fifo.Reset();
    if (line == "TL1" || line == "PS1") {
        m_stopping = true;
        m_polls = 0;
    }
    // The empty filter line of the larger models is taken as it is.
    if (line.empty()) {
        settings.push_back(line);
        return kAccepted;
    }
    if (const std::string reply = unit.Answer(line); !reply.empty()) {
        if (line.back() != '?' && line != "_C")
            settings.push_back(line);
        return reply;
    }
    static const char* const kSettings[] = { "IF255.255.255.255", "CC0", "TL0", "PS0", "BO1", "DS0", "FR1,", "FF RESET",
        "AK0", "SD", "SA ", "UD0" };
    for (const char* setting : kSettings) {
        if (BeginsWith(line, setting)) {
            settings.push_back(line);
            return kAccepted;
        }
    }
    return kUnknownCommand;
}

} // namespace zmosim
