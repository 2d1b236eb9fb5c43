#pragma once
// The simulated MW100 unit's state and its answers to command lines.

#include <array>
#include <map>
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
    // The setting lines last taken, by their command and number ("XD001",
    // "AP011", "WA", "SKK01" ...), answered by the queries of their kind.
    std::map<std::string, std::string> Stored;
    // Relay states (1 on) and output values in thousandths, by number 1 to 60.
    std::array<int, 60> Relays {};
    std::array<int, 60> OutputValues {};
    // The last "WSMODBUS" line.
    std::string ServerSetting;
    // Input channels of each slot's module (0 for an output or no module)
    // and the decimals the channel check reports for each.
    std::array<int, kSlots> InputChannels {};
    std::array<int, 60> Decimals {};
    // The last "SD" line.
    std::string Clock;
    // FIFO data: numbers advance at each group's interval on the acquisition
    // clock from the first switch to measurement and are read while
    // measuring; a shift makes them go back, a block size given replaces the
    // true one.
    long long MeasureStartMs = -1;
    std::array<unsigned long long, 3> NumberShift {};
    unsigned BlockSizeOverride = 0;
    // A channel whose range line last taken is "SR%03d,SKIP" is not
    // measured: the channel check and the instant data leave it out; a FIFO
    // block holds its record with the no-data value, or leaves it out too.
    bool SkipRecordsLeftOut = false;
    bool IsSkipped(int channel) const;
    // The value a channel (1 to 60) or computation channel (101 on) has at
    // a data number.
    static int Value(int channel, unsigned long long number);
    unsigned long long Newest(int fifo) const;

private:
    std::string List(const std::vector<std::string>& lines) const;
    std::string CalcChannelLines() const;
    std::string ModuleLines() const;
    std::string CardLines() const;
    std::string SwitchMode(const std::string& line);
    std::string SetInterval(const std::string& line);
    std::string SetGroup(const std::string& line);
    bool Measuring() const { return (Status & kSettingMode) == 0; }
    std::string StoredLines(const std::string& prefix) const;
    std::string RelayLines() const;
    std::string OutputValueLines(const std::string& line) const;
    std::string SetRelay(const std::string& line);
    std::string SetOutput(const std::string& line);
    std::string SetCalcChannel(const std::string& line);
    std::string SetFunction(const std::string& line);
    // A setting of the output, computation and Modbus commands; empty for
    // another command.
    std::string StoreSetting(const std::string& line);
    bool SlotHolds(int slot, const char* model) const;
    int IntervalMs(int fifo) const;
    int LowestFifo() const;
    // Channel numbers of the records of a FIFO (computation channels 101 on).
    std::vector<int> FifoChannels(int fifo) const;
    std::string FifoStatus(const std::string& line) const;
    std::string FifoData(const std::string& line) const;
    std::string InstantData() const;
    std::string ChannelCheck() const;
    // The stored lines of a channel query's key ("SR001", "SA001" ...).
    std::string ChannelLines(const std::string& key) const;
    std::string CalcChannelLine(int number) const;
    std::string CalcText(int number) const;
};

} // namespace zmosim
