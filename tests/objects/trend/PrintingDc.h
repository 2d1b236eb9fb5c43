#pragma once
// A surface that answers as a printer's: the trend draws on it as it prints.

#include "win/painting/CDC.h"
#include "win/painting/Image.h"

namespace trendtest {

class PrintingDc : public win::CDC {
public:
    explicit PrintingDc(win::Image& image)
        : win::CDC(image)
    {
    }
    BOOL IsPrinting() const override { return TRUE; }
};

} // namespace trendtest
