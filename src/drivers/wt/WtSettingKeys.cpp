#include "drivers/wt/WtSettingKeys.h"

namespace WtSettingKeys {

const std::vector<RecordKey<CWt1800MotorInfo>>& MotorKeys()
{
    using M = CWt1800MotorInfo;
    static const std::vector<RecordKey<M>> keys = {
        { "Enable", &M::Enable },
        { "SpeScal", &M::SpeScal },
        { "SpeUnit", &M::SpeUnit },
        { "SpeType", &M::SpeType },
        { "SpeRang", &M::SpeRang },
        { "SpeLscA", &M::SpeLscA },
        { "SpeLscB", &M::SpeLscB },
        { "SpeLscP1X", &M::SpeLscP1X },
        { "SpeLscP1Y", &M::SpeLscP1Y },
        { "SpeLscP2X", &M::SpeLscP2X },
        { "SpeLscP2Y", &M::SpeLscP2Y },
        { "SpePRanU", &M::SpePRanU },
        { "SpePRanL", &M::SpePRanL },
        { "SpePuls", &M::SpePuls },
        { "TorqScal", &M::TorqScal },
        { "TorqUnit", &M::TorqUnit },
        { "TorqType", &M::TorqType },
        { "TorqRang", &M::TorqRang },
        { "TorqLscA", &M::TorqLscA },
        { "TorqLscB", &M::TorqLscB },
        { "TorqLscP1X", &M::TorqLscP1X },
        { "TorqLscP1Y", &M::TorqLscP1Y },
        { "TorqLscP2X", &M::TorqLscP2X },
        { "TorqLscP2Y", &M::TorqLscP2Y },
        { "TorqPRanU", &M::TorqPRanU },
        { "TorqPRanL", &M::TorqPRanL },
        { "TorqRValU", &M::TorqRValU },
        { "TorqRValL", &M::TorqRValL },
        { "TorqRFrqU", &M::TorqRFrqU },
        { "TorqRFrqL", &M::TorqRFrqL },
        { "PmScal", &M::PmScal },
        { "PmUnit", &M::PmUnit },
        { "Lflt", &M::Lflt },
        { "Sync", &M::Sync },
        { "Pole", &M::Pole },
        { "Ssp", &M::Ssp },
        { "EangEna", &M::EangEna },
        { "EangVal", &M::EangVal },
        { "EangTar", &M::EangTar },
    };
    return keys;
}

const std::vector<RecordKey<CWt1800HarmInfo>>& HarmonicsKeys()
{
    using H = CWt1800HarmInfo;
    static const std::vector<RecordKey<H>> keys = {
        { "Enable", &H::Enable },
        { "Dual", &H::Dual },
        { "GrpE1", &H::GrpE1 },
        { "GrpE2", &H::GrpE2 },
        { "GrpE3", &H::GrpE3 },
        { "GrpE4", &H::GrpE4 },
        { "GrpE5", &H::GrpE5 },
        { "GrpE6", &H::GrpE6 },
        { "H1Pll", &H::H1Pll },
        { "H1Omin", &H::H1Omin },
        { "H1Omax", &H::H1Omax },
        { "H1Thd", &H::H1Thd },
        { "H2Pll", &H::H2Pll },
        { "H2Omin", &H::H2Omin },
        { "H2Omax", &H::H2Omax },
        { "H2Thd", &H::H2Thd },
    };
    return keys;
}

const std::vector<ElementKey>& ElementKeys()
{
    using C = WtSeriesContext;
    static const std::vector<ElementKey> keys = {
        { "ElementModel", &C::ElementModel },
        { "MeasRangeVolt", &C::MeasRangeVolt },
        { "MeasRangeCurr", &C::MeasRangeCurr },
        { "ScalingFlg", &C::ScalingFlg },
        { "ScalingVtRatio", &C::ScalingVtRatio },
        { "ScalingCtRatio", &C::ScalingCtRatio },
        { "ScalingSFRatio", &C::ScalingSFRatio },
        { "LineFilter", &C::LineFilter },
        { "FreqFilter", &C::FreqFilter },
        { "VoltMode", &C::VoltMode },
        { "CurrMode", &C::CurrMode },
        { "IntegCurrMode", &C::IntegCurrMode },
    };
    return keys;
}

} // namespace WtSettingKeys
