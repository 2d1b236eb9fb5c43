#pragma once
// An IPv4 address control: four numbers of 0 to 255 separated by dots, typed
// as one text; a missing number reads as blank.

#include "win/kernel/CWnd.h"

namespace win {

class CIPAddressCtrl : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    // The number of fields that are not blank; blank fields read 0.
    int GetAddress(BYTE& field0, BYTE& field1, BYTE& field2, BYTE& field3) const;
    void SetAddress(BYTE field0, BYTE field1, BYTE field2, BYTE field3);
    void ClearAddress();
};

} // namespace win
