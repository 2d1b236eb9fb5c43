/*
 * Moves the round meter's settings between memory and one section of the ini store, and supplies
 * their defaults. ForEachKey holds the single list of keys and members: loading runs it with a
 * KeyReader over the settings and a second object of missing values, saving runs it with a
 * KeyWriter over the settings alone. The member's type picks the visitor's overload and with it
 * the store call. A setting added to that list is therefore both loaded and saved, and one left
 * out is neither.
 */
#include "objects/meters/RoundMeterSettings.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/TextUtility.h"

#include <utility>

namespace round_meter {

namespace {

// A negative height asks GDI for the height of the characters, without the internal leading of the
// cell.
constexpr LONG kDefaultFontHeight = -16;

// The key names follow no common pattern, so they are spelled out: the value's switch is
// "DataEnable", its position prefix "Value" and its font key "ChannelValueFont".
struct TextKeys {
    const char* enable;
    const char* pos;
    const char* color;
    const char* backColor;
    const char* font;
    const char* touka;
};

// The position keys are the prefix with "PosLeft", "PosTop", "PosRight" and "PosBottom".
constexpr std::array<TextKeys, kTextCount> kTextKeys { {
    { "ChannelNoEnable", "ChannelNo", "ChannelNoColor", "ChannelNoBackColor", "ChannelNoFont", "ChannelNoTouka" },
    { "ChannelNameEnable", "ChannelName", "ChannelNameColor", "ChannelNameBackColor", "ChannelNameFont",
        "ChannelNameTouka" },
    { "TagNoEnable", "Tag", "TagColor", "TagBackColor", "ChannelTagFont", "TagNameTouka" },
    { "DataEnable", "Value", "ValueColor", "ValueBackColor", "ChannelValueFont", "DataTouka" },
    { "UnitEnable", "Unit", "UnitColor", "UnitBackColor", "ChannelUnitFont", "UnitTouka" },
} };

struct Box {
    UINT left, top, right, bottom;
};
// Indexed by TextField, so the rows must keep that order. The first three texts stack in rows of
// 10 % from 25 to 55; value and unit share the row from 80 to 90, the unit starting at 60 where
// the value ends.
constexpr std::array<Box, kTextCount> kTextBoxes { {
    { 30, 25, 70, 35 },
    { 30, 35, 70, 45 },
    { 30, 45, 70, 55 },
    { 30, 80, 60, 90 },
    { 60, 80, 80, 90 },
} };

// Calls visit(key, member of each settings object ...) for every key, in the order they are saved.
template <class Visit, class... Settings> void ForEachKey(Visit&& visit, Settings&... s)
{
    // The pack expands to one argument per settings object: a load calls visit(key, member,
    // missing member), a save visit(key, member).
    visit("CenterX", s.CenterX...);
    visit("CenterY", s.CenterY...);
    visit("HarfWidth", s.HarfWidth...);
    visit("ScaleStart", s.ScaleStart...);
    visit("ScaleEnd", s.ScaleEnd...);
    visit("ScaleMin", s.ScaleMin...);
    visit("ScaleMax", s.ScaleMax...);
    visit("ScaleStep", s.ScaleStep...);
    visit("ScaleStepLineLen", s.ScaleStepLineLen...);
    visit("ScaleStepLineWidth", s.ScaleStepLineWidth...);
    visit("ScaleStepLineColor", s.ScaleStepLineColor...);
    visit("ScaleStep2", s.ScaleStep2...);
    visit("ScaleStep2LineLen", s.ScaleStep2LineLen...);
    visit("ScaleStep2LineWidth", s.ScaleStep2LineWidth...);
    visit("ScaleStep2LineColor", s.ScaleStep2LineColor...);
    visit("ScaleLineWidth", s.ScaleLineWidth...);
    visit("ScaleLineColor", s.ScaleLineColor...);
    visit("ScaleNumEnable", s.ScaleNumEnable...);
    visit("ScaleStrColor", s.ScaleStrColor...);
    visit("ScaleStrBackColor", s.ScaleStrBackColor...);
    visit("ScaleNameTouka", s.ScaleNameTouka...);
    visit("ScaleFont", s.ScaleFont...);
    visit("NeedleColor", s.NeedleColor...);
    visit("NeedleFrontLen", s.NeedleFrontLen...);
    visit("NeedleFrontWidth", s.NeedleFrontWidth...);
    visit("NeedleRearLen", s.NeedleRearLen...);
    visit("NeedleRearWidth", s.NeedleRearWidth...);
    visit("NeedleCenterWidth", s.NeedleCenterWidth...);
    visit("NeedleCenterColor", s.NeedleCenterColor...);
    for (int t = 0; t < kTextCount; ++t) {
        const TextKeys& keys = kTextKeys[t];
        const std::string pos = std::string(keys.pos) + "Pos";
        visit(keys.enable, s.Texts[t].Enable...);
        // For kTag this is "TagPosLeft". The joined string lives only until the call returns, so a
        // visitor must not keep the key pointer.
        visit((pos + "Left").c_str(), s.Texts[t].PosLeft...);
        visit((pos + "Top").c_str(), s.Texts[t].PosTop...);
        visit((pos + "Right").c_str(), s.Texts[t].PosRight...);
        visit((pos + "Bottom").c_str(), s.Texts[t].PosBottom...);
        visit(keys.color, s.Texts[t].Color...);
        visit(keys.backColor, s.Texts[t].BackColor...);
        visit(keys.font, s.Texts[t].Font...);
        visit(keys.touka, s.Texts[t].Touka...);
    }
    visit("WakuWidth", s.WakuWidth...);
    visit("WakuColor", s.WakuColor...);
    visit("3DFlag", s.Frame3D...);
    visit("WakuKadoR", s.WakuKadoR...);
    visit("BackColor", s.BackColor...);
    visit("Touka", s.Touka...);
    visit("AntiArias", s.AntiArias...);
    for (int z = 0; z < kZoneCount; ++z) {
        // The keys count zones from 1: Zones[0] is stored under "Zone1" and "ZoneStartValue1",
        // Zones[2] under "Zone3" and "ZoneStartValue3".
        const int n = z + 1;
        visit(FormatText("Zone%d", n).c_str(), s.Zones[z].Enable...);
        visit(FormatText("ZoneStartValue%d", n).c_str(), s.Zones[z].StartValue...);
        visit(FormatText("ZoneEndValue%d", n).c_str(), s.Zones[z].EndValue...);
        visit(FormatText("ZoneWidth%d", n).c_str(), s.Zones[z].Width...);
        visit(FormatText("ZoneColor%d", n).c_str(), s.Zones[z].Color...);
    }
}

class KeyReader {
public:
    KeyReader(IniFile& store, const std::string& section)
        : m_store(store)
        , m_section(section)
    {
    }
    void operator()(const char* key, int& value, int missing) { value = m_store.GetInt(m_section, key, missing); }
    void operator()(const char* key, UINT& value, UINT missing)
    {
        // Unsigned members, colours among them, pass through the store as int. The writer casts
        // the other way, so 0xFFFFFFFF is handed over as -1, and -1 read back gives 0xFFFFFFFF.
        value = static_cast<UINT>(m_store.GetInt(m_section, key, static_cast<int>(missing)));
    }
    void operator()(const char* key, double& value, double missing)
    {
        value = m_store.GetDouble(m_section, key, missing);
    }
    // An absent font leaves the font.
    void operator()(const char* key, LOGFONT& value, const LOGFONT&) { m_store.GetFont(m_section, key, value); }

private:
    IniFile& m_store;
    // Held by reference, so the reader must not outlive the section string; LoadKeys makes it as a
    // temporary for one call.
    const std::string& m_section;
};

class KeyWriter {
public:
    KeyWriter(IniFile& store, const std::string& section)
        : m_store(store)
        , m_section(section)
    {
    }
    void operator()(const char* key, int value) { m_store.SetInt(m_section, key, value); }
    void operator()(const char* key, UINT value) { m_store.SetInt(m_section, key, static_cast<int>(value)); }
    void operator()(const char* key, double value) { m_store.SetDouble(m_section, key, value); }
    void operator()(const char* key, const LOGFONT& value) { m_store.SetFont(m_section, key, value); }

private:
    IniFile& m_store;
    const std::string& m_section;
};

} // namespace

RoundMeterSettings::RoundMeterSettings()
{
    const LOGFONT font = DefaultFixedPitchFont(kDefaultFontHeight);
    ScaleFont = font;
    for (int t = 0; t < kTextCount; ++t) {
        MeterText& text = Texts[t];
        text.PosLeft = kTextBoxes[t].left;
        text.PosTop = kTextBoxes[t].top;
        text.PosRight = kTextBoxes[t].right;
        text.PosBottom = kTextBoxes[t].bottom;
        text.Font = font;
    }
}

RoundMeterSettings RoundMeterSettings::MissingValues()
{
    // Starts from the values of a new meter, so only the two assignments below differ. A section
    // without "3DFlag" loads 1 although a new meter has 0.
    RoundMeterSettings missing;
    missing.Frame3D = 1;
    missing.BackColor = 0;
    return missing;
}

void RoundMeterSettings::LoadKeys(IniFile& store, const std::string& section)
{
    // Absent keys take their value from this separate object, not from the meter's present state,
    // so loading into a used meter leaves no old number behind.
    const RoundMeterSettings missing = MissingValues();
    ForEachKey(KeyReader(store, section), *this, missing);
}

void RoundMeterSettings::SaveKeys(IniFile& store, const std::string& section) const
{
    ForEachKey(KeyWriter(store, section), *this);
}

} // namespace round_meter
