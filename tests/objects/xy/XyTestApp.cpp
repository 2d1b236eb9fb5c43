#include "XyTestApp.h"

#include "XyConditionChannels.h"
#include "core/IniFile.h"
#include "ui/frame/CDisplayObjectInfo.h"

namespace xytest {

XyTestApp::XyTestApp(UINT optionBits, const std::vector<std::string>& tags)
{
    SetOptionBits(optionBits);
    SetUpChannels(condition, tags);
}

std::string SavedText(CDisplayObjectInfo& object)
{
    IniFile store;
    object.Save(store, kSection);
    return store.GetText();
}

} // namespace xytest
