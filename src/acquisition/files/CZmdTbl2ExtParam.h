/*
 * Pairs a name with a value and moves both through packed bytes. Pack and Unpack handle one
 * parameter as a block of its own, while AppendTo and ReadFrom use a cursor that may also carry
 * other fields.
 */
#pragma once
// A named extra value of a catalogue entry, taken from the data file's settings.

#include "win/kernel/WinTypes.h"

#include <string>

class PackedReader;
class PackedWriter;

class CZmdTbl2ExtParam {
public:
    // Two empty texts still take 4 bytes each.
    static constexpr std::size_t kMinimumPackedSize = 4 + 4;

    CZmdTbl2ExtParam() = default;
    CZmdTbl2ExtParam(std::string name, std::string value)
        : Name(std::move(name))
        , Value(std::move(value))
    {
    }
    CZmdTbl2ExtParam(const CZmdTbl2ExtParam&) = default;
    CZmdTbl2ExtParam& operator=(const CZmdTbl2ExtParam&) = default;
    CZmdTbl2ExtParam(CZmdTbl2ExtParam&&) = default;
    CZmdTbl2ExtParam& operator=(CZmdTbl2ExtParam&&) = default;
    virtual ~CZmdTbl2ExtParam() = default;

    virtual void Clear();
    virtual int GetPackedSize() const;
    virtual BYTE* Pack(int& length) const;
    virtual BOOL Unpack(const BYTE* block, int length);

    virtual BOOL AppendTo(PackedWriter& writer) const;
    virtual BOOL ReadFrom(PackedReader& reader);

    std::string Name;
    std::string Value;
};
