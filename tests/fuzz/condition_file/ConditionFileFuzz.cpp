// The ".chn" condition file: the settings text read into a condition set, as
// it stands and with skipped channels dropped, every channel asked for its
// labels, and the set written back to a settings text.

#include "core/IniFile.h"
#include "model/CConditionInfoAll.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void AskEveryChannel(CConditionInfoAll& set)
{
    const int count = static_cast<int>(set.GetChannelList().size());
    for (int i = 0; i < count; ++i) {
        const CDispChannelInfo* channel = set.GetChannel(i);
        if (channel == nullptr)
            continue;
        if (channel->GetFloatingPoint() > CDispChannelInfo::kMaxDecimals)
            std::abort();
        set.GetChannelLabelText(i);
        set.GetTagOrName(i, true);
        set.GetSequenceLabel(i);
        set.GetDecimals(i);
        set.GetIndexOfSequenceNo(set.GetSequenceNo(i));
        set.FindChannelByName(set.GetTagOrName(i, false), -1);
        int logger = 0;
        int loggerChannel = 0;
        set.GetLoggerChannel(i, logger, loggerChannel);
        set.FindChannel(logger, loggerChannel);
    }
    for (int i = 0; i < set.GetFormulaCount(); ++i)
        set.GetFormula(i);
}

void WriteBack(const CConditionInfoAll& set)
{
    IniFile out;
    if (set.GetCondition())
        set.GetCondition()->Save(out, "1");
    for (const auto& channel : set.GetChannelList())
        channel->Save(out, "3");
    out.GetText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    std::string text(reinterpret_cast<const char*>(data), size);
    IniFile ini;
    ini.Parse(text.data());
    for (const bool dropSkipped : { false, true }) {
        CConditionInfoAll set;
        if (!set.ReadFromIni(ini, dropSkipped, nullptr))
            continue;
        AskEveryChannel(set);
        WriteBack(set);
    }
    return 0;
}
