/*
 * Describes four dialogs as data: a frame plus a list of items placed by row and column. Each
 * public function builds a new template and returns it by value, with small helpers giving labels,
 * edits, lists and buttons their common styles. The templates carry no values: edits start empty
 * and lists have no items. For the two motor dialogs, the tables in WtMotorSteps.cpp link the
 * controls to their fields by id, so a new input there usually needs a step as well, and a list
 * with fixed items needs an entry in the list tables.
 */
#include "drivers/wt/WtMotorDialogTemplates.h"

#include "drivers/wt/CWt1800MotorCalcDlg.h"
#include "drivers/wt/CWt1800MotorEangDlg.h"
#include "drivers/wt/WtMotorDialogIds.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::Cell;
using win::ControlKind;
using win::DialogItem;

// A drop-down list takes no typed text, so what a List step reads back is the data of an item, not
// free input.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
// ES_AUTOHSCROLL lets an edit take a text longer than its box. ES_NUMBER would block the signs,
// decimal points, exponents and unit texts that the motor dialogs' edits take; their content is
// checked when the step is stored.
constexpr DWORD kNumber = ES_RIGHT | ES_AUTOHSCROLL;

// Sets the font and size the dialogs share; the caller then fills in the items.
win::DialogTemplate Frame(UINT id, const char* caption, int cx, int cy)
{
    win::DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    return dialog;
}

// Labels share id 0, so code cannot address a single one by its id.
DialogItem Label(const char* text, int row, int column)
{
    return { 0, ControlKind::Static, text, Cell(row, column) };
}

// The extra style is added to the number style and does not replace it, so a read-only edit stays
// right-aligned and scrollable.
DialogItem Edit(int id, int row, int column, DWORD extra = 0)
{
    return { id, ControlKind::Edit, "", Cell(row, column), kNumber | extra };
}

DialogItem List(int id, int row, int column)
{
    return { id, ControlKind::ComboBox, "", Cell(row, column), kList };
}

// The style is 0 for a plain button. BS_DEFPUSHBUTTON marks the one that Enter presses, so give it
// to one button per dialog.
DialogItem Button(int id, const char* text, int row, int column, DWORD style = 0)
{
    return { id, ControlKind::PushButton, text, Cell(row, column), style };
}

} // namespace

// Rows 2 to 10 are a table with the row's name in column 0, Speed in column 1, Torque in column 2
// and Pm in column 3. Rows 12 and 13 use column 3 for the rated frequency that belongs to the
// torque value beside it. From row 15 on, labels and controls are placed freely. The enable check
// box has no entry in Wt1800MotorSteps, so showing and storing the steps does not touch it.
win::DialogTemplate Wt1800MotorDialogTemplate()
{
    win::DialogTemplate dialog = Frame(IDD_WT1800_MOTOR, "モータ設定", 330, 300);
    dialog.items = {
        { IDC_WT_MOTOR_ENABLE, ControlKind::CheckBox, "モータ評価機能対応", Cell(0, 0, 1, 2) },
        Label("Speed", 1, 1), Label("Torque", 1, 2), Label("Pm", 1, 3),
        Label("スケーリング", 2, 0), Edit(IDC_WT_MOTOR_SPE_SCAL, 2, 1), Edit(IDC_WT_MOTOR_TORQ_SCAL, 2, 2),
        Edit(IDC_WT_MOTOR_PM_SCAL, 2, 3),
        Label("単位", 3, 0), Edit(IDC_WT_MOTOR_SPE_UNIT, 3, 1), Edit(IDC_WT_MOTOR_TORQ_UNIT, 3, 2),
        Edit(IDC_WT_MOTOR_PM_UNIT, 3, 3),
        Label("入力信号タイプ", 4, 0), List(IDC_WT_MOTOR_SPE_TYPE, 4, 1), List(IDC_WT_MOTOR_TORQ_TYPE, 4, 2),
        Label("アナログレンジ", 5, 0), List(IDC_WT_MOTOR_SPE_RANGE, 5, 1), List(IDC_WT_MOTOR_TORQ_RANGE, 5, 2),
        Label("リニアスケール A", 6, 0), Edit(IDC_WT_MOTOR_SPE_LSC_A, 6, 1), Edit(IDC_WT_MOTOR_TORQ_LSC_A, 6, 2),
        Label("B", 7, 0), Edit(IDC_WT_MOTOR_SPE_LSC_B, 7, 1), Edit(IDC_WT_MOTOR_TORQ_LSC_B, 7, 2),
        Button(IDC_WT_MOTOR_SPE_CALC, "計算", 8, 1), Button(IDC_WT_MOTOR_TORQ_CALC, "計算", 8, 2),
        Label("パルスレンジ上限", 9, 0), Edit(IDC_WT_MOTOR_SPE_PRAN_U, 9, 1), Edit(IDC_WT_MOTOR_TORQ_PRAN_U, 9, 2),
        Label("パルスレンジ下限", 10, 0), Edit(IDC_WT_MOTOR_SPE_PRAN_L, 10, 1),
        Edit(IDC_WT_MOTOR_TORQ_PRAN_L, 10, 2),
        Label("定格周波数", 11, 3),
        Label("正定格値", 12, 0), Edit(IDC_WT_MOTOR_TORQ_RVAL_U, 12, 2), Edit(IDC_WT_MOTOR_TORQ_RFRQ_U, 12, 3),
        Label("負定格値", 13, 0), Edit(IDC_WT_MOTOR_TORQ_RVAL_L, 13, 2), Edit(IDC_WT_MOTOR_TORQ_RFRQ_L, 13, 3),
        Label("パルス数", 14, 0), Edit(IDC_WT_MOTOR_SPE_PULS, 14, 1),
        Label("ラインフィルタ", 15, 0), List(IDC_WT_MOTOR_LINE_FILTER, 15, 1),
        Label("同期ソース", 15, 2), List(IDC_WT_MOTOR_SYNC, 15, 3),
        Label("同期速度", 16, 0), Label("極数", 16, 1), Edit(IDC_WT_MOTOR_POLE, 16, 2),
        Label("ソース", 17, 1), List(IDC_WT_MOTOR_SSP, 17, 2),
        Label("電気角測定", 18, 0), List(IDC_WT_MOTOR_EANG_ENA, 18, 1),
        Button(IDC_WT_MOTOR_EANG, "電気角補正", 18, 2),
        Button(IDC_WT_MOTOR_SEND, "送信", 19, 0), Button(IDC_WT_MOTOR_RECEIVE, "受信", 19, 1),
        Button(IDOK, "OK", 19, 2, BS_DEFPUSHBUTTON), Button(IDCANCEL, "キャンセル", 19, 3),
    };
    return dialog;
}

// The first pulse range edit is read-only and has no entry in Wt1600MotorSteps; the one beside it,
// IDC_WT_MOTOR_SPE_PRAN, is the edit that is checked and stored. This layout offers one signal
// type list, for Speed, where the WT1800 has one for Torque too.
win::DialogTemplate Wt1600MotorDialogTemplate()
{
    win::DialogTemplate dialog = Frame(IDD_WT1600_MOTOR, "モータ設定", 300, 200);
    dialog.items = {
        { IDC_WT_MOTOR_ENABLE, ControlKind::CheckBox, "モータ評価機能対応", Cell(0, 0, 1, 2) },
        Label("Speed", 1, 1), Label("Torque", 1, 2), Label("Pm", 1, 3),
        Label("レンジ", 2, 0), List(IDC_WT_MOTOR_SPE_RANGE, 2, 1), List(IDC_WT_MOTOR_TORQ_RANGE, 2, 2),
        Label("回転信号タイプ", 3, 0), List(IDC_WT_MOTOR_SPE_TYPE, 3, 1),
        Label("パルス入力レンジ", 4, 0), Edit(IDC_WT_MOTOR_PRAN_LOW, 4, 1, ES_READONLY),
        Edit(IDC_WT_MOTOR_SPE_PRAN, 4, 2),
        Label("ラインフィルタ", 5, 0), List(IDC_WT_MOTOR_LINE_FILTER, 5, 1),
        Label("スケーリング", 6, 0), Edit(IDC_WT_MOTOR_SPE_SCAL, 6, 1), Edit(IDC_WT_MOTOR_TORQ_SCAL, 6, 2),
        Edit(IDC_WT_MOTOR_PM_SCAL, 6, 3),
        Label("単位", 7, 0), Edit(IDC_WT_MOTOR_SPE_UNIT, 7, 1), Edit(IDC_WT_MOTOR_TORQ_UNIT, 7, 2),
        Edit(IDC_WT_MOTOR_PM_UNIT, 7, 3),
        Label("パルス数", 8, 0), Edit(IDC_WT_MOTOR_SPE_PULS, 8, 1),
        Label("モータ極数", 9, 0), Edit(IDC_WT_MOTOR_POLE, 9, 1),
        Label("同期速度", 10, 0), List(IDC_WT_MOTOR_SSP, 10, 1),
        Label("同期ソース", 11, 0), List(IDC_WT_MOTOR_SYNC, 11, 1),
        Button(IDC_WT_MOTOR_SEND, "送信", 12, 0), Button(IDC_WT_MOTOR_RECEIVE, "受信", 12, 1),
        Button(IDOK, "OK", 12, 2, BS_DEFPUSHBUTTON), Button(IDCANCEL, "キャンセル", 12, 3),
    };
    return dialog;
}

// Takes two points of the line Y = AX + B and shows A and B in read-only edits, so they cannot be
// typed. For example, the points 1 V, 5 Nm and 3 V, 9 Nm lie on the line with A = 2 and B = 3.
win::DialogTemplate Wt1800MotorCalcDialogTemplate()
{
    win::DialogTemplate dialog = Frame(IDD_WT1800_MOTOR_CALC, "リニアスケールの計算", 200, 120);
    dialog.items = {
        { 0, ControlKind::Static, "Y = AX + B [Nm/V]", Cell(0, 0, 1, 2) },
        Label("Point1 X [V]", 1, 0), Edit(IDC_WT_CALC_P1X, 1, 1),
        Label("Point1 Y [Nm]", 2, 0), Edit(IDC_WT_CALC_P1Y, 2, 1),
        Label("Point2 X [V]", 3, 0), Edit(IDC_WT_CALC_P2X, 3, 1),
        Label("Point2 Y [Nm]", 4, 0), Edit(IDC_WT_CALC_P2Y, 4, 1),
        Button(IDC_WT_CALC_EXECUTE, "実行", 5, 1),
        Label("A = ", 6, 0), Edit(IDC_WT_CALC_A, 6, 1, ES_READONLY),
        Label("B = ", 7, 0), Edit(IDC_WT_CALC_B, 7, 1, ES_READONLY),
        Button(IDOK, "OK", 8, 0, BS_DEFPUSHBUTTON), Button(IDCANCEL, "キャンセル", 8, 1),
    };
    return dialog;
}

// The correction value can be typed in the first row; the list and the button of the second row
// belong to the automatic input.
win::DialogTemplate Wt1800MotorEangDialogTemplate()
{
    win::DialogTemplate dialog = Frame(IDD_WT1800_MOTOR_EANG, "電気角の補正値", 200, 80);
    dialog.items = {
        Label("補正値", 0, 0), Edit(IDC_WT_EANG_VALUE, 0, 1), Button(IDC_WT_EANG_CLEAR, "クリア", 0, 2),
        Label("自動入力", 1, 0), List(IDC_WT_EANG_TARGET, 1, 1), Button(IDC_WT_EANG_EXECUTE, "実行", 1, 2),
        Button(IDOK, "OK", 2, 1, BS_DEFPUSHBUTTON), Button(IDCANCEL, "キャンセル", 2, 2),
    };
    return dialog;
}
