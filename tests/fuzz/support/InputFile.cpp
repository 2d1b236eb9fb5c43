#include "support/InputFile.h"

#include <cstdlib>
#include <fstream>

namespace zmofuzz {

void WriteInputFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        std::abort();
}

} // namespace zmofuzz
