#include "acquisition/files/CFileStatData.h"

#include "acquisition/record/PackedReader.h"
#include "acquisition/record/PackedWriter.h"
#include "win/io/FileStatus.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Offsets of the fields in the 56-byte status block.
constexpr std::size_t kSizeOffset = 24;
constexpr std::size_t kAccessOffset = 32;
constexpr std::size_t kWriteOffset = 40;
constexpr std::size_t kChangeOffset = 48;

template <typename T> void Put(BYTE* block, std::size_t offset, T value)
{
    std::memcpy(block + offset, &value, sizeof value);
}

template <typename T> void Take(const BYTE* block, std::size_t offset, T& value)
{
    std::memcpy(&value, block + offset, sizeof value);
}

void PackStatus(const FILE_STATUS64& status, BYTE* block)
{
    Put(block, 0, status.Device);
    Put(block, 4, status.Inode);
    Put(block, 6, status.Mode);
    Put(block, 8, status.Links);
    Put(block, 10, status.User);
    Put(block, 12, status.Group);
    Put(block, 16, status.SpecialDevice);
    Put(block, kSizeOffset, status.Size);
    Put(block, kAccessOffset, status.AccessTime);
    Put(block, kWriteOffset, status.WriteTime);
    Put(block, kChangeOffset, status.ChangeTime);
}

void UnpackStatus(const BYTE* block, FILE_STATUS64& status)
{
    Take(block, 0, status.Device);
    Take(block, 4, status.Inode);
    Take(block, 6, status.Mode);
    Take(block, 8, status.Links);
    Take(block, 10, status.User);
    Take(block, 12, status.Group);
    Take(block, 16, status.SpecialDevice);
    Take(block, kSizeOffset, status.Size);
    Take(block, kAccessOffset, status.AccessTime);
    Take(block, kWriteOffset, status.WriteTime);
    Take(block, kChangeOffset, status.ChangeTime);
}

} // namespace

void CFileStatData::Clear()
{
    std::memset(FilePath, 0, sizeof FilePath);
    Status = FILE_STATUS64 {};
}

BYTE* CFileStatData::Pack(int& length) const
{
    BYTE* block = new (std::nothrow) BYTE[kPackedSize]();
    if (block == nullptr) {
        length = 0;
        return nullptr;
    }
    std::memcpy(block, FilePath, kPathSize);
    PackStatus(Status, block + kPathSize);
    length = kPackedSize;
    return block;
}

BOOL CFileStatData::Unpack(const BYTE* block, int length)
{
    if (block == nullptr || length < static_cast<int>(kPathSize))
        return FALSE;
    std::memcpy(FilePath, block, kPathSize);
    // A block from elsewhere may lack the terminator.
    FilePath[kPathSize - 1] = '\0';
    if (length < kPackedSize)
        return FALSE;
    UnpackStatus(block + kPathSize, Status);
    return TRUE;
}

void CFileStatData::SetPath(const std::string& path)
{
    std::memset(FilePath, 0, sizeof FilePath);
    std::memcpy(FilePath, path.data(), std::min(path.size(), kPathSize - 1));
}

std::string CFileStatData::GetPath() const
{
    return std::string(FilePath, strnlen(FilePath, kPathSize));
}

BOOL CFileStatData::SetFromPath(const std::string& path)
{
    win::FileStatus status;
    if (path.size() >= kPathSize || !win::GetFileStatus(path, status))
        return FALSE;
    Clear();
    SetPath(path);
    Status.Mode = status.isFolder ? kFolderMode : 0;
    Status.Size = static_cast<INT64>(status.size);
    Status.WriteTime = status.modified;
    Status.ChangeTime = status.created;
    return TRUE;
}

std::string CFileStatData::GetDriveText() const
{
    return std::string();
}

std::string CFileStatData::GetFolderText() const
{
    const std::string path = GetPath();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string CFileStatData::GetFileNameText() const
{
    const std::string path = GetPath();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CFileStatData::GetTitleText() const
{
    std::string name = GetFileNameText();
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string CFileStatData::GetExtensionText() const
{
    const std::string name = GetFileNameText();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

BOOL CFileStatData::AppendTo(PackedWriter& writer) const
{
    BYTE block[kPackedSize] = {};
    std::memcpy(block, FilePath, kPathSize);
    PackStatus(Status, block + kPathSize);
    return writer.WriteBytes(block, sizeof block);
}

BOOL CFileStatData::ReadFrom(PackedReader& reader)
{
    BYTE block[kPackedSize];
    return reader.ReadBytes(block, sizeof block) && Unpack(block, kPackedSize);
}
