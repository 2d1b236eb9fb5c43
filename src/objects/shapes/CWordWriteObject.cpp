/*
 * Keeps the word-writing panel's settings in an ini section and copies them between page objects.
 * A stored count says how many entries there are, and each entry spreads over eight numbered keys
 * for its name, device, data type, input and output ranges and value. CopySettings passes on the
 * look alone; CopyFrom hands a panel of the same kind to Assign, which also takes the entries and
 * the logger number.
 */
#include "objects/shapes/CWordWriteObject.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"

#include <algorithm>

namespace {

// Joins a key with the row number counted from 1: "EntryDeviceT" and row 0 give "EntryDeviceT01".
std::string RowKey(const char* key, std::size_t row)
{
    return FormatText("%s%02d", key, static_cast<int>(row + 1));
}

} // namespace

std::vector<bool> CWordWriteObject::ActiveRows() const
{
    std::vector<bool> active;
    // The device decides, not the name: an entry with a name but no device is inactive. The flags
    // follow the order of Entries.
    for (const WordWriteEntry& entry : Entries)
        active.push_back(!entry.Device.empty());
    return active;
}

std::vector<std::string> CWordWriteObject::RowValues() const
{
    std::vector<std::string> values;
    for (const WordWriteEntry& entry : Entries)
        values.push_back(entry.Value);
    return values;
}

// A count beyond the 20 rows the panel shows, sends and edits is read as 20.
void CWordWriteObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    LoadLook(store, section);
    LoggerNo = store.GetInt(section, "LoggerNo");
    // A negative count becomes 0 and 35 becomes 20, so a damaged store cannot ask for a huge or
    // negative number of entries.
    const int count = std::clamp(store.GetInt(section, "EntryDeviceMax"), 0, CEntryPanel::kRows);
    // Starts from fresh entries, so nothing of an earlier load remains.
    Entries.assign(static_cast<std::size_t>(count), WordWriteEntry());
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        WordWriteEntry& entry = Entries[i];
        entry.Name = store.GetString(section, RowKey("EntryDeviceT", i));
        entry.Device = store.GetString(section, RowKey("EntryDeviceD", i));
        entry.DataType = static_cast<short>(store.GetInt(section, RowKey("EntryDeviceK", i)));
        entry.InMin = store.GetDouble(section, RowKey("EntryDeviceInMin", i));
        entry.InMax = store.GetDouble(section, RowKey("EntryDeviceInMax", i));
        entry.OutMin = store.GetDouble(section, RowKey("EntryDeviceOutMin", i));
        entry.OutMax = store.GetDouble(section, RowKey("EntryDeviceOutMax", i));
        entry.Value = store.GetString(section, RowKey("EntryDeviceV", i));
    }
}

void CWordWriteObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    // These look keys, from the colours to the font, are not read in Load itself but left to
    // LoadLook; the names have to agree with it.
    store.SetInt(section, "ButtonColor", static_cast<int>(ButtonColor));
    store.SetInt(section, "StrColor", static_cast<int>(StrColor));
    store.SetInt(section, "TextMode", TextMode);
    store.SetInt(section, "3d", Raised3d);
    store.SetInt(section, "ButtonType", ButtonType);
    store.SetInt(section, "LoggerNo", LoggerNo);
    store.SetString(section, "Title", Title);
    store.SetFont(section, "Font", Font);
    // Load reads only as many rows as this count says, so higher numbered keys left from a longer
    // list are ignored.
    store.SetInt(section, "EntryDeviceMax", static_cast<int>(Entries.size()));
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        const WordWriteEntry& entry = Entries[i];
        store.SetString(section, RowKey("EntryDeviceT", i), entry.Name);
        store.SetString(section, RowKey("EntryDeviceD", i), entry.Device);
        // The key letters and value types have to match those in Load, which casts this one back
        // to short.
        store.SetInt(section, RowKey("EntryDeviceK", i), entry.DataType);
        store.SetDouble(section, RowKey("EntryDeviceInMin", i), entry.InMin);
        store.SetDouble(section, RowKey("EntryDeviceInMax", i), entry.InMax);
        store.SetDouble(section, RowKey("EntryDeviceOutMin", i), entry.OutMin);
        store.SetDouble(section, RowKey("EntryDeviceOutMax", i), entry.OutMax);
        store.SetString(section, RowKey("EntryDeviceV", i), entry.Value);
    }
}

void CWordWriteObject::CopySettings(const CDisplayObjectInfo& other)
{
    CDisplayObjectInfo::CopySettings(other);
    const auto* panel = dynamic_cast<const CWordWriteObject*>(&other);
    // Entries and LoggerNo are left out on purpose of the look-only copy, so the target keeps its
    // own devices.
    if (panel != nullptr)
        CopyLook(*panel);
}

void CWordWriteObject::CopyFrom(const CDisplayObjectInfo& other)
{
    // The cast tells the kinds apart; another kind of object goes to the base class and leaves the
    // entries untouched.
    if (const auto* panel = dynamic_cast<const CWordWriteObject*>(&other))
        Assign(*panel);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CWordWriteObject::Assign(const CWordWriteObject& other)
{
    // Covers the part shared with other entry panels; the two members added by this class follow.
    CopyPanel(other);
    Entries = other.Entries;
    LoggerNo = other.LoggerNo;
}
