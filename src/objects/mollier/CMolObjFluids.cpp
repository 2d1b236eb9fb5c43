#include "objects/mollier/CMolObj.h"

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefpropText.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "objects/mollier/MolCo2Tables.h"
#include "win/text/Cp932.h"

#include <array>

namespace {

constexpr std::array<const char*, kMolLineKinds> kPhLineNames = {
    "飽和液線",
    "飽和蒸気線",
    "等乾き度線",
    "等温度線",
    "等ｴﾝﾄﾛﾋﾟｰ線",
    "等比体積線",
    "ﾁｬﾈﾙ1 ﾃﾞｰﾀ線",
    "ﾁｬﾈﾙ2 ﾃﾞｰﾀ線",
    "基準値ﾃﾞｰﾀ線",
    "前回値ﾁｬﾈﾙ1線",
    "前回値ﾁｬﾈﾙ2線",
};
constexpr const char* kTsIsoTPName = "等圧力線";
constexpr const char* kTsIsoHSName = "等ｴﾝﾀﾙﾋﾟｰ線";

// Y then X of each diagram.
constexpr const char* kAxisTitles[2][2] = {
    { "圧力 [MPa abs]", "エンタルピー [kJ/kg]" },
    { "温度 [℃]", "エントロピー [kJ/kg-K]" },
};

constexpr std::array<const char*, 4> kPressureUnits = { "Pa", "hPa", "KPa", "MPa" };
constexpr std::array<const char*, 2> kTemperatureUnits = { "℃", "K" };

template <std::size_t N> std::string TextAt(const std::array<const char*, N>& texts, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? texts[static_cast<std::size_t>(index)] : "";
}

const RefrigerantEntry* FindEntry(const std::string& name)
{
    for (const RefrigerantEntry& entry : g_RefrigerantList)
        if (win::CompareMultibyteNoCase(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

void StoreAtmosphere(MolChannelSet& set, int add, int mode, double manualValue, int manualUnit, int channel,
    int channelUnit)
{
    set.AtmoAdd = add;
    set.AtmoMode = mode;
    set.AtmoMnlVal = manualValue;
    set.AtmoMnlUnt = manualUnit;
    set.AtmoSmpChn = channel;
    set.AtmoSmpUnt = channelUnit;
}

} // namespace

BOOL CMolObj::CanSelectFluid(const std::string& name)
{
    if (MolCo2TableMode)
        return TRUE;
    const std::string file = FindFluidFile(name);
    return !file.empty() && RefPropObj().FluidFileExists(file) ? TRUE : FALSE;
}

std::string CMolObj::FindFluidFile(const std::string& name)
{
    const RefrigerantEntry* entry = FindEntry(name);
    return entry != nullptr ? entry->fileName : std::string();
}

std::string CMolObj::GetFluidFilePath(const std::string& name)
{
    const RefrigerantEntry* entry = FindEntry(name);
    if (entry == nullptr)
        return std::string();
    const std::string folder = RefPropObj().GetRefPropFolder();
    const std::string upper = UpperCased(entry->fileName);
    if (upper.find(".MIX") != std::string::npos)
        return folder + "mixtures/" + entry->fileName;
    if (upper.find(".PPF") != std::string::npos)
        return folder + "fluids/" + entry->fileName;
    return folder + "fluids/" + entry->fileName + ".FLD";
}

std::string CMolObj::GetLineKindName(int diagram, int index)
{
    if (diagram == 1 && index == kIsoTP)
        return kTsIsoTPName;
    if (diagram == 1 && index == kIsoHS)
        return kTsIsoHSName;
    return TextAt(kPhLineNames, index);
}

std::string CMolObj::GetAxisTitle(int diagram, int axis)
{
    if (diagram < 0 || diagram > 1 || axis < 0 || axis > 1)
        return std::string();
    return kAxisTitles[diagram][axis];
}

void CMolObj::SetCh1Atmosphere(int add, int mode, double manualValue, int manualUnit, int channel, int channelUnit)
{
    StoreAtmosphere(Ch1, add, mode, manualValue, manualUnit, channel, channelUnit);
}

void CMolObj::SetCh2Atmosphere(int add, int mode, double manualValue, int manualUnit, int channel, int channelUnit)
{
    StoreAtmosphere(Ch2, add, mode, manualValue, manualUnit, channel, channelUnit);
}

std::string CMolObj::GetPressureUnitText(int unit)
{
    return TextAt(kPressureUnits, unit);
}

std::string CMolObj::GetTemperatureUnitText(int unit)
{
    return TextAt(kTemperatureUnits, unit);
}
