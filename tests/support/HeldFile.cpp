#include "support/HeldFile.h"

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

HeldFile::HeldFile(const std::string& path, win::FileShare share, int holdMs)
{
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0)
        return;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        close(release[1]);
        win::File file;
        const char state = file.Open(path, win::FileAccess::Write, share, win::FileCreation::OpenAlways) ? 1 : 0;
        if (write(ready[1], &state, 1) != 1)
            _exit(1);
        if (holdMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        } else {
            char ignored;
            while (read(release[0], &ignored, 1) > 0) { }
        }
        file.Close();
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    m_release = release[1];
    char state = 0;
    const bool opened = read(ready[0], &state, 1) == 1 && state == 1;
    close(ready[0]);
    m_child = child;
    if (!opened)
        Release();
}

HeldFile::~HeldFile()
{
    Release();
}

void HeldFile::Release()
{
    if (m_release >= 0) {
        close(m_release);
        m_release = -1;
    }
    if (m_child > 0) {
        int status = 0;
        waitpid(m_child, &status, 0);
        m_child = -1;
    }
}
