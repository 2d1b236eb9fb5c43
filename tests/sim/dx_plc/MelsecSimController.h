#pragma once
// A simulated MELSEC controller's device memory and its answers to 3E binary
// request frames: batch reads in word units (bit devices sixteen to a word)
// and batch writes in bit and word units.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zmosim {

class MelsecSimController {
public:
    static constexpr int kDevices = 0x20000;
    // End codes of the controller's refusals.
    static constexpr std::uint16_t kBadCommand = 0xC059;
    static constexpr std::uint16_t kBadDevice = 0xC056;

    // One batch read as served: its device letter, head device and the words sent.
    struct Served {
        char Letter = '\0';
        int Head = 0;
        std::vector<std::uint16_t> Words;
    };

    MelsecSimController();

    std::uint16_t Word(char letter, int number) const;
    void SetWord(char letter, int number, std::uint16_t value);
    bool Bit(char letter, int number) const;
    void SetBit(char letter, int number, bool on);
    // Every read of the device first adds delta to its word (a bit device toggles).
    void StepOnRead(char letter, int number, int delta);

    // The whole request frame's reply.
    std::string Answer(const std::string& request);
    // A reply of the request's echo with the end code and no data.
    static std::string ErrorReply(const std::string& request, std::uint16_t endCode);
    // The bytes a complete frame at the front of the stream takes; 0 while it is incomplete.
    static std::size_t FrameLength(const std::string& stream);
    std::vector<Served> ServedReads() const { return m_served; }

private:
    struct Step {
        char Letter;
        int Number;
        int Delta;
    };

    static bool IsBitCode(int code);
    std::string Read(char letter, bool bits, int head, int points);
    std::string WriteBits(char letter, int head, int points, const std::string& data);
    std::string WriteWords(char letter, bool bits, int head, int points, const std::string& data);
    void ApplySteps(char letter, int head, int span);

    std::map<char, std::vector<std::uint16_t>> m_words;
    std::map<char, std::vector<std::uint8_t>> m_bits;
    std::vector<Step> m_steps;
    std::vector<Served> m_served;
};

} // namespace zmosim
