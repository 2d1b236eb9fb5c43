#pragma once
// The setting record of one MELSEC channel: the base record, the data type
// the channel's registers hold and the name of its first device.

#include "acquisition/engine/CRangeInfo.h"

#include <string>

class CMelsecRangeInfo : public CRangeInfo {
public:
    // InputDataType values.
    enum DataType : int {
        kInt16 = 0,
        kUInt16 = 1,
        kInt32 = 2,
        kUInt32 = 3,
        kFloat = 4,
        kDouble = 5,
        kByte = 6,
        kInt64 = 7,
        kBit = 8,
    };
    static constexpr int kTypeCount = 9;
    static constexpr int kDefaultLimit = 30000;
    static constexpr int kDefaultScalePoint = 2;

    CMelsecRangeInfo();

    // The base members, and the MELSEC members when the other record is a MELSEC record.
    void CopyFrom(const CRangeInfo& other) override;
    void Assign(const CMelsecRangeInfo& other);

    // The word-channel defaults: ±30000 at 0 decimals scaled to ±300.00.
    void SetWordDefaults();
    void SetBitDefaults();

    // The data type's name ("16bit" ... "bit"); empty outside the table.
    static const char* TypeName(int type);
    // The type named, in any case; -1 for none.
    static int TypeOfName(const std::string& name);
    // Registers a channel of the type takes in its block; 1 for a type without a width.
    static int RegisterWidth(int type);

    int InputDataType = kInt16;
    std::string DeviceName;
};
