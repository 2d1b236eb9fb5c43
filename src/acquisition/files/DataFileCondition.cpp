#include "acquisition/files/DataFileCondition.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/SbdFormat.h"
#include "core/IniFile.h"
#include "model/CConditionInfoAll.h"

BOOL ReadDataFileCondition(CZmDataFile& file, CConditionInfoAll& condition, CConditionLayout* layout)
{
    IniFile settings;
    file.GetCondition()->Save(settings, kSbdConditionSection);
    const DispChannelList& channels = file.GetChannelList();
    for (std::size_t i = 0; i < channels.size(); ++i)
        channels[i]->Save(settings, SbdChannelSection(static_cast<int>(i) + 1));
    const std::vector<std::string>& formulas = file.GetFormulaList();
    settings.SetInt(kSbdFormulaSection, kSbdFormulaCountKey, static_cast<int>(formulas.size()));
    for (std::size_t i = 0; i < formulas.size(); ++i)
        settings.SetString(kSbdFormulaSection, SbdFormulaKey(static_cast<int>(i)), formulas[i]);
    return condition.ReadFromIni(settings, false, layout);
}
