#pragma once
// The simulated MW100 unit's state and its answers to command lines.

#include <array>
#include <string>
#include <vector>

namespace zmosim {

struct Mw100SimCalcChannel {
    bool On = false;
    std::string Formula;
    int Min = 0;
    int Max = 1000;
    int Decimals = 1;
    std::string Unit;
};

class Mw100SimUnit {
public:
    static constexpr int kCalcChannels = 300;
    static constexpr int kSlots = 6;
    static constexpr int kSettingMode = 0x1;
    static constexpr int kRecording = 0x2;
    static constexpr int kComputing = 0x4;
    enum class Card { Present, Absent, Missing };

    Mw100SimUnit();

    std::string Greeting() const { return "E0\r\n"; }
    // The reply bytes to one command line (without its line end).
    std::string Answer(const std::string& line);

    int Status = kSettingMode;
    bool HasMaster = true;
    bool HasClient = true;
    bool MasterOn = false;
    bool ClientOn = false;
    bool Kept = false; // "XK ON" seen last
    std::vector<Mw100SimCalcChannel> CalcChannels;
    // The interval texts of the three groups and the group of each slot.
    std::array<std::string, 3> Intervals { "1S", "2S", "5S" };
    std::array<int, kSlots> Groups { 1, 1, 1, 1, 1, 1 };
    // The model text of each slot, empty for none.
    std::array<std::string, kSlots> Models;
    Card CardState = Card::Present;
    int CardFree = 12345;
    int CardMax = 67890;
    int Formats = 0;

private:
    std::string List(const std::vector<std::string>& lines) const;
    std::string CalcChannelLines() const;
    std::string ModuleLines() const;
    std::string CardLines() const;
    std::string SwitchMode(const std::string& line);
    std::string SetInterval(const std::string& line);
    std::string SetGroup(const std::string& line);
    bool Measuring() const { return (Status & kSettingMode) == 0; }
};

} // namespace zmosim
