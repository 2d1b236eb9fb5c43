/*
 * Edits a copy of the caller's texts. OnInitDialog puts the first five into the edits and OnOK
 * reads them back; the caller then fetches the whole vector with GetMessages. After Cancel that
 * vector still holds the texts as they were passed in, because nothing else writes to it.
 */
#include "app/shared/CHisMsgEnvDlg.h"

#include "core/TextUtility.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

win::DialogTemplate PresetMessageTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_HIS_MSG_ENV;
    dialog.caption = "メッセージ設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 280;
    dialog.cy = 110;
    // Text i has edit id 3291 + i and label id 3300 + i, so the two ranges do not meet. The rows
    // are 17 units apart: the first stands at 7, the fifth at 75.
    for (int i = 0; i < CHisMsgEnvDlg::kEdits; ++i) {
        const int y = 7 + i * 17;
        dialog.items.push_back(
            { 3300 + i, ControlKind::Static, FormatText("メッセージ %d", i + 1), Units(7, y + 2, 45, 10) });
        dialog.items.push_back(
            { IDC_HIS_MSG_ENV_FIRST + i, ControlKind::Edit, "", Units(55, y, 160, 12), ES_AUTOHSCROLL });
    }
    dialog.items.push_back({ IDOK, ControlKind::PushButton, "OK", Units(223, 7, 50, 14), BS_DEFPUSHBUTTON });
    dialog.items.push_back({ IDCANCEL, ControlKind::PushButton, "キャンセル", Units(223, 24, 50, 14) });
    return dialog;
}

} // namespace

// A short vector is padded with empty texts, so the loops over kEdits can index it freely: three
// texts become five, seven stay seven.
CHisMsgEnvDlg::CHisMsgEnvDlg(const std::vector<std::string>& texts, win::CWnd* parent)
    : CDialog(PresetMessageTemplate(), parent)
    , m_texts(texts)
{
    // Texts 1 to 5 stand at positions 0 to 4.
    if (m_texts.size() < static_cast<std::size_t>(kEdits))
        m_texts.resize(kEdits);
}

void CHisMsgEnvDlg::GetMessages(std::vector<std::string>& texts) const
{
    texts = m_texts;
}

BOOL CHisMsgEnvDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kEdits; ++i)
        SetDlgItemText(IDC_HIS_MSG_ENV_FIRST + i, m_texts[static_cast<std::size_t>(i)]);
    return TRUE;
}

void CHisMsgEnvDlg::OnOK()
{
    for (int i = 0; i < kEdits; ++i)
        m_texts[static_cast<std::size_t>(i)] = GetDlgItemText(IDC_HIS_MSG_ENV_FIRST + i);
    EndDialog(IDOK);
}
