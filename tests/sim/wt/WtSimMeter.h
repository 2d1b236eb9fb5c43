#pragma once
// The simulated WT power meter itself: identity, options, error queue, header
// switch, a settings store keyed by command header that answers the query
// forms (the motor and harmonics ones only with their options), and the
// numeric items. No line: the simulator carries the bytes.
//
// The meter updates its values at its update rate (":RATE", or ":SAMP:RATE"
// for the meters set by that; 100 ms when neither is a time) on its clock:
// update n is finished n periods after the clock's first reading, and the
// last updateMs of each period bit 6 of ":STAT:COND?" tells that the next
// one is under way. Every read of a period gives that period's update.
//
// Item k of an update holds, exactly in single precision,
//   ((code(function) * 8 + element) * 512 + order) + (update % cycle) * 0.25
// where code is the sum of the function's bytes modulo 256, element and
// order are the item's numbers (0 when absent or not a number) and cycle is
// the configuration's valueCycle (4 unless a check must tell many updates
// apart; at most kLongestValueCycle keeps every value exact). "NONE" items
// give the meter's missing-data pattern 0x7E951BEE.
//
// Input, configuration, rate and motor settings never set answer "0". The integrator runs from reset or stop ("RESET", "START", "STOP" to
// ":INTEG:STAT?"); while it runs the input, configuration, rate, storage and
// integration settings are refused with error 813. The ":MEAS:ITEM"
// selections, in the order they were made, answer ":MEAS:BIN?" and
// ":MEAS:NORM:VAL?" with the same values (element "SIGM" is element 4), the
// TIME item as hours, minutes and seconds of the updates counted as seconds.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zmosim {

struct WtSimConfig {
    std::string maker = "ZELMORA-SIM";
    std::string modelField = "760203";
    std::string serial = "91K000001";
    std::string firmware = "F1.00";
    std::string options = "";
    std::string user = "u";
    std::string password = "p";
    // The condition register's bits other than the update's.
    int condition = 0;
    // Milliseconds of the meter's clock; unset: the machine's steady clock.
    std::function<long long()> clock;
    // How long an update is under way at the end of its period.
    int updateMs = 10;
    // After how many updates the values repeat.
    int valueCycle = 4;
};

class WtSimMeter {
public:
    static constexpr std::uint32_t MissingPattern = 0x7E951BEE;
    static constexpr std::uint32_t OverRangePattern = 0x7E94F56A;
    static constexpr int UpdatingBit = 64;
    static constexpr int kLongestValueCycle = 8192;

    explicit WtSimMeter(WtSimConfig config = WtSimConfig())
        : m_config(std::move(config))
    {
        m_store[":STOR:DIR"] = "MEM";
        m_store[":SAMP:RATE"] = "100.0E-03";
        m_store[":CONF:VOLT:AUTO"] = "1";
    }

    // The reply bytes to one command line (without its LF); empty for none.
    std::string Answer(const std::string& line);
    // Queues a meter error as the given command would have.
    void PushError(int number, const std::string& text);
    // Item k (from 1) answers the pattern in every update from now; 0 clears it.
    void SetItemPattern(int item, std::uint32_t pattern);

    static float ValueOf(const std::string& function, int element, int order, long update, int cycle = 4);

    WtSimConfig& Config() { return m_config; }
    // The values last sent, of update LastUpdate(), and how many times values were sent.
    const std::vector<float>& LastValues() const { return m_lastValues; }
    long LastUpdate() const { return m_lastUpdate; }
    long ValueReads() const { return m_valueReads; }
    int NumberOfItems() const { return m_items; }
    enum class Integrator { Reset, Started, Stopped };
    Integrator IntegratorState() const { return m_integrator; }
    void SetIntegratorState(Integrator state) { m_integrator = state; }
    // The ":MEAS:ITEM" selections as function and element texts.
    const std::vector<std::pair<std::string, std::string>>& Selections() const { return m_selections; }

private:
    struct Item {
        std::string function = "NONE";
        std::string element;
        std::string order;
    };

    std::string Command(const std::string& header, const std::string& arguments);
    std::string Query(const std::string& header);
    std::string WithHeader(const std::string& header, const std::string& value) const;
    std::string ItemText(int index) const;
    bool SetItem(int index, const std::string& arguments);
    std::string Values();
    std::string Block(const std::string& bytes) const;
    // The integrator's commands; false for any other.
    bool RunsIntegratorCommand(const std::string& header);
    bool IsRefusedWhileIntegrating(const std::string& header) const;
    // The input settings never set answer 0, as a meter fresh from the factory.
    static bool IsFactorySetting(const std::string& header);
    // The ":MEAS:ITEM" commands and queries; false for any other header.
    bool RunsSelection(const std::string& header, const std::string& arguments);
    std::string SelectionQuery(const std::string& header) const;
    std::string MeasuredValues(bool binary);
    long long Now() const;
    int UpdateRateMs() const;
    // Milliseconds since the current run of periods began; a changed rate
    // or a clock set back begins a new run.
    long long IntoPeriod();
    // The update the meter's values come from now.
    long Update();
    bool IsUpdating();
    // The update a read of the values sends, counted as read.
    long ValuesOfUpdate();
    // The motor commands need "MTR" among the options, the harmonics ones "G5" or "G6".
    bool HasOptionFor(const std::string& header) const;
    // The ON/OFF settings, kept as 1 and 0 as the meter answers them.
    static bool IsSwitch(const std::string& header);
    static std::string SwitchValue(const std::string& arguments);
    double Stored(const std::string& header) const;
    // The linear-scale calculation (Y = AX + B through the two points held)
    // and the electrical-angle correction's clear and automatic entry.
    bool RunsMotorAction(const std::string& header);
    // 10 for a voltage input, 20 for a current, plus 1.25 per element number.
    static double AutoCorrection(const std::string& target);

    WtSimConfig m_config;
    bool m_headers = false;
    bool m_ascii = false;
    int m_items = 15;
    std::map<int, Item> m_itemTable;
    std::map<int, std::uint32_t> m_patterns;
    std::map<std::string, std::string> m_store;
    std::deque<std::pair<int, std::string>> m_errors;
    // The update finished when the period that begins at m_periodStartMs began.
    long m_baseUpdate = 0;
    long long m_periodStartMs = -1;
    int m_periodMs = 0;
    long m_lastUpdate = 0;
    long m_valueReads = 0;
    Integrator m_integrator = Integrator::Reset;
    std::vector<std::pair<std::string, std::string>> m_selections;
    std::vector<float> m_lastValues;
};

} // namespace zmosim
