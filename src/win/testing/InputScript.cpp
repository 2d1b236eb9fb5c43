#include "win/testing/InputScript.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/ScriptHooks_p.h"

#include <algorithm>
#include <deque>
#include <variant>

namespace win {
namespace {

using Entry = std::variant<MSG, std::function<void()>>;

std::deque<Entry>& Entries()
{
    static std::deque<Entry> entries;
    return entries;
}

std::vector<UINT>& Held()
{
    static std::vector<UINT> held;
    return held;
}

} // namespace

namespace scripting {

bool TakeScriptedInput(MSG& msg, bool& isMessage)
{
    std::deque<Entry>& entries = Entries();
    if (entries.empty())
        return false;
    Entry entry = std::move(entries.front());
    entries.pop_front();
    const MSG* queued = std::get_if<MSG>(&entry);
    isMessage = queued != nullptr;
    if (isMessage)
        msg = *queued;
    else
        std::get<std::function<void()>>(entry)();
    return true;
}

bool IsKeyHeld(UINT virtualKey)
{
    const std::vector<UINT>& held = Held();
    return std::find(held.begin(), held.end(), virtualKey) != held.end();
}

} // namespace scripting

namespace testing {

void QueueInput(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = window.GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    Entries().emplace_back(msg);
}

void QueueMouse(CWnd& window, UINT message, int x, int y, WPARAM keys)
{
    QueueInput(window, message, keys, MAKELPARAM(unsigned(x), unsigned(y)));
}

void QueueKey(CWnd& window, UINT virtualKey)
{
    QueueInput(window, WM_KEYDOWN, virtualKey, 1);
    QueueInput(window, WM_KEYUP, virtualKey, LPARAM(1) | (LPARAM(3) << 30));
}

void QueueAction(std::function<void()> action)
{
    Entries().emplace_back(std::move(action));
}

std::size_t QueuedInputLeft()
{
    return Entries().size();
}

void ClearQueuedInput()
{
    Entries().clear();
}

HeldKeys::HeldKeys(std::initializer_list<UINT> keys)
    : m_keys(keys)
{
    Held().insert(Held().end(), m_keys.begin(), m_keys.end());
}

HeldKeys::~HeldKeys()
{
    std::vector<UINT>& held = Held();
    for (const UINT key : m_keys) {
        const auto found = std::find(held.begin(), held.end(), key);
        if (found != held.end())
            held.erase(found);
    }
}

} // namespace testing
} // namespace win
