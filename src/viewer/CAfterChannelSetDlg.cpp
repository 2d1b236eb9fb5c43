/*
 * Edits one channel's display description on a private copy. The constructor finds the channel's
 * record in the condition and copies it to m_copy; OnInitDialog moves the copy's values into the
 * field members, and DoDataExchange carries those to and from the controls. OnOK goes the opposite
 * way, checks the tag, and only then writes the copy back over the record, so Cancel or a refused
 * tag leaves the condition as it was. m_record is a plain pointer obtained from the condition,
 * which must therefore outlive the dialog.
 */
#include "viewer/CAfterChannelSetDlg.h"

#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ModelFactories.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::Cell;
using win::ControlKind;

// Floating-point channels alone have decimals of their own.
bool HasOwnDecimals(int dataType)
{
    return dataType == 4 || dataType == 5;
}

// Leading blanks stay: " A1 " becomes " A1". A text of blanks alone becomes empty, which OnOK
// takes as no tag.
std::string WithoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

win::DialogTemplate ChannelTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_AFTER_CHANNEL_SET;
    dialog.caption = "ﾁｬﾈﾙ設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    // The labels share id 0 because no code addresses them. Each edit's id must also appear in
    // DoDataExchange, or its text never reaches a member.
    dialog.items = {
        { 0, ControlKind::Static, "チャネル名称", Cell(0, 0) },
        { IDC_AFTER_CHANNEL_TITLE, ControlKind::Edit, "", Cell(0, 1, 1, 3), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "タグNo", Cell(1, 0) },
        { IDC_AFTER_CHANNEL_TAG, ControlKind::Edit, "", Cell(1, 1, 1, 3), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最大値", Cell(2, 0) },
        { IDC_AFTER_CHANNEL_MAX, ControlKind::Edit, "", Cell(2, 1), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最小値", Cell(2, 2) },
        { IDC_AFTER_CHANNEL_MIN, ControlKind::Edit, "", Cell(2, 3), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "小数点桁", Cell(3, 0) },
        { IDC_AFTER_CHANNEL_DECIMALS, ControlKind::Edit, "", Cell(3, 1), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "単位", Cell(3, 2) },
        { IDC_AFTER_CHANNEL_UNIT, ControlKind::Edit, "", Cell(3, 3), ES_AUTOHSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Cell(4, 2), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(4, 3) },
    };
    return dialog;
}

} // namespace

// A null condition gives a null m_record; the dialog can still open then, but OnOK writes nothing.
CAfterChannelSetDlg::CAfterChannelSetDlg(int channel, CConditionInfoAll* condition, win::CWnd* parent)
    : CDialog(ChannelTemplate(), parent)
    , m_channel(channel)
    , m_condition(condition)
    , m_record(condition != nullptr ? condition->GetChannel(channel) : nullptr)
    , m_copy(CreateDispChannelInfo())
{
    if (m_copy && m_record != nullptr)
        m_copy->CopyFrom(*m_record);
}

// Defined here, where CDispChannelInfo is complete; the header only declares it, and unique_ptr
// needs the full type to delete the copy.
CAfterChannelSetDlg::~CAfterChannelSetDlg() = default;

void CAfterChannelSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Text(pDX, IDC_AFTER_CHANNEL_TITLE, m_title);
    win::DDX_Text(pDX, IDC_AFTER_CHANNEL_TAG, m_tag);
    win::DDX_Text(pDX, IDC_AFTER_CHANNEL_MAX, m_maximum);
    win::DDX_Text(pDX, IDC_AFTER_CHANNEL_MIN, m_minimum);
    win::DDX_Text(pDX, IDC_AFTER_CHANNEL_DECIMALS, m_decimals);
    win::DDX_Text(pDX, IDC_AFTER_CHANNEL_UNIT, m_unit);
}

BOOL CAfterChannelSetDlg::OnInitDialog()
{
    // The members must be filled before the base call, which sends them to the controls.
    if (m_copy) {
        m_title = m_copy->Title;
        m_tag = m_copy->TagNo;
        m_maximum = m_copy->Max;
        m_minimum = m_copy->Min;
        m_decimals = m_copy->GetDecimals();
        m_unit = m_copy->DispUnit;
    }
    CDialog::OnInitDialog();
    // m_channel counts from 0, the caption from 1: channel 0 shows as "ChNo.1".
    SetWindowText(FormatText("チャネル設定 ChNo.%d", m_channel + 1));
    GetDlgItem(IDC_AFTER_CHANNEL_DECIMALS)->EnableWindow(m_copy && HasOwnDecimals(m_copy->DataType) ? TRUE : FALSE);
    return TRUE;
}

// The comparison is exact, case included. The edited channel is skipped, so keeping its own tag is
// no clash. Needs a non-null m_condition, which OnOK's check of m_record ensures.
bool CAfterChannelSetDlg::IsTagOfAnotherChannel(const std::string& tag) const
{
    for (int i = 0; i < m_condition->GetChannelCount(0); ++i) {
        const CDispChannelInfo* other = m_condition->GetChannel(i);
        if (i != m_channel && other != nullptr && other->TagNo == tag)
            return true;
    }
    return false;
}

void CAfterChannelSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Ends as a cancel, so the caller does not take it for a stored change.
    if (!m_copy || m_record == nullptr) {
        WriteLog("チャネル設定の対象がありません (ChNo.%d)\n", m_channel + 1);
        EndDialog(IDCANCEL);
        return;
    }
    m_copy->Title = m_title;
    m_copy->TagNo = WithoutTrailingBlanks(m_tag);
    // An empty tag is exempt, so several channels may go without one. On a clash the dialog stays
    // open; the copy already holds the new title and tag, but the next OK overwrites both.
    if (!m_copy->TagNo.empty() && IsTagOfAnotherChannel(m_copy->TagNo)) {
        ShowMessageBox(this, "既に、同名の TagNo が存在します。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    m_copy->Max = m_maximum;
    m_copy->Min = m_minimum;
    m_copy->SetDecimals(m_decimals);
    m_copy->DispUnit = m_unit;
    m_record->CopyFrom(*m_copy);
    EndDialog(IDOK);
}
