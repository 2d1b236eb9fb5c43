#pragma once
// Call counts of the entry points and the faults tests inject into them.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tmctl {

class TmctlCalls {
public:
    static TmctlCalls& Instance();

    // Counts the call; the injected code when a fault falls on it, else 0.
    int Enter(const char* entryPoint);
    void Inject(const std::string& entryPoint, int nthCall, int code);
    void Clear();
    int Count(const std::string& entryPoint);

private:
    struct Fault {
        std::string entryPoint;
        int callsLeft;
        int code;
    };

    std::mutex m_lock;
    std::map<std::string, int> m_counts;
    std::vector<Fault> m_faults;
};

} // namespace tmctl
