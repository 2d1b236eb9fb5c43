#pragma once
// Web addresses the program asked the desktop to open, kept instead of opened
// while a recorder lives.

#include <string>
#include <vector>

namespace win::testing {

class OpenedUrlRecorder {
public:
    OpenedUrlRecorder();
    ~OpenedUrlRecorder();
    OpenedUrlRecorder(const OpenedUrlRecorder&) = delete;
    OpenedUrlRecorder& operator=(const OpenedUrlRecorder&) = delete;

    std::vector<std::string> Urls() const;
};

bool RecordsOpenedUrls();
void RecordOpenedUrl(const std::string& url);

} // namespace win::testing
