// The property library's mixing-rule file: parsed; a file it takes writes
// back to a text that reads to the same rules and writes again byte for byte.

#include "propengine/MixingRuleFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    propengine::MixingRuleData rules;
    std::string error;
    if (!propengine::ReadMixingRuleFile(text, rules, error)) {
        if (error.rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    const std::string written = propengine::WriteMixingRuleFile(rules);
    propengine::MixingRuleData again;
    if (!propengine::ReadMixingRuleFile(written, again, error) || propengine::WriteMixingRuleFile(again) != written)
        std::abort();
    return 0;
}
