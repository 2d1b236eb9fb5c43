/*
 * Lets the user pick titles read from a text file in the program folder. OnInitDialog parses the
 * file into m_titles and fills the list in the same order, so a list index is also an index into
 * m_titles. OnOK stores the selected indices before the window closes, and GetSelectedTitles turns
 * them into texts, which is why it is called after the dialog has ended with IDOK.
 */
#include "app/services/CChannelTitleListDlg.h"

#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "model/ChannelListText.h"
#include "win/dialogs/CDataExchange.h"
#include "win/io/File.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

win::DialogTemplate TitleListTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_CHANNEL_TITLE_LIST;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 200;
    dialog.cy = 220;
    dialog.items = {
        { IDC_CHANNEL_TITLE_LIST, ControlKind::ListBox, "", Units(7, 7, 186, 186),
            LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL },
        { IDOK, ControlKind::PushButton, "選択", Units(88, 199, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(143, 199, 50, 14) },
    };
    return dialog;
}

} // namespace

CChannelTitleListDlg::CChannelTitleListDlg(win::CWnd* parent)
    : CDialog(TitleListTemplate(), parent)
{
}

std::string CChannelTitleListDlg::TitleFilePath()
{
    return GetProgramFolder() + "/" + kTitleFileName;
}

void CChannelTitleListDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_CHANNEL_TITLE_LIST, m_list);
}

BOOL CChannelTitleListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    win::File file;
    std::string text;
    // Without a readable file the dialog ends as if the user had cancelled; only the log shows the
    // difference.
    if (!file.Open(TitleFilePath(), win::FileAccess::Read, win::FileShare::DenyNone) || !file.ReadToEnd(text)) {
        WriteLog("名称一覧ファイル [%s] を開けません\n", TitleFilePath().c_str());
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_titles = channel_list_text::ParseTitles(text);
    for (const std::string& title : m_titles)
        m_list.AddString(title);
    return TRUE;
}

void CChannelTitleListDlg::OnOK()
{
    std::vector<int> items(kMaxSelections);
    const int count = m_list.GetSelItems(kMaxSelections, items.data());
    // A list box reports an error as a negative count, which is taken here as nothing selected.
    // Otherwise the buffer shrinks from kMaxSelections to the entries filled in.
    items.resize(static_cast<std::size_t>(std::max(count, 0)));
    m_selected = items;
    EndDialog(IDOK);
}

std::vector<std::string> CChannelTitleListDlg::GetSelectedTitles() const
{
    std::vector<std::string> titles;
    for (int item : m_selected) {
        if (item >= 0 && item < static_cast<int>(m_titles.size()))
            titles.push_back(m_titles[static_cast<std::size_t>(item)]);
    }
    return titles;
}
