#pragma once
// A simulated DARWIN unit: its system (unit type, module kind, name and code
// per slot, the shortest interval), its channel list, its system settings and
// its word table, answering the report commands line by line. A reply is an
// acknowledgement and the report's bytes, so a medium that reads no
// acknowledgements can leave it out.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zmosim {

struct DarwinSimReply {
    std::string acknowledgement;
    std::string data;

    std::string Bytes() const { return acknowledgement + data; }
};

struct DarwinSimChannel {
    char status = 'N';
    std::string number; // "001" or "A01"
    std::string unit;
    int decimals = 0;
};

// What the setting commands of one channel ("001" or "A03") carried: the
// range command ("SR" body, or the whole "SOA" command), the four alarm
// commands, the unit and the averaging count.
struct DarwinSimSetting {
    std::string range;
    std::array<std::string, 4> alarms;
    std::string unit;
    std::string average;
};

// A FIFO scan as the unit handed it out: its time (in tenths of a second, as
// the block carries it) and its input words.
struct DarwinSimSentScan {
    long long timeMs = 0;
    std::vector<short> values;
};

// The unit scans at its FIFO interval from the moment "_F0" starts it; scan
// n of the unit's time (its milliseconds over the interval) carries these
// values, so a test knows every value from a scan's time.
class DarwinSimUnit {
public:
    static constexpr int kSlots = 42;

    static short ValueOf(long long scan, int channel) { return static_cast<short>((scan * 7 + channel * 100) % 20000); }
    static int MathValueOf(long long scan, int math) { return static_cast<int>((scan % 100000) * 100 + math); }

    DarwinSimUnit();

    // A line of the setting port, or of the port that refuses setting
    // commands with "E1".
    DarwinSimReply Answer(const std::string& line, bool commandPort = false);
    // A new connection: a FIFO block handed out on the old one but not yet
    // followed by another command may not have arrived, so it is sent again.
    void LineReopened();

    // A module in a slot (unit x 6 + slot), named as the unit names its kind.
    void SetModule(int slot, int kind, int code);
    // A slot named with any text.
    void SetModuleName(int slot, const std::string& name, int code);
    // The unit the simulator program stands for: a universal input module in
    // slot 0 with ten mV channels.
    void FitStandAlone();

    int unitType = 0;
    std::string minimumInterval = "0.5";
    std::vector<DarwinSimChannel> channels;
    std::vector<std::string> settings;
    std::vector<unsigned char> words;
    // The channel settings and constants K01-K60 the setting commands stored.
    std::map<std::string, DarwinSimSetting> stored;
    std::array<std::string, 60> constants;
    // The system settings kept by the last "XESTORE" of a setup ("DS1" on).
    std::vector<std::string> setup;
    // Channels a strain balance ("BL") reports as not balanced.
    std::vector<int> unbalanced;
    // The next report is refused with an "E1" line in its place.
    bool refuseNextReport = false;
    // The unit's time in milliseconds; the machine's clock unless a test sets one.
    std::function<long long()> clock;
    // The FIFO blocks the unit keeps at most; older ones are lost.
    int fifoDepth = 1000;
    // Scans of the FIFO handed out and the interval the last "_F0" asked for.
    long long fifoRead = 0;
    int fifoIntervalMs = 0;
    bool fifoRunning = false;
    // Every FIFO scan handed out, in order; one sent again comes twice.
    std::vector<DarwinSimSentScan> sent;

private:
    DarwinSimReply FifoStart(const std::string& line);
    std::string FifoCount() const;
    std::string FifoBlock();
    std::string PolledInputs(bool withTenths, bool withMath) const;
    std::string PolledMath(int last) const;
    std::string ChannelLines(const std::string& line) const;
    DarwinSimReply StoreSettings(const std::string& line);
    DarwinSimReply SetupCommand(const std::string& line);
    std::string BalanceReport(const std::string& line) const;
    void StoreCommand(const std::string& command);
    std::string SettingList(const std::string& line) const;
    std::string InputSettingLines(const std::string& id) const;
    std::string MathSettingLines(const std::string& id) const;
    int LastMathNumber() const;
    std::vector<const DarwinSimChannel*> Inputs() const;
    std::vector<const DarwinSimChannel*> Maths() const;
    long long Now() const;
    long long ScansMade() const;
    int MinimumIntervalMs() const;

    std::string SystemReport() const;
    std::string ChannelReport(const std::string& command) const;
    std::string SettingsReport() const;
    std::string WordReport() const;
    std::string Report(const std::string& report);

    std::array<std::string, kSlots> m_slotNames;
    std::array<int, kSlots> m_slotCodes {};
    std::string m_selected;
    long long m_fifoStartMs = 0;
    bool m_blockPending = false;
    bool m_setupMode = false;
    std::vector<std::string> m_pendingSetup;
};

} // namespace zmosim
