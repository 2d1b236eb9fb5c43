// Picture files as the picture objects open them: the bytes read as a BMP
// (run-length ones converted on reading) and as a JPEG. Whatever is read
// must stay within the pixel bound and measure as its header says.

#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"
#include "ui/controls/Dib.h"
#include "ui/controls/LoadJpegToDib.h"
#include "win/painting/DibLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckPicture(const win::GlobalMemory& dib)
{
    if (!dib)
        return;
    const std::uint64_t pixels = std::uint64_t(DibWidth(dib.Data())) * DibHeight(dib.Data());
    if (pixels == 0 || pixels > kMaxDibPixels)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = zmofuzz::WorkFolder() + "/picture";
    zmofuzz::WriteInputFile(path, data, size);
    CheckPicture(ReadDibFile(path));
    CheckPicture(LoadJpegToDib(path));
    return 0;
}
