#pragma once
// The handle of a top-level window that other processes can reach: the owning
// process and its window number. It travels as a WPARAM, so a receiver can
// answer the window that sent a message.

#include "win/kernel/WinTypes.h"

namespace win {

class RemoteWindow {
public:
    constexpr RemoteWindow() = default;
    constexpr explicit RemoteWindow(UINT64 value)
        : m_value(value)
    {
    }
    constexpr RemoteWindow(DWORD processId, DWORD windowNumber)
        : m_value((static_cast<UINT64>(processId) << 32) | windowNumber)
    {
    }

    static constexpr RemoteWindow FromWParam(WPARAM wParam) { return RemoteWindow(static_cast<UINT64>(wParam)); }
    constexpr WPARAM ToWParam() const { return static_cast<WPARAM>(m_value); }
    constexpr UINT64 Value() const { return m_value; }
    constexpr DWORD ProcessId() const { return static_cast<DWORD>(m_value >> 32); }
    constexpr DWORD WindowNumber() const { return static_cast<DWORD>(m_value); }
    constexpr explicit operator bool() const { return m_value != 0; }
    constexpr bool operator==(const RemoteWindow&) const = default;

private:
    UINT64 m_value = 0;
};

} // namespace win
