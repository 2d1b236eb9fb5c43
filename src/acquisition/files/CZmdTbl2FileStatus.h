#pragma once
// One file of a data-file catalogue: its absolute path, size and the times of
// its last write and creation in whole seconds since 1970 UTC.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <string>

class PackedReader;
class PackedWriter;

class CZmdTbl2FileStatus {
public:
    // Path count, size and two times.
    static constexpr std::size_t kMinimumPackedSize = 4 + 3 * 8;

    CZmdTbl2FileStatus() = default;
    CZmdTbl2FileStatus(const CZmdTbl2FileStatus&) = default;
    CZmdTbl2FileStatus& operator=(const CZmdTbl2FileStatus&) = default;
    CZmdTbl2FileStatus(CZmdTbl2FileStatus&&) = default;
    CZmdTbl2FileStatus& operator=(CZmdTbl2FileStatus&&) = default;
    virtual ~CZmdTbl2FileStatus() = default;

    // Paths equal ignoring case (cp932 aware) and the same last-write time.
    virtual BOOL IsSame(const CZmdTbl2FileStatus& other) const;
    virtual BOOL IsDifferent(const CZmdTbl2FileStatus& other) const { return !IsSame(other); }
    virtual void Clear();
    // FALSE when the file does not exist or its status cannot be read.
    virtual BOOL SetFromPath(const std::string& path);
    virtual int GetPackedSize() const;
    // A new block freed with delete[], or null.
    virtual BYTE* Pack(int& length) const;
    // FALSE as soon as a field would run past length; fields read before keep their values.
    virtual BOOL Unpack(const BYTE* block, int length);
    virtual std::string GetFolderText() const;
    virtual std::string GetFileNameText() const;
    virtual std::string GetTitleText() const;
    virtual std::string GetSizeKBText() const;
    virtual std::string GetSizeText() const;

    // The packed fields, appended to or read from a packing cursor.
    virtual BOOL AppendTo(PackedWriter& writer) const;
    virtual BOOL ReadFrom(PackedReader& reader);

    std::string FilePath;
    INT64 FileSize = 0;
    INT64 FileTimeM = 0;
    INT64 FileTimeC = 0;
};
