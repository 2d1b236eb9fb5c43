/*
 * Moves one value between a dialog control and a record field, as described by a step of the motor
 * step tables. Showing formats the field into the control; storing reads the control, checks the
 * text and writes the field through the step's member pointer. The kind of the step decides which
 * member pointer may be followed, as the tables leave the others null. The store helpers return
 * the problem as a text, empty on success, so the warning is raised in one place.
 */
#include "drivers/wt/WtMotorStepForm.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "drivers/wt/WtDialogSupport.h"
#include "drivers/wt/WtMotorUnitCheck.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <cstdlib>

namespace {

std::string RealText(double value, WtRealStyle style)
{
    switch (style) {
    case WtRealStyle::Exponent:
        return FormatText("%.3e", value);
    case WtRealStyle::Whole:
        return FormatText("%ld", static_cast<long>(value));
    default:
        return FormatText("%.*f", 4, value);
    }
}

template <class Record>
std::string RangeMessage(const WtMotorStepOf<Record>& step)
{
    // The arguments must match the conversions in RangeText: two ints for "%d", two doubles for
    // "%.3e", and for "%.*f" an int precision before each double.
    if (step.Kind == WtMotorStepKind::Integer)
        return FormatText(step.RangeText, static_cast<int>(step.Low), static_cast<int>(step.High));
    if (step.Style == WtRealStyle::Exponent)
        return FormatText(step.RangeText, step.Low, step.High);
    const int decimals = step.Style == WtRealStyle::Whole ? 0 : 4;
    return FormatText(step.RangeText, decimals, step.Low, decimals, step.High);
}

win::CComboBox& Combo(win::CDialog& dialog, int id)
{
    // The cast is unchecked and the pointer is followed at once, so the id must belong to a combo
    // box that exists in the dialog.
    return static_cast<win::CComboBox&>(*dialog.GetDlgItem(id));
}

// The problem of a number, empty when it was stored.
template <class Record>
std::string StoreNumber(const WtMotorStepOf<Record>& step, const std::string& text, Record& record)
{
    if (text.empty())
        return step.MissingText;
    double value = step.Kind == WtMotorStepKind::Real ? std::atof(text.c_str()) : std::atoi(text.c_str());
    // Both bounds are allowed values. StoreOne does not clamp to the nearest bound: 100 against a
    // high bound of 99 is stored as 1. It also never reaches RangeMessage, so such a step can have
    // a null RangeText.
    if (value < step.Low || value > step.High) {
        if (step.OutOfRange == WtOutOfRange::Refuse)
            return RangeMessage(step);
        value = 1;
    }
    if (step.Kind == WtMotorStepKind::Real)
        record.*step.Real = value;
    else
        record.*step.Integer = static_cast<int>(value);
    return {};
}

// An empty unit passes the check and is stored.
template <class Record>
std::string StoreUnit(const WtMotorStepOf<Record>& step, const std::string& text, Record& record)
{
    switch (CheckWtMotorUnit(text)) {
    case WtUnitProblem::TooLong:
        return step.MissingText;
    case WtUnitProblem::BadCharacter:
        return FormatText(step.RangeText, WtMotorUnitCharacters().c_str());
    case WtUnitProblem::None:
        break;
    }
    record.*step.Text = text;
    return {};
}

} // namespace

template <class Record>
void ShowWtMotorStep(win::CDialog& dialog, const WtMotorStepOf<Record>& step, const Record& record)
{
    switch (step.Kind) {
    case WtMotorStepKind::Real:
        dialog.SetDlgItemText(step.Id, RealText(record.*step.Real, step.Style));
        break;
    case WtMotorStepKind::Integer:
        dialog.SetDlgItemText(step.Id, FormatText("%d", record.*step.Integer));
        break;
    case WtMotorStepKind::Unit:
        dialog.SetDlgItemText(step.Id, record.*step.Text);
        break;
    case WtMotorStepKind::List:
        // Selects by item data, so the list must have been filled before the step is shown.
        SelectComboByDataOr(&Combo(dialog, step.Id), static_cast<DWORD_PTR>(record.*step.Integer),
            static_cast<DWORD_PTR>(step.Fallback));
        break;
    }
}

template <class Record>
bool StoreWtMotorStep(win::CDialog& dialog, const WtMotorStepOf<Record>& step, Record& record)
{
    const std::string text = dialog.GetDlgItemText(step.Id);
    std::string problem;
    switch (step.Kind) {
    case WtMotorStepKind::Real:
    case WtMotorStepKind::Integer:
        problem = StoreNumber(step, text, record);
        break;
    case WtMotorStepKind::Unit:
        problem = StoreUnit(step, text, record);
        break;
    case WtMotorStepKind::List: {
        DWORD_PTR data = 0;
        if (GetComboSelectedData(&Combo(dialog, step.Id), &data) < 0)
            problem = step.MissingText;
        else
            record.*step.Integer = static_cast<int>(data);
        break;
    }
    }
    // An empty text means success, so a step's messages must not be empty. The field is written as
    // soon as its own step passes; a later step that fails does not undo it.
    if (problem.empty())
        return true;
    ShowWtWarning(dialog, step.Id, problem);
    return false;
}

// The template bodies are in this source file, so other files can link only to the record types
// named here. A new record type needs its own pair of lines.
template void ShowWtMotorStep(win::CDialog&, const WtMotorStep&, const CWt1800MotorInfo&);
template void ShowWtMotorStep(win::CDialog&, const Wt1600MotorStep&, const WtSeriesContext&);
template bool StoreWtMotorStep(win::CDialog&, const WtMotorStep&, CWt1800MotorInfo&);
template bool StoreWtMotorStep(win::CDialog&, const Wt1600MotorStep&, WtSeriesContext&);
