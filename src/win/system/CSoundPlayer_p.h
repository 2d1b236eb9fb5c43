#pragma once
// The one sound of the process: a player program run once or in a loop on a
// thread of its own, stopped by ending the player.

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>

namespace win {

class CSoundPlayer {
public:
    static CSoundPlayer& Instance();

    CSoundPlayer() = default;
    ~CSoundPlayer();
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // A UTF-8 file name. False when no player exists (logged once).
    bool Play(const std::string& file, bool loop, bool wait);
    void Stop();

    // The first player program found on the search path, or "".
    static std::string FindPlayer();

private:
    void Loop(const std::string& player, const std::string& file, bool loop);
    // The player's exit status, or -1 when it could not start or was stopped.
    int RunOnce(const std::string& player, const std::string& file);

    std::mutex m_lock;
    std::unique_ptr<std::thread> m_thread;
    pid_t m_child = -1;
    bool m_stopping = false;
    bool m_reportedMissing = false;
};

} // namespace win
