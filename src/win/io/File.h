#pragma once
// An open file with sharing modes (deny none, read, write, all). Names are cp932
// and become UTF-8 for the operating system. Sharing is kept between the
// program's own processes (and between opens within one process) with advisory
// open-file-description locks: an open that the holders' sharing modes do not
// allow fails with a sharing violation, as the platform's open does.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

enum class FileAccess { Read, Write, ReadWrite };

// What the opener lets other opens do at the same time.
enum class FileShare { DenyNone, DenyWrite, DenyRead, DenyReadWrite };

enum class FileCreation {
    OpenExisting, // fail when the file does not exist
    OpenAlways, // create it when it does not exist
    CreateAlways, // create it, or empty it once it is open
};

// Attempts and delay of the sharing retries of settings and log files.
constexpr int kSharingRetryAttempts = 200;
constexpr int kDefaultSharingRetryDelayMs = 100;

// The wait between two sharing retries; tests shorten it.
void SetSharingRetryDelay(int milliseconds);
int GetSharingRetryDelay();
void WaitSharingRetryDelay();

class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    // One attempt. On failure Error() gives the errno value; a sharing
    // violation gives EACCES and IsSharingViolation() true.
    bool Open(const std::string& path, FileAccess access, FileShare share,
        FileCreation creation = FileCreation::OpenExisting);

    // Retries sharing violations, waiting the retry delay after every failed
    // attempt; any other failure ends at once. maxAttempts 0 retries without limit.
    bool OpenWithRetries(const std::string& path, FileAccess access, FileShare share, FileCreation creation,
        int maxAttempts = kSharingRetryAttempts);

    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    int Error() const { return m_error; }
    bool IsSharingViolation() const { return m_sharingViolation; }
    const std::string& Path() const { return m_path; }
    int Descriptor() const { return m_fd; }

    // -1 on failure.
    INT64 Size();
    bool Seek(INT64 position);
    bool SeekToEnd();
    // Up to count bytes, fewer only at the end of the file; -1 on failure.
    long long Read(void* buffer, std::size_t count);
    // The rest of the file from the current position.
    bool ReadToEnd(std::string& data);
    // Every byte or failure: short writes are continued, errors reported.
    bool Write(const void* data, std::size_t count);
    bool Write(std::string_view data) { return Write(data.data(), data.size()); }
    bool Truncate(INT64 size);
    bool Sync();

    // Replaces the whole file at the opened path: a temporary file in the same
    // folder, every write checked, synced and renamed over the path, so a
    // failure leaves the old contents whole. This object keeps holding (and
    // locking) the old file until it is closed.
    bool ReplaceContents(std::string_view data);

private:
    bool Fail(int error);
    bool TakeSharingLocks(FileAccess access, FileShare share);

    int m_fd = -1;
    int m_error = 0;
    bool m_sharingViolation = false;
    std::string m_path;
};

// Reads up to count bytes from an open descriptor, continuing short reads;
// returns the number read (fewer only at the end or on an error).
std::size_t ReadDescriptor(int fd, void* buffer, std::size_t count);

} // namespace win
