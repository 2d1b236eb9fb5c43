#include "win/testing/OpenedUrls.h"

#include <mutex>

namespace win::testing {
namespace {

struct Record {
    std::mutex lock;
    int recorders = 0;
    std::vector<std::string> urls;
};

Record& State()
{
    static Record record;
    return record;
}

} // namespace

OpenedUrlRecorder::OpenedUrlRecorder()
{
    std::lock_guard<std::mutex> guard(State().lock);
    if (State().recorders++ == 0)
        State().urls.clear();
}

OpenedUrlRecorder::~OpenedUrlRecorder()
{
    std::lock_guard<std::mutex> guard(State().lock);
    --State().recorders;
}

std::vector<std::string> OpenedUrlRecorder::Urls() const
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().urls;
}

bool RecordsOpenedUrls()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().recorders > 0;
}

void RecordOpenedUrl(const std::string& url)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().urls.push_back(url);
}

} // namespace win::testing
