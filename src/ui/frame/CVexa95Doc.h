#pragma once
// The document of the page framework. It stores nothing of its own: it binds
// the main frame and the page view, and refuses to close while the user keeps
// editing a layout or a measurement runs that the user does not stop. The
// framework's own save question is never asked.

#include "win/frame/CDocument.h"

class CVexa95Doc : public win::CDocument {
public:
    // The stop command of the main frame.
    static constexpr UINT kStopCommand = 32772;
    // The view's layout-change toggle.
    static constexpr UINT kLayoutModeCommand = 32804;

    // FALSE keeps the document open: layout-change mode is still on after the
    // first view was told to leave it, or a measurement runs and the stop
    // command, sent to the main window, left it running.
    BOOL SaveModified() override;

    // Records the view made for editing a layout without a measurement.
    int m_previewRecords = 0;
};
