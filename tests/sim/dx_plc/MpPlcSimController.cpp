#include "sim/dx_plc/MpPlcSimController.h"

namespace zmosim {

namespace {

int WordAt(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void MpPlcSimControllerPutWord(std::string& bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

bool IsRegisterRead(const std::string& request)
{
    return request.size() == MpPlcSimController::kRequestBytes && static_cast<unsigned char>(request[0]) == 0x11
        && static_cast<unsigned char>(request[14]) == 0x20 && static_cast<unsigned char>(request[15]) == 0x09;
}

} // namespace

MpPlcSimController::MpPlcSimController()
    : m_registers(kRegisters, 0)
{
}

std::uint16_t MpPlcSimController::Register(int number) const
{
    return m_registers[static_cast<std::size_t>(number) % kRegisters];
}

void MpPlcSimController::SetRegister(int number, std::uint16_t value)
{
    m_registers[static_cast<std::size_t>(number) % kRegisters] = value;
}

void MpPlcSimController::StepOnRead(int number, int delta)
{
    m_steps.push_back({ number, delta });
}

std::string MpPlcSimController::Answer(const std::string& request)
{
    if (!IsRegisterRead(request))
        return std::string();
    const int start = WordAt(request, 18);
    const int count = WordAt(request, 20);
    for (const Step& step : m_steps) {
        if (step.Number >= start && step.Number < start + count)
            SetRegister(step.Number, static_cast<std::uint16_t>(Register(step.Number) + step.Delta));
    }
    std::string reply = request.substr(0, kHeadBytes);
    MpPlcSimControllerPutWord(reply, 6, static_cast<int>(kHeadBytes) + 2 * count);
    Served served { start, {} };
    for (int i = 0; i < count; ++i) {
        const std::uint16_t value = Register(start + i);
        served.Values.push_back(value);
        reply.push_back(static_cast<char>(value & 0xFF));
        reply.push_back(static_cast<char>(value >> 8));
    }
    m_served.push_back(std::move(served));
    return reply;
}

} // namespace zmosim
