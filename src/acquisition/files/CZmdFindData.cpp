#include "acquisition/files/CZmdFindData.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/PackedReader.h"
#include "acquisition/record/PackedWriter.h"
#include "core/TextUtility.h"
#include "win/io/FileStatus.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <memory>

namespace {

// The attribute values the system reports for a folder and a plain file.
constexpr DWORD kAttributeFolder = 0x10;
constexpr DWORD kAttributeNormal = 0x80;

CFileStatData PathOnly(const std::string& path)
{
    CFileStatData data;
    data.SetPath(path);
    return data;
}

std::string CommentInOneLine(std::string comment)
{
    for (std::size_t at = comment.find("\r\n"); at != std::string::npos; at = comment.find("\r\n", at + 1))
        comment.replace(at, 2, " ");
    return comment;
}

} // namespace

void CZmdFindData::Clear()
{
    *this = CZmdFindData();
}

std::string CZmdFindData::GetSizeText() const
{
    std::string unit;
    const double scaled = ScaleByteSize(static_cast<UINT64>(FileSize < 0 ? 0 : FileSize), &unit);
    return FormatText("%.2f %s", scaled, unit.c_str());
}

std::string CZmdFindData::GetDriveText() const
{
    return PathOnly(FilePath).GetDriveText();
}

std::string CZmdFindData::GetFolderText() const
{
    return PathOnly(FilePath).GetFolderText();
}

std::string CZmdFindData::GetFileNameText() const
{
    return PathOnly(FilePath).GetFileNameText();
}

std::string CZmdFindData::GetTitleText() const
{
    return PathOnly(FilePath).GetTitleText();
}

std::string CZmdFindData::GetExtensionText() const
{
    return PathOnly(FilePath).GetExtensionText();
}

std::string CZmdFindData::GetCommentText() const
{
    return Comment;
}

void CZmdFindData::SetFromFindData(const win::FileEntry& entry)
{
    Clear();
    FileAttributes = entry.isFolder ? kAttributeFolder : kAttributeNormal;
    LastWriteTime = entry.modified;
    FileSize = static_cast<INT64>(entry.size);
    FilePath = entry.name;
}

BOOL CZmdFindData::IsSame(const CZmdFindData& other) const
{
    return LastWriteTime == other.LastWriteTime && win::CompareMultibyteNoCase(FilePath, other.FilePath) == 0;
}

BOOL CZmdFindData::ReadDataFileInfo()
{
    if (!win::FileExists(FilePath))
        return FALSE;
    const std::unique_ptr<CZmDataFile> file(NewDataFile());
    if (!file || !file->Open(FilePath, CZmDataFile::kModeRead))
        return FALSE;
    const CConditionInfo* condition = file->GetCondition();
    Condition = condition != nullptr ? condition->Title : std::string();
    int milliseconds = 0;
    StartTimeSec = file->GetRecordTime(0, &milliseconds);
    StartTimeMil = static_cast<std::int16_t>(milliseconds);
    milliseconds = 0;
    LastTimeSec = file->GetRecordTime(file->GetRecordCount() - 1, &milliseconds);
    LastTimeMil = static_cast<std::int16_t>(milliseconds);
    Comment = CommentInOneLine(file->GetComment());
    DataVersion = static_cast<std::int16_t>(file->GetFormatCode());
    file->Close();
    ListRelatedFiles(FilePath, RelationFiles);
    return TRUE;
}

BOOL CZmdFindData::SetFromPath(const std::string& path)
{
    FilePath = path;
    win::FileStatus status;
    if (win::GetFileStatus(path, status)) {
        FileAttributes = status.isFolder ? kAttributeFolder : kAttributeNormal;
        CreationTime = status.created;
        LastWriteTime = status.modified;
        FileSize = static_cast<INT64>(status.size);
    }
    return ReadDataFileInfo();
}

void CZmdFindData::ListRelatedFiles(const std::string& path, std::vector<CFileStatData>& list) const
{
    list.clear();
    const CFileStatData data = PathOnly(path);
    const std::string folder = data.GetFolderText();
    for (const win::FileEntry& entry : win::FindFiles(folder + "/" + data.GetTitleText() + "*")) {
        if (entry.isFolder)
            continue;
        CFileStatData related;
        related.SetPath(folder + "/" + entry.name);
        if (win::CompareMultibyteNoCase(related.GetExtensionText(), "sbd") == 0)
            continue;
        if (related.SetFromPath(folder + "/" + entry.name))
            list.push_back(related);
    }
}

int CZmdFindData::GetPackedSize() const
{
    return PackedWriter::ToPackedSize(4 + 4 * 8 + PackedWriter::TextSize(FilePath) + PackedWriter::TextSize(Condition)
        + 8 + 2 + 8 + 2 + PackedWriter::TextSize(Comment) + 2 + 4
        + static_cast<long long>(RelationFiles.size()) * CFileStatData::kPackedSize);
}

BYTE* CZmdFindData::Pack(int& length) const
{
    return PackToNewBlock(*this, length);
}

BOOL CZmdFindData::Unpack(const BYTE* block, int length)
{
    PackedReader reader(block, length < 0 ? 0 : static_cast<std::size_t>(length));
    return ReadFrom(reader);
}

BOOL CZmdFindData::AppendTo(PackedWriter& writer) const
{
    return writer.Write(FileAttributes) && writer.Write(CreationTime) && writer.Write(LastAccessTime)
        && writer.Write(LastWriteTime) && writer.Write(FileSize) && writer.WriteText(FilePath)
        && writer.WriteText(Condition) && writer.Write(StartTimeSec) && writer.Write(StartTimeMil)
        && writer.Write(LastTimeSec) && writer.Write(LastTimeMil) && writer.WriteText(Comment)
        && writer.Write(DataVersion) && writer.WriteList(RelationFiles);
}

BOOL CZmdFindData::ReadFrom(PackedReader& reader)
{
    return reader.Read(FileAttributes) && reader.Read(CreationTime) && reader.Read(LastAccessTime)
        && reader.Read(LastWriteTime) && reader.Read(FileSize) && reader.ReadText(FilePath)
        && reader.ReadText(Condition) && reader.Read(StartTimeSec) && reader.Read(StartTimeMil)
        && reader.Read(LastTimeSec) && reader.Read(LastTimeMil) && reader.ReadText(Comment) && reader.Read(DataVersion)
        && reader.ReadList(RelationFiles, CFileStatData::kPackedSize);
}
