#pragma once
// The open handles of the stand-in network set-up library, numbered from 1.

#include "drivers/mx100/standin/MxSearch.h"

#include <map>
#include <memory>
#include <mutex>

namespace mxstandin {

class MxSearches {
public:
    static MxSearches& Instance();

    // 0 when no socket could be opened.
    int Open(int port);
    // Null for a number that is not open.
    std::shared_ptr<MxSearch> Find(int number);
    bool Close(int number);

private:
    std::mutex m_lock;
    std::map<int, std::shared_ptr<MxSearch>> m_searches;
    int m_next = 1;
};

} // namespace mxstandin
