#include "objects/shapes/CEntryPanelObject.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "objects/shapes/PanelMessageGuard.h"
#include "ui/controls/CCustomButton.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CDC.h"

#include <cstdlib>

namespace {

constexpr char kDefaultTitle[] = "送信";
constexpr int kFontHeight = -16;

} // namespace

CEntryPanelObject::CEntryPanelObject()
    : ButtonColor(win::GetSysColor(COLOR_BTNFACE))
    , Title(kDefaultTitle)
    , Font(DefaultFixedPitchFont(kFontHeight))
{
}

CEntryPanelObject::~CEntryPanelObject() = default;

int CEntryPanelObject::FontHeight() const
{
    return std::abs(static_cast<int>(Font.lfHeight));
}

RECT CEntryPanelObject::GetEditRect(int row) const
{
    return CEntryPanel::EditRect(DrawRect, FontHeight(), row);
}

RECT CEntryPanelObject::GetLabelRect(int row) const
{
    return CEntryPanel::LabelRect(DrawRect, FontHeight(), row);
}

// A layout without a colour key has a black button.
void CEntryPanelObject::LoadLook(IniFile& store, const std::string& section)
{
    ButtonColor = static_cast<COLORREF>(store.GetInt(section, "ButtonColor"));
    StrColor = static_cast<COLORREF>(store.GetInt(section, "StrColor"));
    TextMode = store.GetInt(section, "TextMode");
    Raised3d = store.GetInt(section, "3d");
    ButtonType = store.GetInt(section, "ButtonType");
    Title = store.GetString(section, "Title", kDefaultTitle);
    store.GetFont(section, "Font", Font);
}

void CEntryPanelObject::CopyLook(const CEntryPanelObject& other)
{
    ButtonColor = other.ButtonColor;
    StrColor = other.StrColor;
    Font = other.Font;
    TextMode = other.TextMode;
    Raised3d = other.Raised3d;
    ButtonType = other.ButtonType;
}

void CEntryPanelObject::CopyPanel(const CEntryPanelObject& other)
{
    CDisplayObjectInfo::CopyFrom(other);
    CopyLook(other);
    Title = other.Title;
    m_windows.SetShown(other.m_windows.IsShown());
}

void CEntryPanelObject::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    if (view != nullptr)
        m_windows.Attach(view, DrawRect, CEntryPanel::Caption(Title, TextMode), ButtonType, Font);
}

void CEntryPanelObject::DestroyChildWindows()
{
    m_windows.Destroy();
}

void CEntryPanelObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    UpdateRows();
    const CEntryPanel::ButtonLook look { Raised3d, ButtonType, TextMode, ButtonColor };
    m_windows.Prepare(DrawRect, look, CEntryPanel::Caption(Title, TextMode), Font, RowValues(), ActiveRows());
    m_windows.GiveClicksToWindows(*this);
}

void CEntryPanelObject::ShowChildWindows(int show)
{
    m_windows.Show(show != 0, DrawRect, Font, ActiveRows());
}

BOOL CEntryPanelObject::EditSettings(int)
{
    if (CCustomButton* button = m_windows.GetButton())
        button->ShowWindow(SW_SHOW);
    if (!RunSettingsDialog())
        return FALSE;
    if (CCustomButton* button = m_windows.GetButton())
        button->EnableWindow(TRUE);
    m_windows.SetShown(1);
    Prepare(nullptr, nullptr);
    return TRUE;
}

void CEntryPanelObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr || dc->IsPrinting() || dc->IsPreview())
        return;
    m_windows.DrawState(*dc, DrawRect, static_cast<int>(ActiveRows().size()));
    if (flag == 0)
        DrawRowTexts(*dc);
}

int CEntryPanelObject::OnMessage(win::MSG* msg)
{
    bool& busy = BusyFlag();
    if (msg == nullptr || m_windows.GetButton() == nullptr || busy)
        return 0;
    const PanelMessageGuard guard(busy);
    if (m_windows.IsSendClick(*msg))
        Send();
    else
        m_windows.MoveFocusOnEnter(*msg, ActiveRows());
    return 0;
}
