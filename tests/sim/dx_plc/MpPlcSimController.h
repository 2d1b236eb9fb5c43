#pragma once
// A simulated MP-series controller's MW register memory and its answers to
// 22-byte register-read requests: 20 bytes of head (the request's own,
// with the reply's length) and the registers, low byte first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zmosim {

class MpPlcSimController {
public:
    static constexpr int kRegisters = 0x10000;
    static constexpr std::size_t kRequestBytes = 22;
    static constexpr std::size_t kHeadBytes = 20;

    // One read as served: its first register and the values sent.
    struct Served {
        int Start = 0;
        std::vector<std::uint16_t> Values;
    };

    MpPlcSimController();

    std::uint16_t Register(int number) const;
    void SetRegister(int number, std::uint16_t value);
    // Every read of the register first adds delta to it.
    void StepOnRead(int number, int delta);

    // The reply to a whole request; empty for one that is not a register read.
    std::string Answer(const std::string& request);
    std::vector<Served> ServedReads() const { return m_served; }

private:
    struct Step {
        int Number;
        int Delta;
    };

    std::vector<std::uint16_t> m_registers;
    std::vector<Step> m_steps;
    std::vector<Served> m_served;
};

} // namespace zmosim
