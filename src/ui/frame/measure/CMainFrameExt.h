#pragma once
// The main frame of the measurement program: it owns the acquisition engine
// for the program's run (the application hands it on to the engine's users),
// the measurement build's engine, switched into simulation when the
// application asks for it.

#include "ui/frame/CMainFrame.h"
#include "ui/frame/measure/CMainFrameNotify.h"

#include <memory>

class CSamplingThread;

class CMainFrameExt : public CMainFrame {
public:
    // The 100 ms hand-over timer of a running measurement.
    static constexpr UINT_PTR kHandOverTimer = 103;

    CMainFrameExt();
    ~CMainFrameExt() override;

    CSamplingThread* GetSamplingThread() const { return m_engine.get(); }

protected:
    int OnCreate(win::CREATESTRUCT* cs) override;
    void StopAcquisition() override;

    // The frame owns the engine from now on; the one before is deleted.
    void ReplaceSamplingThread(std::unique_ptr<CSamplingThread> engine);

private:
    std::unique_ptr<CSamplingThread> m_engine;
    CMainFrameNotify m_notify;
};
