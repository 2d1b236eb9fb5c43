#pragma once
// The measurement build's application with the refrigerant option bits of a
// build that asks for them, its frame the measurement frame; started with an
// instance number of the test process, so that tests running beside it keep
// their windows, locks and shared blocks apart.

#include "app/services/CVexa95App.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/testing.h"

#include <string>

class RefrigerantApp : public CVexa95App {
public:
    explicit RefrigerantApp(UINT bits)
    {
        SetOptionBits(bits);
        SetArguments({ "-MW" + std::to_string(zmotest::UniqueInstanceNumber(1)) });
    }
    win::CSingleDocTemplate* CreateDocTemplate() override
    {
        return new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new CMainFrameExt; }, [] { return new CZmoView; });
    }
    CMainFrameExt* Frame() const { return dynamic_cast<CMainFrameExt*>(m_pMainWnd); }
    // Closes the frame and ends the run.
    void Close()
    {
        if (m_pMainWnd != nullptr)
            m_pMainWnd->SendMessage(CMainFrame::kCloseRequest);
        win::testing::PumpMessages(50);
        ExitInstance();
    }
};
