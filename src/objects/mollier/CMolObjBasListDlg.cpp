#include "objects/mollier/CMolObjBasListDlg.h"

#include "core/TextUtility.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/CMolObjBasSetDlg.h"
#include "objects/mollier/MollierImages.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate BaseListTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MOL_BASE_LIST;
    dialog.caption = "基準値設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 420;
    dialog.cy = 176;
    CMolObjBasListDlg::AddListControls(dialog.items, 240, 406);
    dialog.items.insert(dialog.items.end(),
        {
            { IDOK, ControlKind::PushButton, "OK", Units(306, 155, 50, 14), BS_DEFPUSHBUTTON },
            { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(361, 155, 52, 14) },
        });
    return dialog;
}

} // namespace

CMolObjBasListDlg::CMolObjBasListDlg(CMolObj& chart, win::CWnd* parent)
    : MolPointListDlg(BaseListTemplate(), kMolBaseCycleBitmap, parent)
    , m_chart(chart)
    , m_copy(MakeObjectWorkingCopy(chart))
{
}

CMolObjBasListDlg::~CMolObjBasListDlg() = default;

std::vector<MolBaseInfo>& CMolObjBasListDlg::Points()
{
    return m_copy->BasInfs;
}

BOOL CMolObjBasListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitList();
    LoadList();
    return TRUE;
}

void CMolObjBasListDlg::InitList()
{
    MakeColumns({
        { "番号", "XXXXX", LVCFMT_CENTER },
        { "圧力データ", "-8888.8888", LVCFMT_LEFT },
        { "温度データ", "-8888.8888", LVCFMT_LEFT },
        { "絞り膨張", "絞り膨張", LVCFMT_CENTER },
    });
}

void CMolObjBasListDlg::LoadList()
{
    AppendRows();
}

std::vector<std::string> CMolObjBasListDlg::PointCells(const MolBaseInfo& point)
{
    const double pressure = point.P;
    const double temperature = point.T;
    return { FormatText("%g", pressure), IsThrottlingPoint(point) ? "-" : FormatText("%g", temperature) };
}

bool CMolObjBasListDlg::EditPoint(int index, MolBaseInfo& point)
{
    CMolObjBasSetDlg dialog(index, m_copy->BasInfs, this);
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.GetRecord(point);
    return true;
}

BOOL CMolObjBasListDlg::CheckList()
{
    return CheckFirstPoint();
}

void CMolObjBasListDlg::OnOK()
{
    if (!CheckList())
        return;
    m_chart.Assign(*m_copy);
    EndDialog(IDOK);
}
