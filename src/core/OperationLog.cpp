/*
 * Appends time-stamped lines to a log file and prints debug text to standard output. WriteLog
 * formats its text, drops it if it equals the last one, trims an oversized file and then appends,
 * all under one mutex that also guards folder, file name and last text. The two setters change the
 * path under the same mutex and trim the newly chosen file at once. Debug output is separate, with
 * its own switch and its own busy flag.
 */
#include "core/OperationLog.h"

#include "core/TextUtility.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <atomic>
#include <cstdarg>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t kNameLimit = 2047;
// A text longer than this is remembered cut off, so it never equals its memory: 4,096 bytes sent
// twice are written twice.
constexpr std::size_t kRememberedLimit = 4095;
// Twice the kept tail, so after a trim the file must grow by about 1 MiB before the next one,
// rather than being rewritten at every line.
constexpr INT64 kTrimThreshold = 2 * 1024 * 1024;
constexpr std::size_t kKeptTail = 1024 * 1024;
constexpr std::size_t kLineStartSearch = 1024;

struct LogState {
    std::mutex lock;
    std::string folder;
    std::string fileName = "Log.txt";
    std::string lastText;
};

// Built on first use, so logging already works during the start-up of other static objects. The
// mutex is not recursive: helpers that receive the state must not lock it again.
LogState& State()
{
    static LogState state;
    return state;
}

std::atomic<bool> g_debugOutput { false };
std::atomic_flag g_debugPrinting = ATOMIC_FLAG_INIT;

std::string PathOf(const LogState& state)
{
    return state.folder.empty() ? state.fileName : state.folder + "/" + state.fileName;
}

std::string TimeStamp(std::time_t now)
{
    // localtime_r fills this local struct, where localtime would share one buffer between threads.
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
    return stamp;
}

// The log is a text file of the system's own: every LF reaches the file as CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Past 2 MiB the log keeps about its last 1 MiB, from the start of a line.
void TrimLog(const std::string& path)
{
    win::FileEntry entry;
    if (!win::GetFileEntry(path, entry) || entry.size <= static_cast<UINT64>(kTrimThreshold))
        return;
    win::File file;
    if (!file.Open(path, win::FileAccess::ReadWrite, win::FileShare::DenyReadWrite))
        return;
    // Asked again now that the file is open exclusively: another process may have trimmed it since
    // the first check.
    const INT64 size = file.Size();
    if (size <= kTrimThreshold)
        return;
    std::string data;
    if (!file.ReadToEnd(data) || data.size() <= kKeptTail)
        return;
    std::size_t start = data.size() - kKeptTail;
    // For 3 MiB of data the cut starts at 2 MiB and moves just past the next LF. Without an LF in
    // the next 1,024 bytes it stays there, in mid-line.
    const std::size_t lineEnd = data.find('\n', start);
    if (lineEnd != std::string::npos && lineEnd < start + kLineStartSearch)
        start = lineEnd + 1;
    file.ReplaceContents(std::string_view(data).substr(start));
}

// A repeated line is left out only within one file: another file gets it.
template <typename Change> void ForgetLastTextOnNewPath(LogState& state, Change change)
{
    // Compares the joined paths, so setting the same folder or name again keeps the remembered
    // text.
    const std::string before = PathOf(state);
    change();
    if (PathOf(state) != before)
        state.lastText.clear();
}

void AppendLine(const std::string& path, const std::string& line)
{
    win::File file;
    if (!file.OpenWithRetries(
            path, win::FileAccess::Write, win::FileShare::DenyReadWrite, win::FileCreation::OpenAlways))
        return;
    if (file.SeekToEnd())
        file.Write(line);
}

} // namespace

int WriteLog(const char* format, ...)
{
    // Taken before the lock, so the stamp shows when the call was made, not when its turn came.
    const std::time_t now = std::time(nullptr);
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    va_list args;
    va_start(args, format);
    const std::string text = FormatTextV(format, args);
    va_end(args);
    if (text == state.lastText)
        return 0;
    const std::string path = PathOf(state);
    TrimLog(path);
    AppendLine(path, WithCrLf(TimeStamp(now) + "  " + text));
    state.lastText = text.substr(0, kRememberedLimit);
    return 0;
}

void SetLogFolder(const std::string& folder)
{
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    ForgetLastTextOnNewPath(state, [&] { state.folder = folder.substr(0, kNameLimit); });
    TrimLog(PathOf(state));
}

void SetLogFileName(const std::string& name)
{
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    ForgetLastTextOnNewPath(state, [&] { state.fileName = name.substr(0, kNameLimit); });
    TrimLog(PathOf(state));
}

std::string GetLogFilePath()
{
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return PathOf(state);
}

void SetDebugOutput(BOOL on)
{
    g_debugOutput = on != FALSE;
}

// One caller prints at a time; the others wait in 10 ms steps.
void DebugPrint(const char* format, ...)
{
    if (!g_debugOutput)
        return;
    // test_and_set returns the former value: true means another caller is printing. Every way out
    // after this loop must clear the flag, or later callers wait forever.
    while (g_debugPrinting.test_and_set())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    va_list args;
    va_start(args, format);
    const std::string text = FormatTextV(format, args);
    va_end(args);
    win::WriteStandardOutput(text);
    g_debugPrinting.clear();
}
