/*
 * Keeps the set-point panel's settings in an ini section and copies them between page objects.
 * Load and Save call the base class first, then handle the panel's look and its rows, with one
 * label key and one value key per row. Copying has two depths: CopySettings passes on the look and
 * leaves Rows alone, while CopyFrom takes the rows too when the source is the same kind of panel.
 */
#include "objects/shapes/CUTSPSetObject.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"

namespace {

// Keys count from 01 while rows count from 0: row 0 is "EntryUTT01", row 19 is "EntryUTT20".
std::string LabelKey(std::size_t row)
{
    return FormatText("EntryUTT%02d", static_cast<int>(row + 1));
}

std::string ValueKey(std::size_t row)
{
    return FormatText("EntryUTV%02d", static_cast<int>(row + 1));
}

} // namespace

// One flag per row in the order of Rows, so an index means the same row in both.
std::vector<bool> CUTSPSetObject::ActiveRows() const
{
    std::vector<bool> active;
    for (const SetPointRow& row : Rows)
        active.push_back(!row.Label.empty());
    return active;
}

std::vector<std::string> CUTSPSetObject::RowValues() const
{
    std::vector<std::string> values;
    for (const SetPointRow& row : Rows)
        values.push_back(row.Value);
    return values;
}

void CUTSPSetObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    LoadLook(store, section);
    TitleAlignment = store.GetInt(section, "TitleAlignment");
    BackColor = static_cast<COLORREF>(store.GetInt(section, "BackColor", 0xFFFFFF));
    // Replaces the rows of an earlier load and makes the full number, even when fewer were saved.
    Rows.assign(CEntryPanel::kRows, SetPointRow());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        Rows[i].Label = store.GetString(section, LabelKey(i));
        Rows[i].Value = store.GetString(section, ValueKey(i));
    }
}

void CUTSPSetObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    // Load leaves most of these look keys to LoadLook, so a key renamed here has to change there
    // as well.
    store.SetInt(section, "ButtonColor", static_cast<int>(ButtonColor));
    store.SetInt(section, "StrColor", static_cast<int>(StrColor));
    store.SetInt(section, "TextMode", TextMode);
    store.SetInt(section, "TitleAlignment", TitleAlignment);
    store.SetInt(section, "3d", Raised3d);
    store.SetInt(section, "ButtonType", ButtonType);
    store.SetString(section, "Title", Title);
    store.SetFont(section, "Font", Font);
    store.SetInt(section, "BackColor", static_cast<int>(BackColor));
    for (std::size_t i = 0; i < Rows.size() && i < CEntryPanel::kRows; ++i) {
        store.SetString(section, LabelKey(i), Rows[i].Label);
        store.SetString(section, ValueKey(i), Rows[i].Value);
    }
}

void CUTSPSetObject::CopySettings(const CDisplayObjectInfo& other)
{
    CDisplayObjectInfo::CopySettings(other);
    const auto* panel = dynamic_cast<const CUTSPSetObject*>(&other);
    // From another kind of object only the base class settings are taken.
    if (panel == nullptr)
        return;
    CopyLook(*panel);
    TitleAlignment = panel->TitleAlignment;
    BackColor = panel->BackColor;
}

void CUTSPSetObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* panel = dynamic_cast<const CUTSPSetObject*>(&other))
        Assign(*panel);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CUTSPSetObject::Assign(const CUTSPSetObject& other)
{
    CopyPanel(other);
    TitleAlignment = other.TitleAlignment;
    Rows = other.Rows;
    BackColor = other.BackColor;
}
