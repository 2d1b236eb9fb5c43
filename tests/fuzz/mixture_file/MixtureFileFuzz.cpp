// The predefined mixture files (".MIX"): a file either reads whole, one to
// twenty components with a name and a fraction each, or leaves nothing.

#include "calc/refprop/MixtureFile.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int kMaxComponents = 20;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MixtureFile mixture;
    const MixtureFileResult result = ReadMixtureFile(text, kMaxComponents, mixture);
    const std::size_t count = mixture.components.size();
    if (count != mixture.fractions.size())
        std::abort();
    if (result != MixtureFileResult::Read) {
        if (count != 0)
            std::abort();
        return 0;
    }
    if (count < 1 || count > static_cast<std::size_t>(kMaxComponents))
        std::abort();
    for (const std::string& name : mixture.components)
        if (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            std::abort();
    return 0;
}
