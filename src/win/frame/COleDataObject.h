#pragma once
// The data of a drag over a window, by clipboard format (the formats and
// their bytes as the clipboard gives them, win/system/Clipboard.h).

#include "win/kernel/WinTypes.h"
#include "win/system/GlobalMemory.h"

#include <string>

namespace win {

class COleDataObject {
public:
    virtual ~COleDataObject() = default;

    virtual BOOL IsDataAvailable(UINT format) const = 0;
    // FALSE when the data hold none of the format.
    virtual BOOL GetData(UINT format, std::string& data) const = 0;
    // A copy of the format's bytes; none when the data hold none.
    GlobalMemory GetGlobalData(UINT format) const;
};

} // namespace win
