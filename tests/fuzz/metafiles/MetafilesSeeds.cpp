#include "support/MetaFileBytes.h"
#include "support/SeedWriters.h"
#include "win/painting/EnhMetaFile.h"
#include "win/painting/GdiTypes.h"

#include <cstdint>
#include <string>

namespace zmofuzz {

void WriteMetafilesSeeds(const SeedFolder& seeds)
{
    const std::uint16_t header[] = { 1, 9, 0x0300, 9, 0, 0, 0, 0, 0 };
    const std::string wmf(reinterpret_cast<const char*>(header), sizeof header);
    const METAFILEPICT scaled { MM_ANISOTROPIC, 10000, 5000 };
    seeds.Write("picture.bin", win::MakeMetaFilePict(scaled, wmf));
    seeds.Write("pixels.bin", win::MakeMetaFilePict(METAFILEPICT { MM_TEXT, 320, 240 }, wmf));
    seeds.Write("enhanced.emf",
        win::MakeEnhMetaFileFromPicture(scaled, wmf, win::MetaFileDevice { SIZE { 800, 600 }, SIZE { 203, 152 } }));
    const std::uint16_t placeable[] = { 0xCDD7, 0x9AC6, 0, 0, 0, 1440, 720, 1440, 0, 0, 0 };
    seeds.Write("placeable.wmf", std::string(reinterpret_cast<const char*>(placeable), sizeof placeable) + wmf);
    seeds.Write("drawing.wmf", zmotest::WithPlaceableHeader(zmotest::HalfFilledWinMetaFile(RGB(255, 0, 0))));
    seeds.Write("drawing.emf", zmotest::HalfFilledEnhMetaFile(RGB(0, 0, 255)));
}

} // namespace zmofuzz
