#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/FrameResources.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBitmap.h"
#include "win/painting/DisplayDepth.h"
#include "win/system/Resources.h"

#include <map>

namespace {

constexpr DWORD kBarStyle
    = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr RECT kBarBorders { 3, 3, 3, 3 };
constexpr COLORREF kTransparentGrey = RGB(192, 192, 192);
constexpr UINT kDeleteCommand = 32807;
constexpr UINT kMollierCommand = 32880;
constexpr UINT kMollierOption = 0x200;
constexpr int kMessagePlaceholderWidth = 200;
constexpr int kMessageComboHeight = 128;
constexpr int kMessageFontHeight = -12;
constexpr int kMessageTextCount = 6;

const std::vector<const char*> kToolBarLabels { "開始", "終了", "変換", "印刷", "ﾌﾟﾚﾋ", "起画", "環境", "条件", "前頁",
    "次頁", "音止", "警止", "表示", "画編" };
const std::vector<const char*> kObjectBarLabels { "新規", "折線", "棒複", "ＸＹ", "単値", "文字", "内情", "一覧",
    "単棒", "ﾒｰﾀ", "画像", "動画", "線", "矩形", "円", "ﾎﾞﾀﾝ", "削除" };
const std::vector<const char*> kLayoutBarLabels { "左揃", "右揃", "上揃", "下揃", "", "幅揃", "高揃", "同揃", "縦均",
    "横均" };
constexpr char kMollierLabel[] = "ﾓﾘｴﾙ";

bool ToolBarTextEnabled()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr && app->Settings().ToolBarStringEnable != 0;
}

} // namespace

int CMainFrame::CreateBars()
{
    RegisterFrameResources();
    m_colorDepth = win::GetDisplayBitsPerPixel();
    if (!CreateToolBar() || !CreateStartupObjectBar() || !CreateObjectBar() || !CreateLayoutBar() || !CreateMessageBar()
        || !CreateBuildBars() || !CreateStatusBar())
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    DockBars();
    return 0;
}

BOOL CMainFrame::CreateBar(
    win::CToolBar& bar, UINT resource, UINT bitmap, win::CImageList& images, const char* caption, DWORD docking)
{
    if (!bar.CreateEx(this, 0, kBarStyle, kBarBorders, resource) || !bar.LoadToolBar(resource))
        return FALSE;
    bar.ModifyControlStyle(0, TBSTYLE_FLAT);
    if (m_colorDepth > 8)
        ApplyColourImages(bar, bitmap, images);
    bar.SetWindowText(caption);
    bar.EnableDocking(docking);
    return TRUE;
}

void CMainFrame::ApplyColourImages(win::CToolBar& bar, UINT bitmap, win::CImageList& images)
{
    int buttons = 0;
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (!(bar.GetButtonStyle(i) & TBBS_SEPARATOR))
            ++buttons;
    }
    images.DeleteImageList();
    images.Create(16, 16, ILC_MASK | ILC_COLOR16, buttons, buttons);
    images.SetBkColor(win::GetSysColor(COLOR_BTNFACE));
    win::CBitmap colours;
    if (win::LoadBitmapResource(bitmap, colours))
        images.Add(&colours, kTransparentGrey);
    bar.SetImageList(&images);
}

// Labels by position, then every button as large as the first, with 16 × 16 images.
void CMainFrame::LabelButtons(win::CToolBar& bar, const std::vector<const char*>& labels)
{
    for (int i = 0; i < bar.GetCount() && i < int(labels.size()); ++i)
        bar.SetButtonText(i, labels[std::size_t(i)]);
    RECT first;
    bar.GetItemRect(0, &first);
    bar.SetSizes(SIZE { first.right - first.left, first.bottom - first.top }, SIZE { 16, 16 });
}

CMainFrame::ToolBarLook CMainFrame::GetToolBarLook() const
{
    return { kToolBarResource, kToolBarBitmap, kToolBarLabels };
}

BOOL CMainFrame::CreateToolBar()
{
    const ToolBarLook look = GetToolBarLook();
    if (!CreateBar(m_toolBar, look.resource, look.bitmap, m_barImages[0], "ﾂｰﾙ ﾊﾞｰ", CBRS_ALIGN_ANY))
        return FALSE;
    if (ToolBarTextEnabled())
        LabelButtons(m_toolBar, look.labels);
    return TRUE;
}

BOOL CMainFrame::CreateStartupObjectBar()
{
    return CreateBar(m_startupObjectBar, m_startupObjectBarResource, kStartupObjectBarBitmap, m_barImages[1],
        "ﾌﾞｰﾄ ｵﾌﾞｼﾞｪｸﾄ ﾊﾞｰ", CBRS_ALIGN_ANY);
}

BOOL CMainFrame::CreateObjectBar()
{
    if (!CreateBar(m_objectBar, m_objectBarResource, kObjectBarBitmap, m_barImages[2], "ｵﾌﾞｼﾞｪｸﾄ ﾊﾞｰ", CBRS_ALIGN_ANY))
        return FALSE;
    // Labels follow the commands, so that the inserted button takes its own.
    std::map<UINT, std::string> labels;
    for (int i = 0; i < m_objectBar.GetCount() && i < int(kObjectBarLabels.size()); ++i)
        labels[m_objectBar.GetItemID(i)] = kObjectBarLabels[std::size_t(i)];
    labels[kMollierCommand] = kMollierLabel;
    const CFrameHost* app = GetFrameHost();
    if (app != nullptr && (app->GetOptionBits() & kMollierOption))
        AddMollierButton();
    if (!ToolBarTextEnabled())
        return TRUE;
    std::vector<const char*> byPosition;
    for (int i = 0; i < m_objectBar.GetCount(); ++i)
        byPosition.push_back(labels[m_objectBar.GetItemID(i)].c_str());
    LabelButtons(m_objectBar, byPosition);
    return TRUE;
}

void CMainFrame::AddMollierButton()
{
    int image = 0;
    if (win::CImageList* images = m_objectBar.GetImageList()) {
        win::CBitmap bitmap;
        image = win::LoadBitmapResource(kMollierBitmap, bitmap) ? images->Add(&bitmap, kTransparentGrey) : 0;
    }
    const int at = m_objectBar.CommandToIndex(kDeleteCommand);
    m_objectBar.InsertButton(at >= 0 ? at : 0, kMollierCommand, image < 0 ? 0 : image);
}

BOOL CMainFrame::CreateLayoutBar()
{
    if (!CreateBar(m_layoutBar, m_layoutBarResource, kLayoutBarBitmap, m_barImages[3], "ﾚｲｱｳﾄ ﾊﾞｰ", CBRS_ALIGN_ANY))
        return FALSE;
    if (ToolBarTextEnabled())
        LabelButtons(m_layoutBar, kLayoutBarLabels);
    return TRUE;
}

BOOL CMainFrame::CreateMessageBar()
{
    if (!CreateBar(m_messageBar, kMessageBarResource, kMessageBarBitmap, m_barImages[4], "ﾒｯｾｰｼﾞ ﾊﾞｰ",
            CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))
        return FALSE;
    m_messageBar.InsertButton(1, ID_SEPARATOR, 0);
    m_messageBar.SetButtonInfo(1, kMessageCombo, TBBS_SEPARATOR, kMessagePlaceholderWidth);
    RECT rect;
    m_messageBar.GetItemRect(1, &rect);
    rect.left += 1;
    rect.right -= 1;
    rect.bottom = rect.top + kMessageComboHeight;
    if (!m_messageCombo.Create(
            std::string(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, rect, &m_messageBar, kMessageCombo))
        return FALSE;
    m_comboFont.DeleteObject();
    if (const win::CFont* barFont = m_messageBar.GetFont()) {
        LOGFONT description;
        barFont->GetLogFont(&description);
        description.lfHeight = kMessageFontHeight;
        m_comboFont.CreateFontIndirect(&description);
    } else {
        m_comboFont.CreateFont(
            kMessageFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
    }
    m_messageCombo.SetFont(&m_comboFont);
    FillMessageCombo(TRUE);
    return TRUE;
}

void CMainFrame::FillMessageCombo(BOOL reset)
{
    CFrameHost* app = GetFrameHost();
    std::string kept;
    if (reset) {
        if (app != nullptr)
            app->ClearPresetMessages();
    } else {
        kept = m_messageCombo.GetWindowText();
    }
    m_messageCombo.ResetContent();
    const std::vector<std::string> texts = app != nullptr ? app->GetPresetMessages() : std::vector<std::string>();
    for (int i = 0; i < kMessageTextCount; ++i) {
        const int item = m_messageCombo.AddString(i < int(texts.size()) ? texts[std::size_t(i)] : std::string());
        m_messageCombo.SetItemData(item, DWORD_PTR(i));
    }
    m_messageCombo.SetWindowText(kept);
}

void CMainFrame::DockBarBeside(win::CControlBar* bar, win::CControlBar* reference, int side, BOOL recalculate)
{
    if (recalculate)
        RecalcLayout();
    UINT site = AFX_IDW_DOCKBAR_TOP;
    const DWORD aligned = reference->GetBarStyle();
    if (aligned & CBRS_ALIGN_TOP)
        site = AFX_IDW_DOCKBAR_TOP;
    else if (aligned & CBRS_ALIGN_BOTTOM)
        site = AFX_IDW_DOCKBAR_BOTTOM;
    else if (aligned & CBRS_ALIGN_LEFT)
        site = AFX_IDW_DOCKBAR_LEFT;
    else if (aligned & CBRS_ALIGN_RIGHT)
        site = AFX_IDW_DOCKBAR_RIGHT;
    RECT near;
    RECT own;
    reference->GetWindowRect(&near);
    bar->GetWindowRect(&own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    RECT target;
    switch (side) {
    case 1:
        target.left = near.right - 2;
        target.top = near.top;
        break;
    case 2:
        target.top = near.top - height + 2;
        target.left = near.left;
        break;
    case 3:
        target.top = near.bottom - 2;
        target.left = near.left;
        break;
    default:
        target.left = near.left - width + 2;
        target.top = near.top;
        break;
    }
    target.right = target.left + width;
    target.bottom = target.top + height;
    DockControlBar(bar, site, &target);
}

void CMainFrame::DockBars()
{
    DockControlBar(&m_toolBar, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    DockBarBeside(&m_layoutBar, &m_toolBar, 1, FALSE);
    RecalcLayout();
    DockBarBeside(&m_startupObjectBar, &m_layoutBar, 1, FALSE);
    DockBarBeside(&m_objectBar, &m_layoutBar, 1, FALSE);
    ShowControlBar(&m_layoutBar, FALSE, FALSE);
    ShowControlBar(&m_startupObjectBar, FALSE, FALSE);
    ShowControlBar(&m_objectBar, FALSE, FALSE);
    RecalcLayout();
    DockBarBeside(&m_messageBar, &m_toolBar, 1, FALSE);
    ShowControlBar(&m_messageBar, FALSE, FALSE);
    RecalcLayout();
    DockBuildBars();
    if (CFrameHost* app = GetFrameHost()) {
        CRegistryProfile& profile = app->Profile();
        LoadBarState(
            [&profile](const std::string& entry) { return profile.GetProfileString(kBarStateSection, entry); });
    }
    ShowControlBar(&m_layoutBar, FALSE, FALSE);
    ShowControlBar(&m_startupObjectBar, FALSE, FALSE);
    ShowControlBar(&m_objectBar, FALSE, FALSE);
    ShowControlBar(&m_messageBar, FALSE, FALSE);
}

win::CControlBar* CMainFrame::BarOfCommand(UINT id)
{
    switch (id) {
    case kToolBarCommand:
        return &m_toolBar;
    case kMessageBarCommand:
        return &m_messageBar;
    case kObjectBarCommand:
        return &m_objectBar;
    case kStartupObjectBarCommand:
        return &m_startupObjectBar;
    case kLayoutBarCommand:
        return &m_layoutBar;
    default:
        return nullptr;
    }
}

void CMainFrame::ToggleBar(UINT id)
{
    if (win::CControlBar* bar = BarOfCommand(id))
        ShowControlBar(bar, bar->IsVisible() ? FALSE : TRUE, FALSE);
}

void CMainFrame::UpdateBarCommand(win::CCmdUI* ui)
{
    win::CControlBar* bar = BarOfCommand(ui->m_nID);
    CFrameHost* app = GetFrameHost();
    if (bar == nullptr)
        return;
    ui->SetCheck(bar->IsVisible() ? 1 : 0);
    const BOOL layoutMode = app != nullptr && app->IsLayoutChangeMode();
    const BOOL bootEdited = app != nullptr && app->RuntimeFlags().BootLayoutEdited;
    switch (ui->m_nID) {
    case kObjectBarCommand:
        ui->Enable(layoutMode && !bootEdited);
        break;
    case kStartupObjectBarCommand:
        ui->Enable(layoutMode && bootEdited);
        break;
    case kLayoutBarCommand:
        ui->Enable(layoutMode);
        break;
    case kMessageBarCommand:
        ui->Enable(app != nullptr && !app->IsMonitorInstance() && !layoutMode && app->IsMeasuring());
        break;
    default:
        ui->Enable(TRUE);
        break;
    }
}

win::CToolBar* CMainFrame::EditedObjectBar()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr && app->RuntimeFlags().BootLayoutEdited ? &m_startupObjectBar : &m_objectBar;
}

void CMainFrame::ShowBar(win::CControlBar& bar, BOOL show)
{
    ShowControlBar(&bar, show, FALSE);
}

LRESULT CMainFrame::OnProgramState(int code)
{
    m_programState = code;
    const CFrameHost* app = GetFrameHost();
    const BOOL monitor = app != nullptr && app->IsMonitorInstance();
    switch (code) {
    case kLayoutModeOn:
        ShowBar(m_messageBar, FALSE);
        ShowBar(m_layoutBar, TRUE);
        ShowBar(*EditedObjectBar(), TRUE);
        break;
    case kLayoutModeOff:
        ShowBar(m_layoutBar, FALSE);
        ShowBar(*EditedObjectBar(), FALSE);
        if (IsMeasuring() && !monitor)
            ShowBar(m_messageBar, TRUE);
        break;
    case kMeasurementStarted:
        if (!monitor)
            ShowBar(m_messageBar, TRUE);
        break;
    case kMeasurementEnded:
    case kProgramStateFive:
        ShowBar(m_messageBar, FALSE);
        break;
    default:
        break;
    }
    return 0;
}
