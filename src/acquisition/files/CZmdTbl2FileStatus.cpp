/*
 * Takes a file's size and times from the file system, packs them with the path, and derives
 * display texts from them. The path helpers split at '/' alone, so FilePath has to use forward
 * slashes.
 */
#include "acquisition/files/CZmdTbl2FileStatus.h"

#include "acquisition/record/PackedReader.h"
#include "acquisition/record/PackedWriter.h"
#include "core/TextUtility.h"
#include "win/io/FileStatus.h"
#include "win/text/Cp932.h"

BOOL CZmdTbl2FileStatus::IsSame(const CZmdTbl2FileStatus& other) const
{
    // The size takes no part in the comparison.
    return FileTimeM == other.FileTimeM && win::CompareMultibyteNoCase(FilePath, other.FilePath) == 0;
}

void CZmdTbl2FileStatus::Clear()
{
    FilePath.clear();
    FileSize = 0;
    FileTimeM = 0;
    FileTimeC = 0;
}

BOOL CZmdTbl2FileStatus::SetFromPath(const std::string& path)
{
    win::FileStatus status;
    // Fields are assigned after the status was read, so a failure leaves the old values in place.
    if (!win::GetFileStatus(path, status))
        return FALSE;
    FilePath = path;
    FileSize = static_cast<INT64>(status.size);
    FileTimeM = status.modified;
    FileTimeC = status.created;
    return TRUE;
}

int CZmdTbl2FileStatus::GetPackedSize() const
{
    return PackedWriter::ToPackedSize(PackedWriter::TextSize(FilePath) + 3 * 8);
}

BYTE* CZmdTbl2FileStatus::Pack(int& length) const
{
    return PackToNewBlock(*this, length);
}

BOOL CZmdTbl2FileStatus::Unpack(const BYTE* block, int length)
{
    PackedReader reader(block, length < 0 ? 0 : static_cast<std::size_t>(length));
    return ReadFrom(reader);
}

BOOL CZmdTbl2FileStatus::AppendTo(PackedWriter& writer) const
{
    return writer.WriteText(FilePath) && writer.Write(FileSize) && writer.Write(FileTimeM) && writer.Write(FileTimeC);
}

BOOL CZmdTbl2FileStatus::ReadFrom(PackedReader& reader)
{
    return reader.ReadText(FilePath) && reader.Read(FileSize) && reader.Read(FileTimeM) && reader.Read(FileTimeC);
}

std::string CZmdTbl2FileStatus::GetFolderText() const
{
    // "/data/a.dat" gives "/data"; "/a.dat" and a bare name both give an empty text.
    const std::size_t slash = FilePath.rfind('/');
    return slash == std::string::npos ? std::string() : FilePath.substr(0, slash);
}

std::string CZmdTbl2FileStatus::GetFileNameText() const
{
    const std::size_t slash = FilePath.rfind('/');
    return slash == std::string::npos ? FilePath : FilePath.substr(slash + 1);
}

std::string CZmdTbl2FileStatus::GetTitleText() const
{
    std::string name = GetFileNameText();
    // Cuts at the last dot: "run.01.dat" becomes "run.01", and ".dat" becomes empty.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string CZmdTbl2FileStatus::GetSizeKBText() const
{
    // Rounded to whole kilobytes: 1600 bytes show as "2 KB", 400 bytes as "0 KB".
    return FormatText("%.*f KB", 0, static_cast<double>(FileSize) / 1024.0);
}

std::string CZmdTbl2FileStatus::GetSizeText() const
{
    std::string unit;
    // A negative size is shown as zero, since the unsigned cast would turn it into an enormous
    // one.
    const double scaled = ScaleByteSize(static_cast<UINT64>(FileSize < 0 ? 0 : FileSize), &unit);
    return FormatText("%.*f %s", 2, scaled, unit.c_str());
}
