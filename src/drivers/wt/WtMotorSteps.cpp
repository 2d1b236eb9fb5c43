#include "drivers/wt/WtMotorSteps.h"

#include "drivers/wt/CWt1800MotorSetDlg.h"

namespace {

using M = CWt1800MotorInfo;

WtMotorStep Real(int id, const char* missing, const char* range, double low, double high, WtRealStyle style,
    double M::*field)
{
    return { WtMotorStepKind::Real, id, missing, range, low, high, style, field, nullptr, nullptr };
}

WtMotorStep Integer(int id, const char* missing, const char* range, int low, int high, int M::*field)
{
    return { WtMotorStepKind::Integer, id, missing, range, double(low), double(high), WtRealStyle::Whole, nullptr,
        field, nullptr };
}

WtMotorStep Unit(int id, const char* tooLong, const char* badCharacter, std::string M::*field)
{
    return { WtMotorStepKind::Unit, id, tooLong, badCharacter, 0, 0, WtRealStyle::Whole, nullptr, nullptr, field };
}

WtMotorStep List(int id, const char* missing, int M::*field)
{
    return { WtMotorStepKind::List, id, missing, nullptr, 0, 0, WtRealStyle::Whole, nullptr, field, nullptr };
}

} // namespace

const std::vector<WtMotorStep>& Wt1800MotorSteps()
{
    static const std::vector<WtMotorStep> steps = {
        Real(IDC_WT_MOTOR_SPE_SCAL, "Speed のスケーリング係数を入力してください。", "Speed のスケーリング係数は、%.*f ～ %.*f の範囲で設定してください。", 0.0001, 99999.9999, WtRealStyle::Fixed4, &M::SpeScal),
        Unit(IDC_WT_MOTOR_SPE_UNIT, "Speed の単位は8文字以内で入力してください。", "Speed の単位は使用できない文字が含まれています。\n\n%s\n", &M::SpeUnit),
        List(IDC_WT_MOTOR_SPE_TYPE, "Speed の入力信号タイプの取得に失敗しました。", &M::SpeType),
        List(IDC_WT_MOTOR_SPE_RANGE, "Speed のアナログレンジの取得に失敗しました。", &M::SpeRang),
        Real(IDC_WT_MOTOR_SPE_LSC_A, "Speed のリニアスケールＡを入力してください。", "Speed のリニアスケールＡは、%.3e ～ %.3e の範囲で設定してください。", 0.001, 1000000, WtRealStyle::Exponent, &M::SpeLscA),
        Real(IDC_WT_MOTOR_SPE_LSC_B, "Speed のリニアスケールＢを入力してください。", "Speed のリニアスケールＢは、%.3e ～ %.3e の範囲で設定してください。", -1000000, 1000000, WtRealStyle::Exponent, &M::SpeLscB),
        Real(IDC_WT_MOTOR_SPE_PRAN_U, "Speed パルスレンジ上限を入力してください。", "Speed パルスレンジ上限は、%.*f ～ %.*f の範囲で設定してください。", 0, 99999.9999, WtRealStyle::Fixed4, &M::SpePRanU),
        Real(IDC_WT_MOTOR_SPE_PRAN_L, "Speed パルスレンジ下限を入力してください。", "Speed パルスレンジ下限は、%.*f ～ %.*f の範囲で設定してください。", 0, 99999.9999, WtRealStyle::Fixed4, &M::SpePRanL),
        Integer(IDC_WT_MOTOR_SPE_PULS, "Speed パルス数を入力してください。", "Speed パルス数は、%d ～ %d の範囲で設定してください。", 1, 9999, &M::SpePuls),
        Real(IDC_WT_MOTOR_TORQ_SCAL, "Torque のスケーリング係数を入力してください。", "Torque のスケーリング係数は、%.*f ～ %.*f の範囲で設定してください。", 0.0001, 99999.9999, WtRealStyle::Fixed4, &M::TorqScal),
        Unit(IDC_WT_MOTOR_TORQ_UNIT, "Torque の単位は8文字以内で入力してください。", "Torque の単位は使用できない文字が含まれています。\n\n%s\n", &M::TorqUnit),
        List(IDC_WT_MOTOR_TORQ_TYPE, "Torque の入力信号タイプの取得に失敗しました。", &M::TorqType),
        List(IDC_WT_MOTOR_TORQ_RANGE, "Torque のアナログレンジの取得に失敗しました。", &M::TorqRang),
        Real(IDC_WT_MOTOR_TORQ_LSC_A, "Torque のリニアスケールＡを入力してください。", "Torque のリニアスケールＡは、%.3e ～ %.3e の範囲で設定してください。", 0.001, 1000000, WtRealStyle::Exponent, &M::TorqLscA),
        Real(IDC_WT_MOTOR_TORQ_LSC_B, "Torque のリニアスケールＢを入力してください。", "Torque のリニアスケールＢは、%.3e ～ %.3e の範囲で設定してください。", -1000000, 1000000, WtRealStyle::Exponent, &M::TorqLscB),
        Real(IDC_WT_MOTOR_TORQ_PRAN_U, "Torque パルスレンジ上限を入力してください。", "Torque パルスレンジ上限は、%.*f ～ %.*f の範囲で設定してください。", -10000, 10000, WtRealStyle::Fixed4, &M::TorqPRanU),
        Real(IDC_WT_MOTOR_TORQ_PRAN_L, "Torque パルスレンジ下限を入力してください。", "Torque パルスレンジ下限は、%.*f ～ %.*f の範囲で設定してください。", -10000, 10000, WtRealStyle::Fixed4, &M::TorqPRanL),
        Real(IDC_WT_MOTOR_TORQ_RVAL_U, "Torque パルス正定格値を入力してください。", "Torque パルス正定格値は、%.*f ～ %.*f の範囲で設定してください。", -10000, 10000, WtRealStyle::Fixed4, &M::TorqRValU),
        Real(IDC_WT_MOTOR_TORQ_RVAL_L, "Torque パルス負定格値を入力してください。", "Torque パルス負定格値は、%.*f ～ %.*f の範囲で設定してください。", -10000, 10000, WtRealStyle::Fixed4, &M::TorqRValL),
        Real(IDC_WT_MOTOR_TORQ_RFRQ_U, "Torque パルス正定格周波数を入力してください。", "Torque パルス正定格周波数は、%.*f ～ %.*f の範囲で設定してください。", 1, 100000000, WtRealStyle::Whole, &M::TorqRFrqU),
        Real(IDC_WT_MOTOR_TORQ_RFRQ_L, "Torque パルス負定格周波数を入力してください。", "Torque パルス負定格周波数は、%.*f ～ %.*f の範囲で設定してください。", 1, 100000000, WtRealStyle::Whole, &M::TorqRFrqL),
        Real(IDC_WT_MOTOR_PM_SCAL, "Pm のスケーリング係数を入力してください。", "Pm のスケーリング係数は、%.*f ～ %.*f の範囲で設定してください。", 0.0001, 99999.9999, WtRealStyle::Fixed4, &M::PmScal),
        Unit(IDC_WT_MOTOR_PM_UNIT, "Pm の単位は8文字以内で入力してください。", "Pm の単位は使用できない文字が含まれています。\n\n%s\n", &M::PmUnit),
        List(IDC_WT_MOTOR_LINE_FILTER, "ラインフィルタの取得に失敗しました。", &M::Lflt),
        List(IDC_WT_MOTOR_SYNC, "同期ソースの取得に失敗しました。", &M::Sync),
        Integer(IDC_WT_MOTOR_POLE, "極数を入力してください。", "極数は、%d ～ %d の範囲で設定してください。", 1, 99, &M::Pole),
        List(IDC_WT_MOTOR_SSP, "同期速度ソースの取得に失敗しました。", &M::Ssp),
        List(IDC_WT_MOTOR_EANG_ENA, "電気角測定の取得に失敗しました。", &M::EangEna),
    };
    return steps;
}

const std::vector<WtMotorList>& Wt1800MotorLists()
{
    static const std::vector<WtMotorList> lists = {
        { IDC_WT_MOTOR_SPE_TYPE, { { "アナログ", 0 }, { "パルス", 1 } } },
        { IDC_WT_MOTOR_TORQ_TYPE, { { "アナログ", 0 }, { "パルス", 1 } } },
        { IDC_WT_MOTOR_SPE_RANGE, { { "AUTO", 0 }, { "20V", 1 }, { "10V", 2 }, { "5V", 3 }, { "2V", 4 }, { "1V", 5 } } },
        { IDC_WT_MOTOR_TORQ_RANGE, { { "AUTO", 0 }, { "20V", 1 }, { "10V", 2 }, { "5V", 3 }, { "2V", 4 }, { "1V", 5 } } },
        { IDC_WT_MOTOR_LINE_FILTER, { { "OFF", 0 }, { "100Hz", 1 }, { "1kHz", 2 } } },
        { IDC_WT_MOTOR_EANG_ENA, { { "OFF", 0 }, { "ON", 1 } } },
    };
    return lists;
}
