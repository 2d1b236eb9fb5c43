#pragma once
// What the last data request of a handle brought: the records of a FIFO or
// of an instant read, or the channel information, served one entry at a
// time from memory so that reading a record channel by channel costs no
// further exchange.

#include "drivers/mx100/standin/MxWire.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mxstandin {

class MxDataBuffer {
public:
    // False, with the buffer empty, unless the tokens are whole records.
    bool TakeRecords(const std::vector<std::string>& tokens);
    bool TakeInfo(const std::vector<std::string>& tokens);

    // The next record's time; the cursor both halves -1 when none is left.
    int NextTime(void* cursor, void* time, int* end);
    // The channel the cursor points at, and the cursor moved on.
    int NextChannel(void* cursor, void* channel, void* data, int* end);
    int NextInfo(void* info, int* end);

private:
    struct Record {
        std::int32_t Seconds = 0;
        std::int16_t Milliseconds = 0;
        std::string Channels;
    };

    std::vector<Record> m_records;
    std::size_t m_nextRecord = 0;
    std::string m_info;
    std::size_t m_nextInfo = 0;
};

} // namespace mxstandin
