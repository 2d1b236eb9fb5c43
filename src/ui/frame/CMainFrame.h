#pragma once
// The single top-level window of the measurement program. It hosts the page
// view, owns the acquisition engine for the program's run (the application
// hands it on to the engine's users) and keeps the window's placement across
// runs. It registers under the application's window class name, by which
// other instances and programs find it.

#include "ui/frame/CMainFrameNotify.h"
#include "win/CFrameWnd.h"
#include "win/CopyData.h"

#include <memory>
#include <string>

class CCatalogueRequestHandler;
class CSamplingThread;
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
    // The 100 ms hand-over timer of a running measurement.
    static constexpr UINT_PTR kHandOverTimer = 103;

    CMainFrame();
    ~CMainFrame() override;

    // The application's measuring flag.
    BOOL IsMeasuring() const;
    // Ends a running measurement: the engine stops and the views update.
    virtual int StopMeasurement();
    CSamplingThread* GetSamplingThread() const { return m_engine.get(); }
    // The last program state told by 0x83EA.
    int GetProgramState() const { return m_programState; }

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

    // The frame owns the engine from now on; the one before is deleted.
    void ReplaceSamplingThread(std::unique_ptr<CSamplingThread> engine);
    CVexa95View* GetPageView() const;

private:
    void StoreWindowPlacement();
    BOOL MayCloseDocument();

    std::string m_className;
    std::unique_ptr<CSamplingThread> m_engine;
    std::unique_ptr<CCatalogueRequestHandler> m_catalogueRequests;
    CMainFrameNotify m_notify;
    int m_programState = kMeasurementEnded;
    RECT m_savedWindowRect {};
};
