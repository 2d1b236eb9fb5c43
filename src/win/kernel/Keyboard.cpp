#include "win/kernel/Keyboard_p.h"
#include "win/kernel/MouseMessages.h"

#include "win/kernel/ScriptHooks_p.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <bitset>

namespace win {
namespace {

struct KeyPair {
    int toolkit;
    UINT virtualKey;
};

constexpr KeyPair kNamedKeys[] = {
    { Qt::Key_Backspace, VK_BACK },
    { Qt::Key_Tab, VK_TAB },
    { Qt::Key_Backtab, VK_TAB },
    { Qt::Key_Clear, VK_CLEAR },
    { Qt::Key_Return, VK_RETURN },
    { Qt::Key_Enter, VK_RETURN },
    { Qt::Key_Shift, VK_SHIFT },
    { Qt::Key_Control, VK_CONTROL },
    { Qt::Key_Alt, VK_MENU },
    { Qt::Key_Pause, VK_PAUSE },
    { Qt::Key_Escape, VK_ESCAPE },
    { Qt::Key_Space, VK_SPACE },
    { Qt::Key_PageUp, VK_PRIOR },
    { Qt::Key_PageDown, VK_NEXT },
    { Qt::Key_End, VK_END },
    { Qt::Key_Home, VK_HOME },
    { Qt::Key_Left, VK_LEFT },
    { Qt::Key_Up, VK_UP },
    { Qt::Key_Right, VK_RIGHT },
    { Qt::Key_Down, VK_DOWN },
    { Qt::Key_Insert, VK_INSERT },
    { Qt::Key_Delete, VK_DELETE },
    { Qt::Key_Asterisk, VK_MULTIPLY },
    { Qt::Key_Plus, VK_ADD },
    { Qt::Key_Minus, VK_SUBTRACT },
    { Qt::Key_Slash, VK_DIVIDE },
    { Qt::Key_Period, VK_DECIMAL },
    { Qt::Key_BracketLeft, VK_OEM_4 },
    { Qt::Key_BraceLeft, VK_OEM_4 },
    { Qt::Key_BracketRight, VK_OEM_6 },
    { Qt::Key_BraceRight, VK_OEM_6 },
};

// Keys down in the program's windows, by virtual key; the user-interface thread only.
std::bitset<256> g_keysDown;

class KeyStateTracker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const UINT vk = VirtualKeyFromToolkitKey(static_cast<QKeyEvent*>(event)->key());
            if (vk != 0 && vk < g_keysDown.size())
                g_keysDown[vk] = event->type() == QEvent::KeyPress;
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            // A key released in another program's window never reaches us.
            g_keysDown.reset();
        }
        return QObject::eventFilter(watched, event);
    }
};

bool IsTrackedKeyDown(int vk)
{
    return vk > 0 && static_cast<std::size_t>(vk) < g_keysDown.size() && g_keysDown[static_cast<std::size_t>(vk)];
}

} // namespace

void TrackKeyStates()
{
    qApp->installEventFilter(new KeyStateTracker(qApp));
}

UINT VirtualKeyFromToolkitKey(int key)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + UINT(key - Qt::Key_F1);
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.toolkit == key)
            return pair.virtualKey;
    }
    return 0;
}

int ToolkitKeyFromVirtualKey(UINT vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return int(vk);
    if (vk >= VK_F1 && vk <= VK_F24)
        return Qt::Key_F1 + int(vk - VK_F1);
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.virtualKey == vk)
            return pair.toolkit;
    }
    return 0;
}

short GetKeyState(int vk)
{
    if (qGuiApp == nullptr)
        return scripting::IsKeyHeld(UINT(vk)) ? short(0x8000) : short(0);
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool down = false;
    switch (UINT(vk)) {
    case VK_SHIFT:
        down = modifiers & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        down = modifiers & Qt::ControlModifier;
        break;
    case VK_MENU:
        down = modifiers & Qt::AltModifier;
        break;
    case VK_LBUTTON:
        down = buttons & Qt::LeftButton;
        break;
    case VK_RBUTTON:
        down = buttons & Qt::RightButton;
        break;
    case VK_MBUTTON:
        down = buttons & Qt::MiddleButton;
        break;
    default:
        down = IsTrackedKeyDown(vk);
        break;
    }
    return down || scripting::IsKeyHeld(UINT(vk)) ? short(0x8000) : short(0);
}

LPARAM KeyMessageParam(const QKeyEvent* event, bool release)
{
    LPARAM lParam = 1;
    if (event->isAutoRepeat())
        lParam |= LPARAM(1) << 30;
    if (release)
        lParam |= LPARAM(3) << 30;
    return lParam;
}

WPARAM MouseKeyFlags(unsigned buttonBits, unsigned modifierBits)
{
    const Qt::MouseButtons buttons = Qt::MouseButtons::fromInt(int(buttonBits));
    const Qt::KeyboardModifiers modifiers = Qt::KeyboardModifiers::fromInt(int(modifierBits));
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

} // namespace win
