// Who the opened meter is: its model, inputs and options from the identity
// and option replies, then the meter's present settings by its family.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "drivers/wt/WtFamilyDispatch.h"
#include "drivers/wt/WtProtocol.h"

bool CWtSeries::Identify()
{
    if (RefuseDetached())
        return false;
    {
        DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
        ClearStatus();
        char reply[kIdentityBuffer] = {};
        if (Query("*IDN?", reply, sizeof reply) != 0)
            return false;
        std::vector<std::string> fields;
        if (!WtProtocol::SplitIdentity(reply, fields)) {
            ErrorCode = -8;
            ErrorMessage = FormatText("%sの返答が不正です。\n%s", "*IDN?", reply);
            return false;
        }
        if (!TakeModelIdentity(WtProtocol::RecognizeModel(fields[1]), fields[1]))
            return false;
        char options[kIdentityBuffer] = {};
        if (Query("*OPT?", options, sizeof options) != 0)
            return false;
        m_context->OptionText = options;
    }
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::ReadSettingsWt200, &CWtSeries::ReadSettingsWt300, &CWtSeries::ReadSettingsWt500,
            &CWtSeries::ReadSettingsWt1600, &CWtSeries::ReadSettingsWt1800, &CWtSeries::ReadSettingsWt3000 });
}

bool CWtSeries::TakeModelIdentity(const WtProtocol::ModelIdentity& identity, const std::string& field)
{
    SetEquipment(identity.equipment);
    SetNumOfElement(identity.elements);
    for (int element = 0; element < WtSeriesContext::kElements; ++element) {
        const std::size_t e = static_cast<std::size_t>(element);
        const bool recognised = identity.result == WtProtocol::ModelIdentity::Result::Recognised;
        SetElementModel(element, recognised && e < identity.elementModels.size() ? identity.elementModels[e] : std::string(), false);
    }
    switch (identity.result) {
    case WtProtocol::ModelIdentity::Result::Recognised:
        return true;
    case WtProtocol::ModelIdentity::Result::UnknownElements:
        ErrorCode = -8;
        ErrorMessage = FormatText("識別不明な測定器です。%s", field.c_str());
        return false;
    case WtProtocol::ModelIdentity::Result::Unknown:
        break;
    }
    ErrorCode = -8;
    ErrorMessage = "識別不明な測定器です。";
    return false;
}
