#pragma once
// What the XY graph's drawing asks of its context and of the program: a
// printer or preview, layout-change mode, the viewer.

#include "ui/frame/CDisplayObjectHost.h"
#include "win/painting/CDC.h"

namespace xy_drawing {

inline bool IsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

inline bool InLayoutChangeMode()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr && host->IsLayoutChangeMode();
}

inline bool InViewer()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr && host->IsViewerProgram();
}

} // namespace xy_drawing
