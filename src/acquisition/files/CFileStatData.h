#pragma once
// One file that belongs to a data file in the list catalogue: its path and
// status, packed as the 2,048 path bytes followed by the 56 status bytes.

#include "acquisition/files/tagFILE_STATUS_DATA.h"

#include <string>

class PackedReader;
class PackedWriter;

class CFileStatData : public tagFILE_STATUS_DATA {
public:
    static constexpr int kPackedSize = static_cast<int>(kPathSize + kStatusSize);
    // The folder bit of Mode.
    static constexpr std::uint16_t kFolderMode = 0x4000;

    CFileStatData() = default;
    CFileStatData(const CFileStatData&) = default;
    CFileStatData& operator=(const CFileStatData&) = default;
    virtual ~CFileStatData() = default;

    virtual void Clear();
    // A new block of kPackedSize bytes freed with delete[]; length gets its size.
    virtual BYTE* Pack(int& length) const;
    // FALSE below the path bytes (nothing taken) or below the whole block (the path taken).
    virtual BOOL Unpack(const BYTE* block, int length);
    // Paths here have no drive: always empty.
    virtual std::string GetDriveText() const;
    virtual std::string GetFolderText() const;
    virtual std::string GetFileNameText() const;
    virtual std::string GetTitleText() const;
    virtual std::string GetExtensionText() const;

    // FALSE when the file's status cannot be read; a path that does not fit is refused.
    BOOL SetFromPath(const std::string& path);
    void SetPath(const std::string& path);
    // The packed block, appended to or read from a packing cursor.
    BOOL AppendTo(PackedWriter& writer) const;
    BOOL ReadFrom(PackedReader& reader);
    std::string GetPath() const;
};
