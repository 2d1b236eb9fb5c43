#include "ui/frame/PrintScaling.h"

#include "ui/frame/CDisplayObjectHost.h"

#include <algorithm>

namespace {

// 1.0 without a host or with an empty page rectangle, which would divide by zero.
double PrintRatio()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr)
        return 1.0;
    const RECT print = host->GetPrintArea();
    const RECT page = host->GetPrintPageRect();
    const double pageWidth = page.right - page.left;
    const double pageHeight = page.bottom - page.top;
    if (pageWidth == 0 || pageHeight == 0)
        return 1.0;
    return std::min((print.right - print.left) / pageWidth, (print.bottom - print.top) / pageHeight);
}

} // namespace

int ScaleToPrint(int length, int unused)
{
    return static_cast<int>(ScaleToPrintF(length, unused));
}

double ScaleToPrintF(int length, int)
{
    return length * PrintRatio();
}
