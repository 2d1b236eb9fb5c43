#pragma once
// A surface that answers as a printer's: objects draw on it as they print.

#include "win/painting/CDC.h"
#include "win/painting/Image.h"

namespace zmotest {

class PrintingDc : public win::CDC {
public:
    explicit PrintingDc(win::Image& image)
        : win::CDC(image)
    {
    }
    BOOL IsPrinting() const override { return TRUE; }
};

} // namespace zmotest
