/*
 * Lets the meter work out the linear scale A and B of one motor input from two points. OnExecute
 * stores the four typed values in the working copy, runs the calculation through RunChange and
 * shows what the record then holds. The kind given at construction picks a table of member
 * pointers, so the same code serves speed and torque. ReadBackup, RestoreRecord and RestoreMeter
 * share one backup to put the record and the meter back, and OnOK passes the six values to the
 * target.
 */
#include "drivers/wt/CWt1800MotorCalcDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "drivers/wt/WtMotorDialogTemplates.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

namespace {

// Largest size of a coordinate on either side of zero; the limit itself is accepted.
constexpr double kPointLimit = 1.0e12;

// Member pointers to one input's scale values. Points runs P1X, P1Y, P2X, P2Y, and kPoints and the
// array in RestoreRecord must keep that order because all three share an index.
struct ScaleFields {
    double CWt1800MotorInfo::*Points[4];
    double CWt1800MotorInfo::*A;
    double CWt1800MotorInfo::*B;
};

constexpr ScaleFields kSpeed = { { &CWt1800MotorInfo::SpeLscP1X, &CWt1800MotorInfo::SpeLscP1Y,
                                     &CWt1800MotorInfo::SpeLscP2X, &CWt1800MotorInfo::SpeLscP2Y },
    &CWt1800MotorInfo::SpeLscA, &CWt1800MotorInfo::SpeLscB };
constexpr ScaleFields kTorque = { { &CWt1800MotorInfo::TorqLscP1X, &CWt1800MotorInfo::TorqLscP1Y,
                                      &CWt1800MotorInfo::TorqLscP2X, &CWt1800MotorInfo::TorqLscP2Y },
    &CWt1800MotorInfo::TorqLscA, &CWt1800MotorInfo::TorqLscB };

struct PointControl {
    int Id;
    const char* Name;
};

constexpr PointControl kPoints[4] = { { IDC_WT_CALC_P1X, "Point1 X" }, { IDC_WT_CALC_P1Y, "Point1 Y" },
    { IDC_WT_CALC_P2X, "Point2 X" }, { IDC_WT_CALC_P2Y, "Point2 Y" } };

// Any kind other than 1 falls back to speed. Being outside the class, the plain name kTorque means
// the table here, while in a member function it would mean the class's int constant.
const ScaleFields& FieldsOf(int kind)
{
    return kind == CWt1800MotorCalcDlg::kTorque ? kTorque : kSpeed;
}

// Four significant digits, so 12345.678 is shown as 1.235e+04.
std::string Scientific(double value)
{
    return FormatText("%.3e", value);
}

} // namespace

CWt1800MotorCalcDlg::CWt1800MotorCalcDlg(CWtSeries& target, int, int kind, win::CWnd* parent)
    : CWtMotorMeterEdit(Wt1800MotorCalcDialogTemplate(), target, parent)
    , m_kind(kind)
{
}

BOOL CWt1800MotorCalcDlg::OnInitDialog()
{
    CWtMotorMeterEdit::OnInitDialog();
    // The calculation changes the meter, so it can't be started while the host is measuring.
    if (IsDriverHostMeasuring())
        GetDlgItem(IDC_WT_CALC_EXECUTE)->EnableWindow(FALSE);
    ShowPoints();
    return TRUE;
}

void CWt1800MotorCalcDlg::ShowPoints()
{
    const CWt1800MotorInfo& motor = Copy().GetMotorInfo();
    const ScaleFields& fields = FieldsOf(m_kind);
    for (int point = 0; point < 4; ++point)
        SetDlgItemText(kPoints[point].Id, Scientific(motor.*fields.Points[point]));
    // A and B stay blank until a calculation has succeeded, so older results aren't taken for
    // those of the points on show.
    SetDlgItemText(IDC_WT_CALC_A, "");
    SetDlgItemText(IDC_WT_CALC_B, "");
}

bool CWt1800MotorCalcDlg::CheckPointValue(int point)
{
    const double value = GetDlgItemNumber(*this, kPoints[point].Id);
    // The value reaches the record only after passing the range check; a refused one leaves the
    // field's old value there.
    if (value < -kPointLimit || value > kPointLimit) {
        ShowWtWarning(*this, kPoints[point].Id,
            FormatText("%sは、%.3e ～ %.3e の範囲で設定してください。", kPoints[point].Name, -kPointLimit, kPointLimit));
        return false;
    }
    Copy().GetMotorInfo().*FieldsOf(m_kind).Points[point] = value;
    return true;
}

bool CWt1800MotorCalcDlg::ReadPoints()
{
    // Stops at the first refused point, so the user gets one warning at a time. Points before it
    // are already in the working copy.
    for (int point = 0; point < 4; ++point) {
        if (!CheckPointValue(point))
            return false;
    }
    return true;
}

bool CWt1800MotorCalcDlg::RunCalculation()
{
    return RunChange([this] { return Copy().CalculateMotorLinearScale(m_kind); });
}

void CWt1800MotorCalcDlg::OnExecute()
{
    // The order matters: the points must be in the record before the calculation, and the
    // integration guard must pass before the meter is touched.
    if (!ReadPoints() || !PassIntegrationGuard() || !RunCalculation())
        return;
    // ShowPoints blanks A and B, so the results have to be written after it.
    ShowPoints();
    const CWt1800MotorInfo& motor = Copy().GetMotorInfo();
    SetDlgItemText(IDC_WT_CALC_A, Scientific(motor.*FieldsOf(m_kind).A));
    SetDlgItemText(IDC_WT_CALC_B, Scientific(motor.*FieldsOf(m_kind).B));
}

BOOL CWt1800MotorCalcDlg::ReadBackup()
{
    Backup& b = m_backup;
    return Copy().ReadMotorLinearScale(m_kind, b.A, b.B, b.P1X, b.P1Y, b.P2X, b.P2Y);
}

void CWt1800MotorCalcDlg::RestoreRecord()
{
    CWt1800MotorInfo& motor = Copy().GetMotorInfo();
    const ScaleFields& fields = FieldsOf(m_kind);
    // Same order as ScaleFields::Points, since the loop pairs the two by index.
    const double points[4] = { m_backup.P1X, m_backup.P1Y, m_backup.P2X, m_backup.P2Y };
    for (int point = 0; point < 4; ++point)
        motor.*fields.Points[point] = points[point];
    motor.*fields.A = m_backup.A;
    motor.*fields.B = m_backup.B;
}

bool CWt1800MotorCalcDlg::RestoreMeter()
{
    const Backup& b = m_backup;
    return RunMeterStep(
        [&] { return ErrorUnless(Copy().SendMotorLinearScale(m_kind, b.A, b.B, b.P1X, b.P1Y, b.P2X, b.P2Y)); });
}

void CWt1800MotorCalcDlg::OnOK()
{
    // Copies from the record, not from the edit fields. Only the six values of this input change
    // in the target; with kind 1 the speed scale there stays as it was.
    const CWt1800MotorInfo& from = Copy().GetMotorInfo();
    CWt1800MotorInfo& to = Target().GetMotorInfo();
    const ScaleFields& fields = FieldsOf(m_kind);
    for (double CWt1800MotorInfo::*point : fields.Points)
        to.*point = from.*point;
    to.*fields.A = from.*fields.A;
    to.*fields.B = from.*fields.B;
    EndDialog(IDOK);
}

BOOL CWt1800MotorCalcDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_WT_CALC_EXECUTE) {
        OnExecute();
        return TRUE;
    }
    return CWtMotorMeterEdit::OnCommand(wParam, lParam);
}
