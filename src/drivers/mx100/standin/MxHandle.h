#pragma once
// One handle of the stand-in library: its connection to the unit, its reply
// time-out and the error of its last call. Calls on one handle take turns;
// calls on different handles run side by side.

#include "drivers/mx100/standin/MxDataBuffer.h"
#include "drivers/mx100/standin/MxLink.h"
#include "drivers/mx100/standin/MxWire.h"

#include <mutex>
#include <string>
#include <vector>

namespace mxstandin {

class MxHandle {
public:
    MxHandle();

    // Connects and greets the unit; a daqmx result code.
    int Open(const std::string& address, int port);
    // The request and its reply; the reply's result, or the code of a failed exchange.
    int Call(const std::string& name, const std::vector<std::string>& tokens, MxReply& reply);
    // A data request whose records or channel information fill the buffer.
    int FetchRecords(const std::string& name, const std::vector<std::string>& tokens);
    int FetchInfo(const std::string& name, const std::vector<std::string>& tokens);
    int NextTime(void* cursor, void* time, int* end);
    int NextChannel(void* cursor, void* channel, void* data, int* end);
    int NextInfo(void* info, int* end);
    // Says goodbye to the unit and closes the connection.
    void Close();
    void SetTimeout(int seconds);
    // The detail and item codes of the last call (0 and -1 after a success).
    int LastDetail();
    int LastItem();

private:
    // Under the lock.
    int Exchange(const std::string& request, MxReply& reply);
    int Remember(int result, int detail, int item);

    std::mutex m_lock;
    MxLink m_link;
    MxDataBuffer m_buffer;
    int m_timeout;
    int m_detail = 0;
    int m_item = -1;
};

} // namespace mxstandin
