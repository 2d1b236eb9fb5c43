#include "win/kernel/CommandMessages.h"
#include "win/kernel/MessageActivity_p.h"
#include "win/kernel/PaintMessages.h"

#include <QCoreApplication>
#include <QEvent>

namespace win {
namespace {

// The controls ask their colours (WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC) as they paint.
constexpr UINT kControlColorFirst = 0x0132;
constexpr UINT kControlColorLast = 0x0138;

std::uint64_t g_count = 0;
int g_paintDepth = 0;

bool IsPaintMessage(UINT message)
{
    if (message >= WM_REFLECT_BASE)
        message -= WM_REFLECT_BASE;
    return message == WM_PAINT || message == WM_ERASEBKGND || message == WM_DRAWITEM || message == WM_MEASUREITEM
        || (message >= kControlColorFirst && message <= kControlColorLast);
}

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

class InputWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (g_paintDepth == 0 && IsUserInput(event->type()))
            ++g_count;
        return false;
    }
};

} // namespace

MessageActivity::MessageActivity(UINT message)
    : m_painting(IsPaintMessage(message))
{
    if (m_painting)
        ++g_paintDepth;
    else if (g_paintDepth == 0)
        ++g_count;
}

MessageActivity::~MessageActivity()
{
    if (m_painting)
        --g_paintDepth;
}

std::uint64_t MessageActivity::Count()
{
    return g_count;
}

void MessageActivity::WatchInput()
{
    static InputWatch* watch = nullptr;
    if (watch != nullptr || QCoreApplication::instance() == nullptr)
        return;
    watch = new InputWatch;
    QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace win
