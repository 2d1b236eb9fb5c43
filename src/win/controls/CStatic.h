#pragma once
// A static text.

#include "win/kernel/CWnd.h"

namespace win {

class CStatic : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;
};

} // namespace win
