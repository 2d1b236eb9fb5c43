#pragma once
// The open handles of the stand-in library, numbered from 1.

#include "drivers/mx100/standin/MxHandle.h"

#include <map>
#include <memory>
#include <mutex>

namespace mxstandin {

class MxHandles {
public:
    static MxHandles& Instance();

    int Add(std::shared_ptr<MxHandle> handle);
    // Null for a number that is not open.
    std::shared_ptr<MxHandle> Find(int number);
    std::shared_ptr<MxHandle> Remove(int number);

private:
    std::mutex m_lock;
    std::map<int, std::shared_ptr<MxHandle>> m_handles;
    int m_next = 1;
};

} // namespace mxstandin
