// A data file converted to text as the conversion command converts a chosen
// file: its condition and history, every channel it names, over its whole
// period, with the title rows, elapsed time and thinning the input's last
// byte picks. The file's claims reach only as far as its bytes.

#include "acquisition/files/CTextConvSource.h"
#include "acquisition/files/CTextOutputFile.h"
#include "model/CConditionInfoAll.h"
#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Channels a user could pick from the dialog's list; more add nothing new.
constexpr int kChannelsConverted = 64;
// A kind neither measured nor calculated counts both.
constexpr int kAllChannels = 0;

TEXTCONV_OPTIONS OptionsFor(CTextConvSource& source, std::uint8_t choice)
{
    TEXTCONV_OPTIONS options;
    const int channels = std::min(source.Condition()->GetChannelCount(kAllChannels), kChannelsConverted);
    for (int index = 0; index < channels; ++index)
        options.Channels.push_back(index);
    options.StartTime = source.FirstTime();
    options.EndTime = source.LastTime();
    options.ThinningSeconds = (choice & 0x30) >> 4;
    options.ChannelNumberRow = (choice & 0x1) != 0;
    options.ChannelNameRow = (choice & 0x2) != 0;
    options.TagRow = (choice & 0x4) != 0;
    options.ElapsedTime = (choice & 0x8) != 0;
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = zmofuzz::WorkFolder() + "/fuzz.SBD";
    zmofuzz::WriteInputFile(path, data, size);
    CTextConvSource source;
    if (!source.OpenDataFile(path))
        return 0;
    const TEXTCONV_OPTIONS options = OptionsFor(source, size > 0 ? data[size - 1] : 0);
    CTextOutputFile output;
    if (!output.Open(zmofuzz::WorkFolder() + "/fuzz.csv"))
        std::abort();
    source.WriteText(output, options);
    output.Close();
    return 0;
}
