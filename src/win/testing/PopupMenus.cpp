#include "win/testing/PopupMenus.h"

#include "win/frame/MenuHooks_p.h"

#include <deque>

namespace win {
namespace {

std::deque<UINT>& Answers()
{
    static std::deque<UINT> answers;
    return answers;
}

std::vector<testing::PopupMenuRecord>& Records()
{
    static std::vector<testing::PopupMenuRecord> records;
    return records;
}

bool IsGreyed(const std::vector<MenuItem>& items, UINT command)
{
    for (const MenuItem& item : items) {
        if (item.popup && IsGreyed(item.popup->GetItems(), command))
            return true;
        if (!item.popup && item.id == command && !item.enabled)
            return true;
    }
    return false;
}

} // namespace

namespace testing {

void AnswerNextPopupMenu(UINT command)
{
    Answers().push_back(command);
}

const std::vector<PopupMenuRecord>& PopupMenus()
{
    return Records();
}

void ClearPopupMenus()
{
    Records().clear();
    Answers().clear();
}

} // namespace testing

namespace scripting {

bool InterceptPopupMenu(const std::vector<MenuItem>& items, int x, int y, UINT& command)
{
    Records().push_back(testing::PopupMenuRecord { items, x, y });
    if (Answers().empty())
        return false;
    command = Answers().front();
    Answers().pop_front();
    if (IsGreyed(items, command))
        command = 0;
    return true;
}

} // namespace scripting
} // namespace win
