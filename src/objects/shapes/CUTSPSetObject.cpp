#include "objects/shapes/CUTSPSetObject.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "win/kernel/SysColor.h"
#include "win/painting/GdiTypes.h"

#include <cstdlib>

namespace {

constexpr char kDefaultTitle[] = "送信";
constexpr int kFontHeight = -16;


std::string LabelKey(std::size_t row)
{
    return FormatText("EntryUTT%02d", static_cast<int>(row + 1));
}

std::string ValueKey(std::size_t row)
{
    return FormatText("EntryUTV%02d", static_cast<int>(row + 1));
}

} // namespace

CUTSPSetObject::CUTSPSetObject()
    : ButtonColor(win::GetSysColor(COLOR_BTNFACE))
    , Title(kDefaultTitle)
    , Font(DefaultFixedPitchFont(kFontHeight))
{
}

CUTSPSetObject::~CUTSPSetObject() = default;

int CUTSPSetObject::FontHeight() const
{
    return std::abs(static_cast<int>(Font.lfHeight));
}

RECT CUTSPSetObject::GetEditRect(int row) const
{
    return CEntryPanel::EditRect(DrawRect, FontHeight(), row);
}

RECT CUTSPSetObject::GetLabelRect(int row) const
{
    return CEntryPanel::LabelRect(DrawRect, FontHeight(), row);
}

std::vector<bool> CUTSPSetObject::ActiveRows() const
{
    std::vector<bool> active;
    for (const SetPointRow& row : Rows)
        active.push_back(!row.Label.empty());
    return active;
}

void CUTSPSetObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    ButtonColor = static_cast<COLORREF>(store.GetInt(section, "ButtonColor"));
    StrColor = static_cast<COLORREF>(store.GetInt(section, "StrColor"));
    TextMode = store.GetInt(section, "TextMode");
    TitleAlignment = store.GetInt(section, "TitleAlignment");
    Raised3d = store.GetInt(section, "3d");
    ButtonType = store.GetInt(section, "ButtonType");
    Title = store.GetString(section, "Title", kDefaultTitle);
    store.GetFont(section, "Font", Font);
    BackColor = static_cast<COLORREF>(store.GetInt(section, "BackColor", 0xFFFFFF));
    Rows.assign(CEntryPanel::kRows, SetPointRow());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        Rows[i].Label = store.GetString(section, LabelKey(i));
        Rows[i].Value = store.GetString(section, ValueKey(i));
    }
}

void CUTSPSetObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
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
    if (panel == nullptr)
        return;
    ButtonColor = panel->ButtonColor;
    StrColor = panel->StrColor;
    Font = panel->Font;
    TextMode = panel->TextMode;
    TitleAlignment = panel->TitleAlignment;
    Raised3d = panel->Raised3d;
    ButtonType = panel->ButtonType;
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
    CDisplayObjectInfo::CopyFrom(other);
    ButtonColor = other.ButtonColor;
    StrColor = other.StrColor;
    Title = other.Title;
    m_windows.SetShown(other.m_windows.IsShown());
    Font = other.Font;
    TextMode = other.TextMode;
    TitleAlignment = other.TitleAlignment;
    Raised3d = other.Raised3d;
    ButtonType = other.ButtonType;
    Rows = other.Rows;
    BackColor = other.BackColor;
}
