#include "win/kernel/PostedTexts_p.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace win {
namespace {

struct KeptText {
    HWND hwnd = nullptr;
    UINT message = 0;
    std::unique_ptr<std::string> text;
};

std::mutex g_mutex;
// By the address the message's lParam holds.
std::map<LPARAM, KeptText> g_texts;
// Lets every other dispatch pass without the lock.
std::atomic<std::size_t> g_postedCount { 0 };

} // namespace

LPARAM KeepPostedText(HWND hwnd, UINT message, const std::string& text)
{
    auto copy = std::make_unique<std::string>(text);
    const auto address = reinterpret_cast<LPARAM>(copy->c_str());
    const std::lock_guard lock(g_mutex);
    g_texts[address] = KeptText { hwnd, message, std::move(copy) };
    g_postedCount = g_texts.size();
    return address;
}

void ReleasePostedText(const MSG& msg)
{
    if (g_postedCount.load() == 0)
        return;
    const std::lock_guard lock(g_mutex);
    const auto found = g_texts.find(msg.lParam);
    if (found == g_texts.end() || found->second.hwnd != msg.hwnd || found->second.message != msg.message)
        return;
    g_texts.erase(found);
    g_postedCount = g_texts.size();
}

std::size_t PostedTextsKept()
{
    return g_postedCount.load();
}

} // namespace win
