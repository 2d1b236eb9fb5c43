#pragma once
// The library's connections by device id, behind a lock of their own: calls
// may come from any thread, and a connection stays alive for a call under way
// while another thread finishes it.

#include "drivers/wt/tmctl/TmctlConnection.h"

#include <map>
#include <memory>
#include <mutex>

namespace tmctl {

class TmctlRegistry {
public:
    static TmctlRegistry& Instance();

    // Ok and an id above 0, or the failure's code and 0.
    int Open(int wire, const char* address, int& id);
    // Null for an unknown id, whose failure is then recorded for TmcGetLastError.
    std::shared_ptr<TmctlConnection> Find(int id);
    void Finish(int id);
    int LastError(int id);
    // The code for a call that could not run, kept for the id.
    int Fail(int id, int code);

private:
    std::mutex m_lock;
    std::map<int, std::shared_ptr<TmctlConnection>> m_connections;
    int m_nextId = 1;
    int m_unknownIdError = 0;
};

} // namespace tmctl
