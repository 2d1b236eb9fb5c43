#pragma once
// The single top-level window of the program. It hosts the page view and
// keeps the window's placement across runs. It registers under the
// application's window class name, by which other instances and programs find
// it. The measurement build's frame adds the acquisition engine.

#include "win/frame/CFrameWnd.h"
#include "win/ipc/CopyData.h"

#include <memory>
#include <string>

class CCatalogueRequestHandler;
class CVexa95View;

class CMainFrame : public win::CFrameWnd {
public:
    // Stop a running measurement and close (a monitor instance's end).
    static constexpr UINT kCloseRequest = 0x800E;
    // Program state, wParam one of the codes below.
    static constexpr UINT kProgramState = 0x83EA;
    static constexpr int kLayoutModeOn = 0;
    static constexpr int kLayoutModeOff = 1;
    static constexpr int kMeasurementStarted = 2;
    static constexpr int kMeasurementEnded = 3;

    CMainFrame();
    ~CMainFrame() override;

    // The application's measuring flag.
    BOOL IsMeasuring() const;
    // Ends a running measurement: the acquisition stops and the views update.
    virtual int StopMeasurement();
    // The last program state told by 0x83EA.
    int GetProgramState() const { return m_programState; }
    // Ctrl+F9: full screen on and off; the frame's bars bring the switch.
    virtual void ToggleFullScreen() { }

protected:
    // The application's window class name.
    virtual std::string GetFrameClassName() const;
    BOOL PreCreateWindow(win::CREATESTRUCT& cs) override;
    int OnCreate(win::CREATESTRUCT* cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Commands the frame does not handle go on to the application.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Stores the window's placement, then closes when the document may close.
    void OnClose() override;

    virtual LRESULT OnCloseRequest();
    // The server program's catalogue requests; TRUE when the block held one.
    virtual BOOL OnCopyData(WPARAM sender, const COPYDATASTRUCT* data);
    virtual LRESULT OnProgramState(int code);
    // The platform's log-off: a running measurement stops first.
    virtual void OnEndSession(BOOL ending);
    // Stops the measurement, returns the view to the start-up screen and
    // tells the frame that the measurement ended.
    void EndMeasurement();
    // The acquisition's part of a stop, after the measuring flag is cleared.
    virtual void StopAcquisition() { }

    CVexa95View* GetPageView() const;

private:
    void StoreWindowPlacement();
    BOOL MayCloseDocument();

    std::string m_className;
    std::unique_ptr<CCatalogueRequestHandler> m_catalogueRequests;
    int m_programState = kMeasurementEnded;
    RECT m_savedWindowRect {};
};
