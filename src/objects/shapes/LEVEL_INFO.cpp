/*
 * Moves one level's fields between memory and a layout section, in the old or the current key
 * form, and edits its alarm mask. Both readers set every field, taking the value of a fresh entry
 * where a key is missing, so a reused entry keeps nothing from before. The text has its line feeds
 * escaped on saving and restored on reading. Save writes TagStr as it stands, so RefreshTagStr has
 * to run before it once Channel has changed; RebindChannel belongs after a read, when the saved
 * name is there to search by.
 */
#include "objects/shapes/LEVEL_INFO.h"

#include "core/IniFile.h"
#include "model/CConditionInfoAll.h"
#include "core/BitMask.h"
#include "objects/shapes/ChannelRebinding.h"
#include "objects/shapes/LineFeedText.h"

namespace {

constexpr int kOldLevelCount = 8;

// The old form kept one alarm level number (1 to 8) instead of a mask.
int MaskOfOldAlarmLevel(int stored)
{
    // A stored 3 becomes bit 2, the mask 4, and a stored 8 becomes 128. Zero and numbers outside 1
    // to 8 pass through unchanged, so 0 still means that no alarm level is chosen.
    if (stored >= 1 && stored <= kOldLevelCount)
        return static_cast<int>(SetBit(0, static_cast<BYTE>(stored - 1), TRUE));
    return stored;
}

COLORREF GetColour(IniFile& ini, const std::string& section, const std::string& key, COLORREF def)
{
    // Colours are stored as signed integers; the cast here and the one in Save undo each other.
    return static_cast<COLORREF>(ini.GetInt(section, key, static_cast<int>(def)));
}

} // namespace

// The assignment copies the fields of this class alone; an extended entry has to override the
// method to have its additions copied.
void LEVEL_INFO::CopyFrom(const LEVEL_INFO& other)
{
    *this = other;
}

void LEVEL_INFO::LoadOld(IniFile& ini, const std::string& section, const std::string& suffix)
{
    const LEVEL_INFO defaults;
    Channel = ini.GetInt(section, "LevelChannel" + suffix, defaults.Channel);
    TagStr = ini.GetStringDef(section, "LevelTagStr" + suffix, defaults.TagStr);
    Color = GetColour(ini, section, "LevelColor" + suffix, defaults.Color);
    Color2 = GetColour(ini, section, "LevelColor2" + suffix, defaults.Color2);
    Min = ini.GetDouble(section, "LevelMin" + suffix, defaults.Min);
    Max = ini.GetDouble(section, "LevelMax" + suffix, defaults.Max);
    AutoColor = ini.GetInt(section, "LevelAutoColor" + suffix, defaults.AutoColor);
    // Only the old form needs this conversion; Load takes the stored number as a mask already.
    AlarmLevel = MaskOfOldAlarmLevel(ini.GetInt(section, "LevelAlarmLevel" + suffix, defaults.AlarmLevel));
    AllAlarmSet = ini.GetInt(section, "LevelAllAlarmSet" + suffix, defaults.AllAlarmSet);
    Blink = ini.GetBool(section, "LevelBlink" + suffix, defaults.Blink) ? 1 : 0;
    Disable = ini.GetInt(section, "LevelDisable" + suffix, defaults.Disable);
    // No key is read for this field here, so it is cleared by hand; otherwise a reused entry would
    // keep its earlier value.
    ChAlmColor = 0;
    // Unlike the other keys of the old form, this one has no "Level" in front.
    String = UnescapeLineFeeds(ini.GetStringDef(section, "String" + suffix, defaults.String));
}

void LEVEL_INFO::Load(IniFile& ini, const std::string& section, const std::string& prefix)
{
    const LEVEL_INFO defaults;
    Channel = ini.GetInt(section, prefix + "Channel", defaults.Channel);
    TagStr = ini.GetStringDef(section, prefix + "TagStr", defaults.TagStr);
    Color = GetColour(ini, section, prefix + "Color", defaults.Color);
    Color2 = GetColour(ini, section, prefix + "Color2", defaults.Color2);
    Min = ini.GetDouble(section, prefix + "Min", defaults.Min);
    Max = ini.GetDouble(section, prefix + "Max", defaults.Max);
    AutoColor = ini.GetInt(section, prefix + "AutoColor", defaults.AutoColor);
    AlarmLevel = ini.GetInt(section, prefix + "AlarmLevel", defaults.AlarmLevel);
    AllAlarmSet = ini.GetInt(section, prefix + "AllAlarmSet", defaults.AllAlarmSet);
    Blink = ini.GetBool(section, prefix + "Blink", defaults.Blink) ? 1 : 0;
    Disable = ini.GetInt(section, prefix + "Disable", defaults.Disable);
    ChAlmColor = ini.GetInt(section, prefix + "ChAlmColor", defaults.ChAlmColor);
    String = UnescapeLineFeeds(ini.GetStringDef(section, prefix + "String", defaults.String));
}

void LEVEL_INFO::Save(IniFile& ini, const std::string& section, const std::string& prefix) const
{
    ini.SetInt(section, prefix + "Channel", Channel);
    ini.SetString(section, prefix + "TagStr", TagStr);
    ini.SetInt(section, prefix + "Color", static_cast<int>(Color));
    ini.SetInt(section, prefix + "Color2", static_cast<int>(Color2));
    ini.SetDouble(section, prefix + "Min", Min);
    ini.SetDouble(section, prefix + "Max", Max);
    ini.SetInt(section, prefix + "AutoColor", AutoColor);
    ini.SetInt(section, prefix + "AlarmLevel", AlarmLevel);
    ini.SetInt(section, prefix + "AllAlarmSet", AllAlarmSet);
    ini.SetBool(section, prefix + "Blink", Blink);
    ini.SetInt(section, prefix + "Disable", Disable);
    ini.SetInt(section, prefix + "ChAlmColor", ChAlmColor);
    ini.SetString(section, prefix + "String", EscapeLineFeeds(String));
}

bool LEVEL_INFO::IsAlarmLevelSet(int level) const
{
    // The sign is tested before the cast, because -1 would turn into 255 as a BYTE.
    return level >= 0 && IsBitSet(static_cast<DWORD>(AlarmLevel), static_cast<BYTE>(level));
}

int LEVEL_INFO::SetAlarmLevel(int level, BOOL on)
{
    // Levels count from 0 here, so level 1 of the old form is level 0. The upper limit keeps the
    // cast from wrapping 256 to 0; a level outside the limits leaves the mask alone, and the
    // current mask is returned.
    if (level >= 0 && level <= 0xFF)
        AlarmLevel = static_cast<int>(SetBit(static_cast<DWORD>(AlarmLevel), static_cast<BYTE>(level), on));
    return AlarmLevel;
}

void LEVEL_INFO::RebindChannel(const CConditionInfoAll& condition)
{
    // The leading :: reaches the free function; without it the name would find this method itself.
    Channel = ::RebindChannel(condition, TagStr, Channel);
}

void LEVEL_INFO::RefreshTagStr(const CConditionInfoAll& condition)
{
    TagStr = condition.GetTagOrName(Channel, true);
}
