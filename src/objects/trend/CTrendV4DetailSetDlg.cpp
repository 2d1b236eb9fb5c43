#include "objects/trend/CTrendV4DetailSetDlg.h"

#include "core/CZmColorDialog.h"
#include "core/FontChoice.h"
#include "core/TextUtility.h"
#include "objects/trend/CTrendV4Object.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/controls/CStatic.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"

namespace {

// Scale type "％表示": channels are not split and not logarithmic.
constexpr int kPercentScale = 0;

struct Preview {
    int previewId;
    int buttonId;
    COLORREF CTrendV4Object::*field;
};

// In brush order.
constexpr Preview kPreviewTable[CTrendV4DetailSetDlg::kPreviews] = {
    { IDC_DETAIL_SET_BACK_PREVIEW, IDC_DETAIL_SET_BACK_COLOR, &CTrendV4Object::BackColor },
    { IDC_DETAIL_SET_OBJECT_BACK_PREVIEW, IDC_DETAIL_SET_OBJECT_BACK_COLOR, &CTrendV4Object::ObjectBackColor },
    { IDC_DETAIL_SET_CURSOR_PREVIEW, IDC_DETAIL_SET_CURSOR_COLOR, &CTrendV4Object::LC_ColorB },
    { IDC_DETAIL_SET_START_PREVIEW, IDC_DETAIL_SET_START_COLOR, &CTrendV4Object::LC_ColorS },
    { IDC_DETAIL_SET_END_PREVIEW, IDC_DETAIL_SET_END_COLOR, &CTrendV4Object::LC_ColorE },
    { IDC_DETAIL_SET_MSG_TEXT_PREVIEW, IDC_DETAIL_SET_MSG_TEXT_COLOR, &CTrendV4Object::MsgTxtColor },
    { IDC_DETAIL_SET_MSG_BACK_PREVIEW, IDC_DETAIL_SET_MSG_BACK_COLOR, &CTrendV4Object::MsgBkgColor },
    { IDC_DETAIL_SET_MSG_FRAME_PREVIEW, IDC_DETAIL_SET_MSG_FRAME_COLOR, &CTrendV4Object::MsgFrmColor },
};

win::DialogTemplate DetailTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_TREND_DETAIL_SET;
    dialog.caption = "詳細設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 310;
    dialog.cy = 250;
    dialog.items = {
        { 0, ControlKind::GroupBox, "グラフ 設定", Units(7, 7, 145, 120) },
        { IDC_DETAIL_SET_DIGITAL, ControlKind::CheckBox, "デジタル波形表示", Units(13, 20, 130, 10) },
        { IDC_DETAIL_SET_AUTO_SPLIT, ControlKind::CheckBox, "全チャネル並列表示", Units(13, 33, 130, 10) },
        { IDC_DETAIL_SET_LOG_SCALE, ControlKind::CheckBox, "Ｙ軸スケール 対数表示", Units(13, 46, 130, 10) },
        { IDC_DETAIL_SET_UNIT_NONE, ControlKind::CheckBox, "Ｙ軸スケール 単位非表示", Units(13, 59, 130, 10) },
        { IDC_DETAIL_SET_INDEX_MODE, ControlKind::CheckBox, "指数表示", Units(13, 72, 50, 10) },
        { 0, ControlKind::Static, "仮数部桁数", Units(66, 73, 40, 8) },
        { IDC_DETAIL_SET_MANTISSA, ControlKind::Edit, "", Units(108, 71, 30, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "グラフ背景色", Units(13, 90, 50, 8) },
        { IDC_DETAIL_SET_BACK_PREVIEW, ControlKind::Static, "", Units(66, 88, 30, 12), SS_SUNKEN },
        { IDC_DETAIL_SET_BACK_COLOR, ControlKind::PushButton, "設定", Units(100, 87, 36, 14) },
        { IDC_DETAIL_SET_OBJECT_BACK, ControlKind::CheckBox, "ｵﾌﾞｼﾞｪｸﾄ背景色", Units(13, 108, 52, 10) },
        { IDC_DETAIL_SET_OBJECT_BACK_PREVIEW, ControlKind::Static, "", Units(66, 106, 30, 12), SS_SUNKEN },
        { IDC_DETAIL_SET_OBJECT_BACK_COLOR, ControlKind::PushButton, "設定", Units(100, 105, 36, 14) },
        { 0, ControlKind::GroupBox, "ラインカーソル 設定", Units(7, 132, 145, 66) },
        { 0, ControlKind::Static, "標準カーソル", Units(13, 147, 62, 8) },
        { IDC_DETAIL_SET_CURSOR_PREVIEW, ControlKind::Static, "", Units(78, 145, 30, 12), SS_SUNKEN },
        { IDC_DETAIL_SET_CURSOR_COLOR, ControlKind::PushButton, "設定", Units(112, 144, 34, 14) },
        { 0, ControlKind::Static, "区間開始カーソル", Units(13, 164, 62, 8) },
        { IDC_DETAIL_SET_START_PREVIEW, ControlKind::Static, "", Units(78, 162, 30, 12), SS_SUNKEN },
        { IDC_DETAIL_SET_START_COLOR, ControlKind::PushButton, "設定", Units(112, 161, 34, 14) },
        { 0, ControlKind::Static, "区間終了カーソル", Units(13, 181, 62, 8) },
        { IDC_DETAIL_SET_END_PREVIEW, ControlKind::Static, "", Units(78, 179, 30, 12), SS_SUNKEN },
        { IDC_DETAIL_SET_END_COLOR, ControlKind::PushButton, "設定", Units(112, 178, 34, 14) },
        { 0, ControlKind::GroupBox, "メッセージ 設定", Units(158, 7, 145, 191) },
        { 0, ControlKind::Static, "メッセージ 文字色", Units(164, 22, 64, 8) },
        { IDC_DETAIL_SET_MSG_TEXT_PREVIEW, ControlKind::Static, "", Units(230, 20, 30, 12), SS_SUNKEN },
        { IDC_DETAIL_SET_MSG_TEXT_COLOR, ControlKind::PushButton, "設定", Units(264, 19, 34, 14) },
        { 0, ControlKind::Static, "メッセージ 背景色", Units(164, 40, 64, 8) },
        { IDC_DETAIL_SET_MSG_BACK_PREVIEW, ControlKind::Static, "", Units(230, 38, 30, 12), SS_SUNKEN },
        { IDC_DETAIL_SET_MSG_BACK_COLOR, ControlKind::PushButton, "設定", Units(264, 37, 34, 14) },
        { 0, ControlKind::Static, "メッセージ 矩形色", Units(164, 58, 64, 8) },
        { IDC_DETAIL_SET_MSG_FRAME_PREVIEW, ControlKind::Static, "", Units(230, 56, 30, 12), SS_SUNKEN },
        { IDC_DETAIL_SET_MSG_FRAME_COLOR, ControlKind::PushButton, "設定", Units(264, 55, 34, 14) },
        { 0, ControlKind::Static, "メッセージ行数", Units(164, 77, 64, 8) },
        { IDC_DETAIL_SET_MSG_ROWS, ControlKind::ComboBox, "", Units(230, 75, 40, 80), CBS_DROPDOWNLIST | WS_VSCROLL },
        { 0, ControlKind::Static, "メッセージ フォント", Units(164, 95, 70, 8) },
        { IDC_DETAIL_SET_MSG_FONT, ControlKind::PushButton, "設定", Units(264, 92, 34, 14) },
        { IDC_DETAIL_SET_MSG_FACE, ControlKind::Edit, "", Units(164, 110, 98, 12), ES_AUTOHSCROLL | ES_READONLY },
        { IDC_DETAIL_SET_MSG_SIZE, ControlKind::Edit, "", Units(266, 110, 32, 12), ES_AUTOHSCROLL | ES_READONLY },
        { IDC_DETAIL_SET_MSG_TIME, ControlKind::CheckBox, "メッセージ 時間表示", Units(164, 130, 120, 10) },
        { IDC_DETAIL_SET_MSG_LINE, ControlKind::CheckBox, "メッセージ ライン表示", Units(164, 144, 120, 10) },
        { IDC_DETAIL_SET_NO_SECTION_WINDOW, ControlKind::CheckBox, "区間演算表示画面を自動表示しない",
            Units(7, 205, 200, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(193, 228, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(251, 228, 52, 14) },
    };
    return dialog;
}

} // namespace

CTrendV4DetailSetDlg::CTrendV4DetailSetDlg(CTrendV4Object* object, int scaleType, win::CWnd* parent)
    : CDialog(DetailTemplate(), parent)
    , m_object(object)
    , m_copy(MakeObjectWorkingCopy(*object))
    , m_scaleType(scaleType)
{
    for (std::size_t i = 0; i < kPreviews; ++i)
        m_brushes[i].CreateSolidBrush(object->*kPreviewTable[i].field);
    m_greyBrush.CreateSolidBrush(win::GetSysColor(COLOR_GRAYTEXT));
}

CTrendV4DetailSetDlg::~CTrendV4DetailSetDlg() = default;

void CTrendV4DetailSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_DETAIL_SET_MSG_TIME, m_messageTime);
    win::DDX_Control(pDX, IDC_DETAIL_SET_MSG_LINE, m_messageLine);
    win::DDX_Control(pDX, IDC_DETAIL_SET_MSG_ROWS, m_messageRows);
    win::DDX_Check(pDX, IDC_DETAIL_SET_DIGITAL, m_digital);
    win::DDX_Check(pDX, IDC_DETAIL_SET_AUTO_SPLIT, m_autoSplit);
    win::DDX_Check(pDX, IDC_DETAIL_SET_UNIT_NONE, m_unitNone);
    win::DDX_Check(pDX, IDC_DETAIL_SET_LOG_SCALE, m_logScale);
    win::DDX_Check(pDX, IDC_DETAIL_SET_INDEX_MODE, m_indexMode);
    win::DDX_Text(pDX, IDC_DETAIL_SET_MANTISSA, m_mantissa);
    win::DDX_Check(pDX, IDC_DETAIL_SET_OBJECT_BACK, m_objectBack);
    win::DDX_Check(pDX, IDC_DETAIL_SET_NO_SECTION_WINDOW, m_noSectionWindow);
}

BOOL CTrendV4DetailSetDlg::OnInitDialog()
{
    const bool percent = m_scaleType == kPercentScale;
    if (percent) {
        m_copy->AutoSplit = 0;
        m_copy->YsclLogMode = 0;
    }
    m_digital = m_copy->VDispFlag;
    m_autoSplit = m_copy->AutoSplit;
    m_unitNone = m_copy->YsclUnitNone;
    m_logScale = m_copy->YsclLogMode;
    m_indexMode = m_copy->IndexMode;
    m_mantissa = UINT(m_copy->IndexFlp);
    m_objectBack = m_copy->ObjectBackFlag;
    m_noSectionWindow = m_copy->SelectionDialogHide;
    CDialog::OnInitDialog();
    if (percent) {
        GetDlgItem(IDC_DETAIL_SET_AUTO_SPLIT)->EnableWindow(FALSE);
        GetDlgItem(IDC_DETAIL_SET_LOG_SCALE)->EnableWindow(FALSE);
    }
    // The line cursors and the section window are the viewer's alone.
    if (!CTrendV4Object::InViewer()) {
        for (int id : { IDC_DETAIL_SET_CURSOR_PREVIEW, IDC_DETAIL_SET_START_PREVIEW, IDC_DETAIL_SET_END_PREVIEW,
                 IDC_DETAIL_SET_CURSOR_COLOR, IDC_DETAIL_SET_START_COLOR, IDC_DETAIL_SET_END_COLOR })
            GetDlgItem(id)->EnableWindow(FALSE);
        GetDlgItem(IDC_DETAIL_SET_NO_SECTION_WINDOW)->ShowWindow(SW_HIDE);
    }
    ShowFontText(m_copy->MsgLogFont, IDC_DETAIL_SET_MSG_FACE, IDC_DETAIL_SET_MSG_SIZE);
    m_messageTime.SetCheck(m_copy->MsgTimeDisp ? BST_CHECKED : BST_UNCHECKED);
    m_messageRows.ResetContent();
    for (int rows = 1; rows <= kMaxMessageRows; ++rows)
        m_messageRows.AddString(FormatText("%d", rows));
    m_messageRows.SetCurSel(m_copy->MsgRowNum - 1);
    m_messageLine.SetCheck(m_copy->MsgLineDisp ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CTrendV4DetailSetDlg::ShowFontText(const LOGFONT& font, int faceId, int sizeId)
{
    ShowFontFaceAndSize(*this, font, faceId, sizeId);
}

void CTrendV4DetailSetDlg::PickColor(COLORREF& field, win::CBrush& brush, int previewId)
{
    CZmColorDialog dialog(field, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    field = dialog.GetColor();
    brush.DeleteObject();
    brush.CreateSolidBrush(field);
    GetDlgItem(previewId)->Invalidate();
}

// The colour picked in the font dialog is not the message's.
void CTrendV4DetailSetDlg::PickFont(LOGFONT& field, int faceId, int sizeId)
{
    win::CFontDialog dialog(&field, CF_SCREENFONTS | CF_EFFECTS, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&field);
    ShowFontText(field, faceId, sizeId);
}

BOOL CTrendV4DetailSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == IDC_DETAIL_SET_MSG_FONT) {
        PickFont(m_copy->MsgLogFont, IDC_DETAIL_SET_MSG_FACE, IDC_DETAIL_SET_MSG_SIZE);
        return TRUE;
    }
    for (std::size_t i = 0; i < kPreviews; ++i) {
        if (kPreviewTable[i].buttonId == id) {
            PickColor(m_copy.get()->*kPreviewTable[i].field, m_brushes[i], kPreviewTable[i].previewId);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CTrendV4DetailSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC) {
        if (win::CBrush* brush = OnCtlColor(reinterpret_cast<win::HWND>(lParam)))
            return reinterpret_cast<LRESULT>(brush);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

win::CBrush* CTrendV4DetailSetDlg::OnCtlColor(win::HWND control)
{
    for (std::size_t i = 0; i < kPreviews; ++i) {
        win::CWnd* preview = GetDlgItem(kPreviewTable[i].previewId);
        if (preview != nullptr && preview->GetSafeHwnd() == control)
            return preview->IsWindowEnabled() ? &m_brushes[i] : &m_greyBrush;
    }
    return nullptr;
}

void CTrendV4DetailSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    TakeFields();
    m_object->Assign(*m_copy);
    EndDialog(IDOK);
}

void CTrendV4DetailSetDlg::TakeFields()
{
    m_copy->VDispFlag = m_digital;
    m_copy->AutoSplit = m_autoSplit;
    m_copy->YsclUnitNone = m_unitNone;
    m_copy->YsclLogMode = m_logScale;
    m_copy->IndexMode = m_indexMode;
    m_copy->IndexFlp = int(m_mantissa);
    m_copy->ObjectBackFlag = m_objectBack;
    m_copy->SelectionDialogHide = m_noSectionWindow;
    m_copy->MsgTimeDisp = m_messageTime.GetCheck() == BST_CHECKED ? 1 : 0;
    m_copy->MsgRowNum = m_messageRows.GetCurSel() + 1;
    m_copy->MsgLineDisp = m_messageLine.GetCheck() == BST_CHECKED ? 1 : 0;
}
