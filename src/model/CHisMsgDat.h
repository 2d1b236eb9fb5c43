#pragma once
// One timed message of a measurement's message history.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class IniFile;

class CHisMsgDat {
public:
    // Bytes of the packed form besides the message text.
    static constexpr std::size_t kPackedFixedSize = 29;
    // The time that a record read without its "TimeMil" key gets.
    static constexpr INT64 kMissingTime = 52;

    virtual ~CHisMsgDat() = default;

    virtual void Copy(const CHisMsgDat& other);
    virtual void Reset();
    // Little-endian: TimeMil (8), text length n (4), text, Option, PenStyle,
    // PenWidth, PenColor (4 each) and a zero byte: n + 29 bytes.
    virtual std::vector<BYTE> Pack() const;
    // FALSE when the block is shorter than its fields or holds a text length
    // that does not fit it; fields read before the failure keep their values.
    virtual BOOL Unpack(const BYTE* block, std::size_t length);
    virtual void Read(IniFile& ini, const std::string& section, const std::string& prefix);
    virtual void Write(IniFile& ini, const std::string& section, const std::string& prefix) const;
    // Seconds since 1970; the milliseconds through the optional out value.
    virtual INT64 GetTime(int* milliseconds = nullptr) const;
    virtual int GetMilliseconds() const;

    INT64 TimeMil = 0;
    std::string Message;
    int Option = 0;
    int PenStyle = 0;
    int PenWidth = 1;
    int PenColor = 0;
};
