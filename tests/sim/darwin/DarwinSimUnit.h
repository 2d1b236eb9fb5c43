#pragma once
// A simulated DARWIN unit: its system (unit type, module kind, name and code
// per slot, the shortest interval), its channel list, its system settings and
// its word table, answering the report commands line by line. A reply is an
// acknowledgement and the report's bytes, so a medium that reads no
// acknowledgements can leave it out.

#include <array>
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

class DarwinSimUnit {
public:
    static constexpr int kSlots = 42;

    DarwinSimUnit();

    DarwinSimReply Answer(const std::string& line);

    // A module in a slot (unit x 6 + slot), named as the unit names its kind.
    void SetModule(int slot, int kind, int code);
    // A slot named with any text.
    void SetModuleName(int slot, const std::string& name, int code);

    // Port-34151 mode: setting commands are refused with "E1".
    bool settingsRefused = false;
    int unitType = 0;
    std::string minimumInterval = "0.5";
    std::vector<DarwinSimChannel> channels;
    std::vector<std::string> settings;
    std::vector<unsigned char> words;
    // The next report is refused with an "E1" line in its place.
    bool refuseNextReport = false;

private:
    std::string SystemReport() const;
    std::string ChannelReport(const std::string& command) const;
    std::string SettingsReport() const;
    std::string WordReport() const;
    std::string Report(const std::string& report);

    std::array<std::string, kSlots> m_slotNames;
    std::array<int, kSlots> m_slotCodes {};
    std::string m_selected;
};

} // namespace zmosim
