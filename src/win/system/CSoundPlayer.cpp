/*
 * Plays sound files by starting an external player program. PlaySound checks the request and
 * passes it to the single CSoundPlayer, whose Play first stops the old sound and then starts a
 * thread. That thread runs Loop, which calls RunOnce for each pass to start the player and wait
 * for its end. m_lock guards the child's id and the stop flag, through which Stop reaches both the
 * process and the thread.
 */
#include "win/system/CSoundPlayer_p.h"

#include "win/kernel/LayerLog.h"
#include "win/system/Sound.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace win {

namespace {

// In order of preference.
constexpr const char* kPlayers[] = { "paplay", "pw-play", "aplay" };

bool IsExecutable(const std::string& path)
{
    // The file type is checked as well because a folder can pass the X_OK test too.
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

CSoundPlayer& CSoundPlayer::Instance()
{
    static CSoundPlayer player;
    return player;
}

CSoundPlayer::~CSoundPlayer()
{
    Stop();
}

std::string CSoundPlayer::FindPlayer()
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    // The name counts before the folder: paplay in the last folder is taken before aplay in the
    // first.
    for (const char* player : kPlayers) {
        std::size_t start = 0;
        while (start <= folders.size()) {
            // At the last folder find gives npos, which min turns into the length. "/usr/bin:/bin"
            // has 13 characters and gives 0 to 8, then 9 to 13; start becomes 14 and the loop
            // ends.
            const std::size_t end = std::min(folders.find(':', start), folders.size());
            const std::string folder = folders.substr(start, end - start);
            if (!folder.empty() && IsExecutable(folder + "/" + player))
                return folder + "/" + player;
            start = end + 1;
        }
    }
    return std::string();
}

bool CSoundPlayer::Play(const std::string& file, bool loop, bool wait)
{
    // Called before m_lock is taken, since Stop takes it too and joins a thread that needs it.
    Stop();
    const std::string player = FindPlayer();
    std::unique_lock<std::mutex> lock(m_lock);
    if (player.empty()) {
        if (!m_reportedMissing)
            LayerLog("sound: no sound player is installed; sounds stay silent");
        m_reportedMissing = true;
        return false;
    }
    // Cleared only after the old thread was joined, which would otherwise miss its order to stop.
    m_stopping = false;
    // The names are captured by value because Play may return long before the thread is done.
    m_thread = std::make_unique<std::thread>([this, player, file, loop] { Loop(player, file, loop); });
    // A looping sound has no end of its own, so wait is ignored for it.
    if (!wait || loop)
        return true;
    // The lock must be free during the join, as Loop and RunOnce take it. Another thread can still
    // call Stop, which ends the player and with it this wait.
    std::unique_ptr<std::thread> thread = std::move(m_thread);
    lock.unlock();
    thread->join();
    return true;
}

void CSoundPlayer::Stop()
{
    std::unique_ptr<std::thread> thread;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
        // The test matters: kill with -1 would signal every process this one may signal.
        if (m_child > 0)
            kill(m_child, SIGTERM);
        thread = std::move(m_thread);
    }
    if (thread && thread->joinable())
        thread->join();
}

void CSoundPlayer::Loop(const std::string& player, const std::string& file, bool loop)
{
    do {
        const int status = RunOnce(player, file);
        std::unique_lock<std::mutex> lock(m_lock);
        // Tested before the status, so a player ended by Stop is not logged as a failure.
        if (m_stopping)
            return;
        if (status != 0) {
            // Most often there is no sound device; repeating would only fail again.
            LayerLog("sound: %s could not play %s (status %d); stays silent", player.c_str(), file.c_str(), status);
            return;
        }
    } while (loop);
}

int CSoundPlayer::RunOnce(const std::string& player, const std::string& file)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = { const_cast<char*>(player.c_str()), const_cast<char*>(file.c_str()), nullptr };
    pid_t child = -1;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The flag test and the start share one hold of the lock: Stop comes either before, and no
        // player starts, or after, and finds m_child to signal. A failed posix_spawn may leave
        // child undefined, so it is set back to -1.
        if (m_stopping || posix_spawn(&child, player.c_str(), &actions, nullptr, argv, environ) != 0)
            child = -1;
        m_child = child;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (child < 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait; only then is it repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    std::lock_guard<std::mutex> guard(m_lock);
    m_child = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A null sound or SND_PURGE just stops the current one. A name that is not a regular file, or a
// call without SND_FILENAME, also stops it but returns FALSE. TRUE does not promise that anything
// is heard.
BOOL PlaySound(const char* sound, void*, DWORD flags)
{
    if (sound == nullptr || (flags & SND_PURGE) != 0) {
        CSoundPlayer::Instance().Stop();
        return TRUE;
    }
    const std::string file = Cp932ToUtf8(sound);
    struct stat info { };
    if ((flags & SND_FILENAME) == 0 || stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        LayerLog("sound: %s is not a sound file", file.c_str());
        CSoundPlayer::Instance().Stop();
        return FALSE;
    }
    // Without SND_ASYNC the call returns only when the sound has ended, unless it loops.
    CSoundPlayer::Instance().Play(file, (flags & SND_LOOP) != 0, (flags & SND_ASYNC) == 0);
    return TRUE;
}

} // namespace win
