/*
 * Builds the tables that drive the motor dialogs: the steps, which tie a control to a record field
 * with its bounds and messages, and the items of the lists with fixed content. Small factories
 * fill the step structure, so that each kind sets only its own member pointer and leaves the
 * others null. WtMotorStepForm.cpp then shows or stores a step without knowing which setting it
 * is. Each table is a static built on the first call and returned by reference, so callers share
 * one copy that lives until the program ends.
 */
#include "drivers/wt/WtMotorSteps.h"

#include "drivers/wt/WtMotorDialogIds.h"

#include <iterator>

namespace {

using M = CWt1800MotorInfo;
using C = WtSeriesContext;

// The range text must suit the style: two "%.3e" for Exponent, two "%.*f" for Fixed4 and Whole.
// With Fixed4 the bounds read as 0.0001 and 99999.9999, with Whole as 1 and 100000000. A mismatch
// shows up only when a value is refused.
template <class R>
WtMotorStepOf<R> Real(int id, const char* missing, const char* range, double low, double high, WtRealStyle style,
    double R::*field, WtOutOfRange outOfRange = WtOutOfRange::Refuse)
{
    return { WtMotorStepKind::Real, id, missing, range, low, high, style, field, nullptr, nullptr, 0, outOfRange };
}

// The bounds are kept as doubles, which hold every int exactly, and RangeMessage casts them back
// for the two "%d" of the range text.
template <class R>
WtMotorStepOf<R> Integer(int id, const char* missing, const char* range, int low, int high, int R::*field,
    WtOutOfRange outOfRange = WtOutOfRange::Refuse)
{
    return { WtMotorStepKind::Integer, id, missing, range, double(low), double(high), WtRealStyle::Whole, nullptr,
        field, nullptr, 0, outOfRange };
}

// Uses the two message fields in its own way: the first is the text for a unit that is too long,
// the second needs one "%s" for the list of allowed characters. The bounds are not used, as
// CheckWtMotorUnit holds the rules.
template <class R>
WtMotorStepOf<R> Unit(int id, const char* tooLong, const char* badCharacter, std::string R::*field)
{
    return { WtMotorStepKind::Unit, id, tooLong, badCharacter, 0, 0, WtRealStyle::Whole, nullptr, nullptr, field, 0,
        WtOutOfRange::Refuse };
}

// Shares the Integer member pointer with number steps, but stores the data of the selected item
// without a bounds check, so the items decide which values can occur. It needs no range text, as
// its only problem is a missing selection.
template <class R> WtMotorStepOf<R> StepsList(int id, const char* missing, int R::*field, int fallback)
{
    return { WtMotorStepKind::List, id, missing, nullptr, 0, 0, WtRealStyle::Whole, nullptr, field, nullptr, fallback,
        WtOutOfRange::Refuse };
}

// The WT1800 lists fall back to the values of a reset record.
WtMotorStep StepsList(int id, const char* missing, int M::*field)
{
    // Built once and read through the same member pointer as the step, so each list gets the
    // default of its own field and follows a changed default in the record.
    static const M reset;
    return StepsList<M>(id, missing, field, reset.*field);
}

// The WT1600 replaces a number outside its bounds by 1.
Wt1600MotorStep Scaling1600(int id, const char* missing, double C::*field)
{
    // The null range text is possible only together with StoreOne, which never formats it. An
    // entry of 0 or 100000 is stored as 1, while an empty edit is still refused with the missing
    // text.
    return Real<C>(id, missing, nullptr, 0.0001, 99999.9999, WtRealStyle::Fixed4, field, WtOutOfRange::StoreOne);
}

Wt1600MotorStep Count1600(int id, const char* missing, int high, int C::*field)
{
    // The low bound is fixed at 1, so the replacement value lies within the bounds.
    return Integer<C>(id, missing, nullptr, 1, high, field, WtOutOfRange::StoreOne);
}

// The data are the indexes WtMotorProtocol::RangeText takes: 3 is shown as "5V" and sent as "5V".
// Reordering the texts is harmless, renumbering them is not.
const WtMotorListItem kStepsRanges[]
    = { { "AUTO", 0 }, { "20V", 1 }, { "10V", 2 }, { "5V", 3 }, { "2V", 4 }, { "1V", 5 } };
// The data match SignalTypeText, which sends 0 as "ANAL" and anything else as "PULS".
const WtMotorListItem kSignalTypes[] = { { "アナログ", 0 }, { "パルス", 1 } };

// Takes the array by reference, since std::begin and std::end need its size and would not compile
// for a plain pointer. The items copied hold pointers to string literals, which stay valid for the
// whole run.
std::vector<WtMotorListItem> Items(const auto& items)
{
    return std::vector<WtMotorListItem>(std::begin(items), std::end(items));
}

} // namespace

// Runs through Speed, Torque and Pm and ends with the settings they share, so a user who fixes one
// warning after another moves through the dialog by quantity, not by row. Numbers outside their
// bounds are refused here, not replaced. Linear scale A starts at 0.001 and so can be neither 0
// nor negative, while B may be negative. The rated frequencies are real fields in Whole style:
// they are shown without decimals, though a typed fraction is stored as entered.
const std::vector<WtMotorStep>& Wt1800MotorSteps()
{
    static const std::vector<WtMotorStep> steps = {
        Real<M>(IDC_WT_MOTOR_SPE_SCAL, "Speed のスケーリング係数を入力してください。",
            "Speed のスケーリング係数は、%.*f ～ %.*f の範囲で設定してください。", 0.0001, 99999.9999,
            WtRealStyle::Fixed4, &M::SpeScal),
        Unit<M>(IDC_WT_MOTOR_SPE_UNIT, "Speed の単位は8文字以内で入力してください。",
            "Speed の単位は使用できない文字が含まれています。\n\n%s\n", &M::SpeUnit),
        StepsList(IDC_WT_MOTOR_SPE_TYPE, "Speed の入力信号タイプの取得に失敗しました。", &M::SpeType),
        StepsList(IDC_WT_MOTOR_SPE_RANGE, "Speed のアナログレンジの取得に失敗しました。", &M::SpeRang),
        Real<M>(IDC_WT_MOTOR_SPE_LSC_A, "Speed のリニアスケールＡを入力してください。",
            "Speed のリニアスケールＡは、%.3e ～ %.3e の範囲で設定してください。", 0.001, 1000000,
            WtRealStyle::Exponent, &M::SpeLscA),
        Real<M>(IDC_WT_MOTOR_SPE_LSC_B, "Speed のリニアスケールＢを入力してください。",
            "Speed のリニアスケールＢは、%.3e ～ %.3e の範囲で設定してください。", -1000000, 1000000,
            WtRealStyle::Exponent, &M::SpeLscB),
        Real<M>(IDC_WT_MOTOR_SPE_PRAN_U, "Speed パルスレンジ上限を入力してください。",
            "Speed パルスレンジ上限は、%.*f ～ %.*f の範囲で設定してください。", 0, 99999.9999, WtRealStyle::Fixed4,
            &M::SpePRanU),
        Real<M>(IDC_WT_MOTOR_SPE_PRAN_L, "Speed パルスレンジ下限を入力してください。",
            "Speed パルスレンジ下限は、%.*f ～ %.*f の範囲で設定してください。", 0, 99999.9999, WtRealStyle::Fixed4,
            &M::SpePRanL),
        Integer<M>(IDC_WT_MOTOR_SPE_PULS, "Speed パルス数を入力してください。",
            "Speed パルス数は、%d ～ %d の範囲で設定してください。", 1, 9999, &M::SpePuls),
        Real<M>(IDC_WT_MOTOR_TORQ_SCAL, "Torque のスケーリング係数を入力してください。",
            "Torque のスケーリング係数は、%.*f ～ %.*f の範囲で設定してください。", 0.0001, 99999.9999,
            WtRealStyle::Fixed4, &M::TorqScal),
        Unit<M>(IDC_WT_MOTOR_TORQ_UNIT, "Torque の単位は8文字以内で入力してください。",
            "Torque の単位は使用できない文字が含まれています。\n\n%s\n", &M::TorqUnit),
        StepsList(IDC_WT_MOTOR_TORQ_TYPE, "Torque の入力信号タイプの取得に失敗しました。", &M::TorqType),
        StepsList(IDC_WT_MOTOR_TORQ_RANGE, "Torque のアナログレンジの取得に失敗しました。", &M::TorqRang),
        Real<M>(IDC_WT_MOTOR_TORQ_LSC_A, "Torque のリニアスケールＡを入力してください。",
            "Torque のリニアスケールＡは、%.3e ～ %.3e の範囲で設定してください。", 0.001, 1000000,
            WtRealStyle::Exponent, &M::TorqLscA),
        Real<M>(IDC_WT_MOTOR_TORQ_LSC_B, "Torque のリニアスケールＢを入力してください。",
            "Torque のリニアスケールＢは、%.3e ～ %.3e の範囲で設定してください。", -1000000, 1000000,
            WtRealStyle::Exponent, &M::TorqLscB),
        Real<M>(IDC_WT_MOTOR_TORQ_PRAN_U, "Torque パルスレンジ上限を入力してください。",
            "Torque パルスレンジ上限は、%.*f ～ %.*f の範囲で設定してください。", -10000, 10000, WtRealStyle::Fixed4,
            &M::TorqPRanU),
        Real<M>(IDC_WT_MOTOR_TORQ_PRAN_L, "Torque パルスレンジ下限を入力してください。",
            "Torque パルスレンジ下限は、%.*f ～ %.*f の範囲で設定してください。", -10000, 10000, WtRealStyle::Fixed4,
            &M::TorqPRanL),
        Real<M>(IDC_WT_MOTOR_TORQ_RVAL_U, "Torque パルス正定格値を入力してください。",
            "Torque パルス正定格値は、%.*f ～ %.*f の範囲で設定してください。", -10000, 10000, WtRealStyle::Fixed4,
            &M::TorqRValU),
        Real<M>(IDC_WT_MOTOR_TORQ_RVAL_L, "Torque パルス負定格値を入力してください。",
            "Torque パルス負定格値は、%.*f ～ %.*f の範囲で設定してください。", -10000, 10000, WtRealStyle::Fixed4,
            &M::TorqRValL),
        Real<M>(IDC_WT_MOTOR_TORQ_RFRQ_U, "Torque パルス正定格周波数を入力してください。",
            "Torque パルス正定格周波数は、%.*f ～ %.*f の範囲で設定してください。", 1, 100000000, WtRealStyle::Whole,
            &M::TorqRFrqU),
        Real<M>(IDC_WT_MOTOR_TORQ_RFRQ_L, "Torque パルス負定格周波数を入力してください。",
            "Torque パルス負定格周波数は、%.*f ～ %.*f の範囲で設定してください。", 1, 100000000, WtRealStyle::Whole,
            &M::TorqRFrqL),
        Real<M>(IDC_WT_MOTOR_PM_SCAL, "Pm のスケーリング係数を入力してください。",
            "Pm のスケーリング係数は、%.*f ～ %.*f の範囲で設定してください。", 0.0001, 99999.9999, WtRealStyle::Fixed4,
            &M::PmScal),
        Unit<M>(IDC_WT_MOTOR_PM_UNIT, "Pm の単位は8文字以内で入力してください。",
            "Pm の単位は使用できない文字が含まれています。\n\n%s\n", &M::PmUnit),
        StepsList(IDC_WT_MOTOR_LINE_FILTER, "ラインフィルタの取得に失敗しました。", &M::Lflt),
        StepsList(IDC_WT_MOTOR_SYNC, "同期ソースの取得に失敗しました。", &M::Sync),
        Integer<M>(IDC_WT_MOTOR_POLE, "極数を入力してください。", "極数は、%d ～ %d の範囲で設定してください。", 1, 99,
            &M::Pole),
        StepsList(IDC_WT_MOTOR_SSP, "同期速度ソースの取得に失敗しました。", &M::Ssp),
        StepsList(IDC_WT_MOTOR_EANG_ENA, "電気角測定の取得に失敗しました。", &M::EangEna),
    };
    return steps;
}

// Out-of-range numbers become 1 without a warning, so a number step fails only when its edit is
// empty; units and lists are refused as on the WT1800. The last argument of a list step is its
// fallback: 0 selects AUTO, analog or OFF, while 1 and 13 are the numbers WtMotorProtocol uses for
// I1 and for no sync source.
const std::vector<Wt1600MotorStep>& Wt1600MotorSteps()
{
    static const std::vector<Wt1600MotorStep> steps = {
        StepsList<C>(IDC_WT_MOTOR_SPE_RANGE, "回転信号レンジの取得に失敗しました。", &C::MtrSpeRang, 0),
        StepsList<C>(IDC_WT_MOTOR_TORQ_RANGE, "トルク信号レンジの取得に失敗しました。", &C::MtrTorqRang, 0),
        StepsList<C>(IDC_WT_MOTOR_SPE_TYPE, "回転信号タイプの取得に失敗しました。", &C::MtrSpeType, 0),
        Scaling1600(IDC_WT_MOTOR_SPE_PRAN, "パルス入力レンジを入力してください。", &C::MtrSpePran),
        StepsList<C>(IDC_WT_MOTOR_LINE_FILTER, "ラインフィルタの取得に失敗しました。", &C::MtrLflt, 0),
        Scaling1600(IDC_WT_MOTOR_SPE_SCAL, "回転速度演算のスケーリング係数を入力してください。", &C::MtrSpeScal),
        Unit<C>(IDC_WT_MOTOR_SPE_UNIT, "回転速度演算の単位は8文字以内で入力してください。",
            "回転速度演算の単位は使用できない文字が含まれています。\n\n%s\n", &C::MtrSpeUnit),
        Scaling1600(IDC_WT_MOTOR_TORQ_SCAL, "トルク演算のスケーリング係数を入力してください。", &C::MtrTorqScal),
        Unit<C>(IDC_WT_MOTOR_TORQ_UNIT, "トルク演算の単位は8文字以内で入力してください。",
            "トルク演算の単位は使用できない文字が含まれています。\n\n%s\n", &C::MtrTorqUnit),
        Scaling1600(IDC_WT_MOTOR_PM_SCAL, "モータ出力演算のスケーリング係数を入力してください。", &C::MtrPmScal),
        Unit<C>(IDC_WT_MOTOR_PM_UNIT, "モータ出力演算の単位は8文字以内で入力してください。",
            "モータ出力演算の単位は使用できない文字が含まれています。\n\n%s\n", &C::MtrPmUnit),
        Count1600(IDC_WT_MOTOR_SPE_PULS, "パルス数を入力してください。", 9999, &C::MtrSpePuls),
        Count1600(IDC_WT_MOTOR_POLE, "モータ極数を入力してください。", 99, &C::MtrPole),
        StepsList<C>(IDC_WT_MOTOR_SSP, "同期速度の取得に失敗しました。", &C::MtrSsp, 1),
        StepsList<C>(IDC_WT_MOTOR_SYNC, "同期ソースの取得に失敗しました。", &C::MtrSync, 13),
    };
    return steps;
}

// Fill these before showing the steps, because a List step selects an item by its data. The data
// must stay the numbers WtMotorProtocol translates, such as 2 for "1kHz" in LineFilterText.
const std::vector<WtMotorList>& Wt1800MotorLists()
{
    static const std::vector<WtMotorList> lists = {
        { IDC_WT_MOTOR_SPE_TYPE, Items(kSignalTypes) },
        { IDC_WT_MOTOR_TORQ_TYPE, Items(kSignalTypes) },
        { IDC_WT_MOTOR_SPE_RANGE, Items(kStepsRanges) },
        { IDC_WT_MOTOR_TORQ_RANGE, Items(kStepsRanges) },
        { IDC_WT_MOTOR_LINE_FILTER, { { "OFF", 0 }, { "100Hz", 1 }, { "1kHz", 2 } } },
        { IDC_WT_MOTOR_EANG_ENA, { { "OFF", 0 }, { "ON", 1 } } },
    };
    return lists;
}

// The line filter stops at 100Hz, in line with Wt1600LineFilterText, which would send a 2 as
// "OFF".
const std::vector<WtMotorList>& Wt1600MotorLists()
{
    static const std::vector<WtMotorList> lists = {
        { IDC_WT_MOTOR_SPE_RANGE, Items(kStepsRanges) },
        { IDC_WT_MOTOR_TORQ_RANGE, Items(kStepsRanges) },
        { IDC_WT_MOTOR_SPE_TYPE, Items(kSignalTypes) },
        { IDC_WT_MOTOR_LINE_FILTER, { { "OFF", 0 }, { "100Hz", 1 } } },
    };
    return lists;
}
