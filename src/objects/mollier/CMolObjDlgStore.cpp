#include "objects/mollier/CMolObjDlg.h"

#include "core/ControlUtility.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "objects/mollier/CMolObj.h"
#include "win/kernel/DialogResults.h"

BOOL CMolObjDlg::Refuse(const std::string& text, win::CWnd* focus)
{
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(focus);
    return FALSE;
}

// What a step stored stays in the copy when a later step refuses.
BOOL CMolObjDlg::StoreToObject()
{
    if (!UpdateData(TRUE) || !StoreFluidAndDiagram() || !StoreAxes() || !StoreLines())
        return FALSE;
    StoreDigits();
    m_work->RebuildRequest = IsDlgButtonChecked(IDC_MOL_REBUILD) != 0 ? 1 : 0;
    return TRUE;
}

BOOL CMolObjDlg::StoreFluidAndDiagram()
{
    const int fluid = m_fluids.GetCurSel();
    if (fluid < 0)
        return Refuse("物性を選択してください。\n", GetDlgItem(IDC_MOL_FLUID));
    const std::string name = m_fluids.GetLBText(fluid);
    if (!m_chart.CanSelectFluid(name))
        return Refuse(FormatText("選択された物性のデータファイルが存在しません。\n\n名称：%s\nファイル：%s\n",
                          name.c_str(), m_chart.GetFluidFilePath(name).c_str()),
            GetDlgItem(IDC_MOL_FLUID));
    m_work->FldName = name;
    const int diagram = SelectedDiagram();
    if (diagram < 0)
        return Refuse("グラフを選択してください。\n", GetDlgItem(IDC_MOL_DIAGRAM));
    m_work->Diagram = diagram;
    m_work->Quality = m_quality;
    return TRUE;
}

BOOL CMolObjDlg::StoreAxes()
{
    CMolObj& work = *m_work;
    work.YsclMax = GetDlgItemNumber(*this, IDC_MOL_Y_MAX);
    work.YsclMin = GetDlgItemNumber(*this, IDC_MOL_Y_MIN);
    if (!(work.YsclMin < work.YsclMax))
        return Refuse("Ｙ軸スケール値の大小関係が不正です。\n", GetDlgItem(IDC_MOL_Y_MIN));
    work.YsclLog = IsDlgButtonChecked(IDC_MOL_Y_LOG) != 0 ? 1 : 0;
    if (work.YsclLog && (work.YsclMin <= 0 || work.YsclMax <= 0))
        return Refuse("Ｙ軸スケール最小値は、0.0 より大きい値を入力してください。\n", GetDlgItem(IDC_MOL_Y_MIN));
    work.XsclMax = GetDlgItemNumber(*this, IDC_MOL_X_MAX);
    work.XsclMin = GetDlgItemNumber(*this, IDC_MOL_X_MIN);
    if (!(work.XsclMin < work.XsclMax))
        return Refuse("Ｘ軸スケール値の大小関係が不正です。\n", GetDlgItem(IDC_MOL_X_MIN));
    work.XsclLog = 0;
    return TRUE;
}

// Each pass goes over every line before the next one, so the first refusal is of the earliest step.
BOOL CMolObjDlg::StoreLines()
{
    CMolObj& work = *m_work;
    for (int line = 0; line < kMolLineKinds; ++line)
        work.Lines[static_cast<std::size_t>(line)].Disp = IsDlgButtonChecked(LineControlId(line, kShown)) != 0 ? 1 : 0;
    for (int line = 0; line < kMolLineKinds; ++line) {
        const auto index = static_cast<std::size_t>(line);
        if (!GetLineStyle(m_styles[index], work.Diagram, line, work.Lines[index].Style))
            return FALSE;
    }
    for (int line = 0; line < kMolLineKinds; ++line) {
        const auto index = static_cast<std::size_t>(line);
        if (!GetLineWidth(m_widths[index], work.Diagram, line, work.Lines[index].Width, MinimumWidth(line) == 0))
            return FALSE;
    }
    for (int line = 0; line < kMolLineKinds; ++line)
        if (HasDigitBox(line))
            work.Lines[static_cast<std::size_t>(line)].Digit
                = IsDlgButtonChecked(LineControlId(line, kDigit)) != 0 ? 1 : 0;
    return TRUE;
}

BOOL CMolObjDlg::GetLineStyle(HLinePatternCb2& box, int diagram, int line, int& style)
{
    const int selected = box.GetCurSel();
    if (selected < 0)
        return Refuse(
            FormatText("%sの線種を選択してください。\n", m_chart.GetLineKindName(diagram, line).c_str()), &box);
    style = selected;
    return TRUE;
}

BOOL CMolObjDlg::GetLineWidth(win::CComboBox& box, int diagram, int line, int& width, BOOL withZero)
{
    const std::string text = box.GetWindowText();
    const std::string name = m_chart.GetLineKindName(diagram, line);
    if (text.empty())
        return Refuse(FormatText("%sの線幅を設定してください。\n", name.c_str()), &box);
    const int minimum = withZero ? 0 : 1;
    const int value = std::atoi(text.c_str());
    if (value < minimum)
        return Refuse(FormatText("%sの線幅は %d以上を設定してください。\n", name.c_str(), minimum), &box);
    width = value;
    return TRUE;
}
