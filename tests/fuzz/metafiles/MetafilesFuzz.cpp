// Metafile bytes from other programs, as the clipboard, drops and picture
// files hand them over: an enhanced metafile's header, a metafile picture
// block and a Windows metafile with or without a placeable header. What a
// picture block gives is made into an enhanced metafile whose header reads
// back with its frame; the bytes as an enhanced metafile and as a ".wmf" file
// are played into a small picture.

#include "objects/shapes/LoadMetafile.h"
#include "support/FuzzEnvironment.h"
#include "win/painting/CDC.h"
#include "win/painting/EnhMetaFile.h"
#include "win/painting/Image.h"
#include "win/painting/MetaFileHandles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr win::MetaFileDevice kScreen { SIZE { 1920, 1080 }, SIZE { 508, 286 } };

void TakePicture(const std::string& block)
{
    METAFILEPICT picture;
    std::string bits;
    if (!win::ParseMetaFilePict(block, picture, bits))
        return;
    if (win::MakeMetaFilePict(picture, bits) != block)
        std::abort();
    const std::string emf = win::MakeEnhMetaFileFromPicture(picture, bits, kScreen);
    ENHMETAHEADER header;
    if (!win::GetEnhMetaFileHeader(emf, header) || header.nBytes != emf.size() || header.rclFrame.left != 0
        || header.rclFrame.right < 0 || header.rclFrame.bottom < 0)
        std::abort();
}

void Play(HENHMETAFILE metaFile)
{
    if (metaFile == nullptr)
        return;
    win::Image image(32, 24);
    win::CDC dc(image);
    const RECT target { 2, 2, 30, 22 };
    win::PlayEnhMetaFile(&dc, metaFile, &target);
    win::DeleteEnhMetaFile(metaFile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ENHMETAHEADER header;
    if (win::GetEnhMetaFileHeader(bytes, header) && (header.nSize < kEnhMetaHeaderBaseSize || header.nSize > size))
        std::abort();
    TakePicture(bytes);
    TakePicture(win::MetaFilePictOfWinMetaFile(bytes));
    Play(win::SetEnhMetaFileBits(static_cast<UINT>(size), data));
    Play(WinMetaFileFileToEnhMetaFile(bytes));
    return 0;
}
