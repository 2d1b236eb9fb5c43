#include "sim/dx_plc/MelsecSimController.h"

#include <utility>

namespace zmosim {

namespace {

constexpr std::size_t kRequestHead = 21;
constexpr std::size_t kLengthEnd = 9;

struct CodeEntry {
    int Code;
    char Letter;
};

constexpr CodeEntry kCodes[] = {
    { 0x9C, 'X' }, { 0x9D, 'Y' }, { 0x90, 'M' }, { 0x92, 'L' }, { 0x93, 'F' },
    { 0x94, 'V' }, { 0xA0, 'B' }, { 0xA8, 'D' }, { 0xAF, 'R' }, { 0xB4, 'W' },
};

int Byte(const std::string& s, std::size_t i)
{
    return static_cast<unsigned char>(s[i]);
}

int Word16(const std::string& s, std::size_t i)
{
    return Byte(s, i) | Byte(s, i + 1) << 8;
}

void AppendWord(std::string& s, int value)
{
    s.push_back(static_cast<char>(value & 0xFF));
    s.push_back(static_cast<char>((value >> 8) & 0xFF));
}

char LetterOf(int code)
{
    for (const CodeEntry& entry : kCodes) {
        if (entry.Code == code)
            return entry.Letter;
    }
    return '\0';
}

std::string Reply(std::uint16_t endCode, const std::string& data)
{
    std::string reply = { '\xD0', '\0', '\0', '\xFF', '\xFF', '\x03', '\0' };
    AppendWord(reply, static_cast<int>(2 + data.size()));
    AppendWord(reply, endCode);
    return reply + data;
}

} // namespace

MelsecSimController::MelsecSimController()
{
    for (const CodeEntry& entry : kCodes) {
        if (IsBitCode(entry.Code))
            m_bits[entry.Letter].assign(kDevices, 0);
        else
            m_words[entry.Letter].assign(kDevices, 0);
    }
}

bool MelsecSimController::IsBitCode(int code)
{
    return code != 0xA8 && code != 0xAF && code != 0xB4;
}

std::uint16_t MelsecSimController::Word(char letter, int number) const
{
    return m_words.at(letter).at(static_cast<std::size_t>(number));
}

void MelsecSimController::SetWord(char letter, int number, std::uint16_t value)
{
    m_words.at(letter).at(static_cast<std::size_t>(number)) = value;
}

bool MelsecSimController::Bit(char letter, int number) const
{
    return m_bits.at(letter).at(static_cast<std::size_t>(number)) != 0;
}

void MelsecSimController::SetBit(char letter, int number, bool on)
{
    m_bits.at(letter).at(static_cast<std::size_t>(number)) = on ? 1 : 0;
}

void MelsecSimController::StepOnRead(char letter, int number, int delta)
{
    m_steps.push_back({ letter, number, delta });
}

std::size_t MelsecSimController::FrameLength(const std::string& stream)
{
    if (stream.size() < kLengthEnd)
        return 0;
    const std::size_t length = kLengthEnd + static_cast<std::size_t>(Word16(stream, 7));
    return stream.size() >= length ? length : 0;
}

std::string MelsecSimController::ErrorReply(const std::string& request, std::uint16_t endCode)
{
    // The error information: the request's network to station fields, command and subcommand.
    std::string info = request.substr(2, 5);
    if (request.size() >= 15)
        info += request.substr(11, 4);
    return Reply(endCode, info);
}

std::string MelsecSimController::Answer(const std::string& request)
{
    if (request.size() < kRequestHead)
        return ErrorReply(request, kBadCommand);
    const int command = Word16(request, 11);
    const int subcommand = Word16(request, 13);
    const int head = Byte(request, 15) | Byte(request, 16) << 8 | Byte(request, 17) << 16;
    const int code = Byte(request, 18);
    const int points = Word16(request, 19);
    const char letter = LetterOf(code);
    const bool bits = IsBitCode(code);
    const int span = command == 0x0401 && bits ? 16 * points : points;
    if (letter == '\0' || head + span > kDevices)
        return ErrorReply(request, kBadDevice);
    const std::string data = request.substr(kRequestHead);
    if (command == 0x0401 && subcommand == 0)
        return Read(letter, bits, head, points);
    if (command == 0x1401 && subcommand == 1 && bits)
        return WriteBits(letter, head, points, data);
    if (command == 0x1401 && subcommand == 0)
        return WriteWords(letter, bits, head, points, data);
    return ErrorReply(request, kBadCommand);
}

std::string MelsecSimController::Read(char letter, bool bits, int head, int points)
{
    ApplySteps(letter, head, bits ? 16 * points : points);
    std::string data;
    Served served { letter, head, {} };
    for (int n = 0; n < points; ++n) {
        int value = 0;
        if (bits) {
            for (int bit = 0; bit < 16; ++bit)
                value |= (Bit(letter, head + 16 * n + bit) ? 1 : 0) << bit;
        } else {
            value = Word(letter, head + n);
        }
        AppendWord(data, value);
        served.Words.push_back(static_cast<std::uint16_t>(value));
    }
    m_served.push_back(std::move(served));
    return Reply(0, data);
}

std::string MelsecSimController::WriteBits(char letter, int head, int points, const std::string& data)
{
    if (data.size() < static_cast<std::size_t>((points + 1) / 2))
        return Reply(kBadCommand, std::string());
    for (int n = 0; n < points; ++n) {
        const int byte = Byte(data, static_cast<std::size_t>(n / 2));
        SetBit(letter, head + n, ((n % 2 == 0 ? byte >> 4 : byte) & 0x0F) != 0);
    }
    return Reply(0, std::string());
}

std::string MelsecSimController::WriteWords(char letter, bool bits, int head, int points, const std::string& data)
{
    if (data.size() < static_cast<std::size_t>(2 * points) || (bits && head + 16 * points > kDevices))
        return Reply(kBadCommand, std::string());
    for (int n = 0; n < points; ++n) {
        const int value = Word16(data, static_cast<std::size_t>(2 * n));
        if (!bits) {
            SetWord(letter, head + n, static_cast<std::uint16_t>(value));
            continue;
        }
        for (int bit = 0; bit < 16; ++bit)
            SetBit(letter, head + 16 * n + bit, (value >> bit & 1) != 0);
    }
    return Reply(0, std::string());
}

void MelsecSimController::ApplySteps(char letter, int head, int span)
{
    for (const Step& step : m_steps) {
        if (step.Letter != letter || step.Number < head || step.Number >= head + span)
            continue;
        if (m_bits.count(step.Letter) != 0)
            SetBit(step.Letter, step.Number, !Bit(step.Letter, step.Number));
        else
            SetWord(step.Letter, step.Number, static_cast<std::uint16_t>(Word(step.Letter, step.Number) + step.Delta));
    }
}

} // namespace zmosim
