// An identity reply: four fields or none taken; a recognised model field
// gives one of the ten models with 1 to 6 inputs and a type for each input
// where the model has types.

#include "drivers/wt/WtProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::set<std::string> models { "WT110", "WT130", "WT210", "WT230", "WT310", "WT330", "WT500",
        "WT1600", "WT1800", "WT3000" };
    const std::string reply(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields;
    if (!WtProtocol::SplitIdentity(reply, fields))
        return 0;
    if (fields.size() != 4)
        std::abort();
    const WtProtocol::ModelIdentity identity = WtProtocol::RecognizeModel(fields[1]);
    if (identity.result != WtProtocol::ModelIdentity::Result::Recognised)
        return 0;
    if (models.count(identity.equipment) == 0 || identity.elements < 1 || identity.elements > 6)
        std::abort();
    const bool typed = identity.equipment == "WT1600" || identity.equipment == "WT1800" || identity.equipment == "WT3000";
    if (typed && identity.elementModels.size() != static_cast<std::size_t>(identity.elements))
        std::abort();
    if (!typed && !identity.elementModels.empty())
        std::abort();
    return 0;
}
