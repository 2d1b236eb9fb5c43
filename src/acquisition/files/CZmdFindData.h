#pragma once
// One data file of the list catalogue: its directory facts, what its header,
// records and settings tell, and the other files that belong to it.

#include "acquisition/files/CFileStatData.h"
#include "win/kernel/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class PackedReader;
class PackedWriter;

namespace win {
struct FileEntry;
}

class CZmdFindData {
public:
    CZmdFindData() = default;
    CZmdFindData(const CZmdFindData&) = default;
    CZmdFindData& operator=(const CZmdFindData&) = default;
    virtual ~CZmdFindData() = default;

    virtual void Clear();
    virtual std::string GetSizeText() const;
    virtual std::string GetDriveText() const;
    virtual std::string GetFolderText() const;
    virtual std::string GetFileNameText() const;
    virtual std::string GetTitleText() const;
    virtual std::string GetExtensionText() const;
    virtual std::string GetCommentText() const;
    // The entry's name becomes the path; every other field is cleared.
    virtual void SetFromFindData(const win::FileEntry& entry);
    // Paths equal ignoring case and the same last-write time.
    virtual BOOL IsSame(const CZmdFindData& other) const;
    virtual BOOL IsDifferent(const CZmdFindData& other) const { return !IsSame(other); }
    // Condition, record times, comment, version and related files from the data file.
    virtual BOOL ReadDataFileInfo();
    virtual BOOL SetFromPath(const std::string& path);
    // A new block freed with delete[], or null.
    virtual BYTE* Pack(int& length) const;
    virtual BOOL Unpack(const BYTE* block, int length);
    // The other files of the folder whose names begin with the data file's title.
    virtual void ListRelatedFiles(const std::string& path, std::vector<CFileStatData>& list) const;

    int GetPackedSize() const;
    BOOL AppendTo(PackedWriter& writer) const;
    BOOL ReadFrom(PackedReader& reader);

    DWORD FileAttributes = 0;
    INT64 CreationTime = 0;
    INT64 LastAccessTime = 0;
    INT64 LastWriteTime = 0;
    INT64 FileSize = 0;
    std::string FilePath;
    std::string Condition;
    INT64 StartTimeSec = 0;
    std::int16_t StartTimeMil = 0;
    INT64 LastTimeSec = 0;
    std::int16_t LastTimeMil = 0;
    std::string Comment;
    std::int16_t DataVersion = 0;
    std::vector<CFileStatData> RelationFiles;
};
