// The message bar, the message events and the message history other
// programs hand over, on a running measurement.

#include "MeasurementFixture.h"

#include "app/shared/CMessageServices.h"
#include "core/IniFile.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgInfo.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/controls/CComboBox.h"
#include "win/frame/CCmdUI.h"

using zmotest::MeasurementTest;
using zmotest::SteppedClock;
using zmotest::TestFolder;

namespace {

class FrameMessages : public MeasurementTest {
protected:
    void Start()
    {
        WriteCondition("Line", 2, 1000, 1000);
        OpenFrame();
        StartUnattended("Line");
        ASSERT_TRUE(app.IsMeasuring());
        app.SetPresetMessages({ "P1", "P2", "P3", "P4", "P5" });
        m_nextMs = At(2026, 12, 15, 10, 0, 0) * 1000;
    }
    // Each history entry is stamped with the newest scan's time; a new scan
    // keeps two entries apart.
    void NextScan()
    {
        m_nextMs += 1000;
        HandOver(m_nextMs, 1, 0);
    }
    const CHisMsgInfo& History() { return app.GetCurrentCondition()->GetCondition()->HisMsg; }
    std::string NewestMessage()
    {
        const CHisMsgInfo& history = History();
        return history.GetCount() > 0 ? history.GetAt(history.GetCount() - 1)->Message : std::string("(none)");
    }
    std::string FreeMessage() { return app.MessageServices().GetPresetMessages()[0]; }

    INT64 m_nextMs = 0;
};

TEST_F(FrameMessages, MessageEventsRecordTheFreeTextThePresetOrAnEmptyFreeMessage)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    Start();
    struct Case {
        WPARAM index;
        const char* text;
        const char* recorded;
        const char* free;
    };
    const Case cases[] = {
        { 0, "自由入力", "自由入力", "自由入力" },
        { 3, "無視される", "P3", "自由入力" },
        { 5, nullptr, "P5", "自由入力" },
        { 7, "範囲外", "", "" },
        { 0, nullptr, "", "" },
    };
    for (const Case& c : cases) {
        NextScan();
        const int before = History().GetCount();
        EXPECT_EQ(
            0, frame->SendMessage(CMainFrameExt::kMessageEntryMessage, c.index, reinterpret_cast<LPARAM>(c.text)));
        ASSERT_EQ(History().GetCount(), before + 1) << c.index;
        EXPECT_EQ(NewestMessage(), c.recorded) << c.index;
        EXPECT_EQ(FreeMessage(), c.free) << c.index;
    }
    EXPECT_EQ(frame->GetMessageCombo()->GetCount(), 6);
}

TEST_F(FrameMessages, PresetCommandsAndTheBarButtonRecordTheirTexts)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    Start();
    for (UINT id = CMainFrameExt::kFirstPresetCommand; id <= CMainFrameExt::kLastPresetCommand; ++id) {
        NextScan();
        frame->SendMessage(WM_COMMAND, id);
        EXPECT_EQ(NewestMessage(), FormatText("P%u", id - CMainFrameExt::kFirstPresetCommand + 1));
    }

    win::CComboBox& combo = *frame->GetMessageCombo();
    frame->FillMessageCombo(FALSE);
    combo.SetCurSel(-1);
    combo.SetWindowText("打込み");
    NextScan();
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kMessageBarButtonCommand);
    EXPECT_EQ(NewestMessage(), "打込み");
    EXPECT_EQ(FreeMessage(), "打込み");
    std::string listed;
    combo.GetLBText(0, listed);
    EXPECT_EQ(listed, "打込み") << "the list shows the new free message";

    combo.SetCurSel(4);
    NextScan();
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kMessageBarButtonCommand);
    EXPECT_EQ(NewestMessage(), "P4");
    EXPECT_EQ(FreeMessage(), "打込み");
}

TEST_F(FrameMessages, MessageCommandsAreOffInMonitorModeAndWhileStopped)
{
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    const std::vector<UINT> ids = { CMainFrameExt::kFreeMessageCommand, CMainFrameExt::kFirstPresetCommand,
        CMainFrameExt::kLastPresetCommand, CMainFrameExt::kMessageBarButtonCommand, CMainFrame::kMessageCombo };
    struct State {
        BOOL measuring;
        BOOL monitor;
        BOOL enabled;
    };
    for (const State& state :
        { State { FALSE, FALSE, FALSE }, State { TRUE, FALSE, TRUE }, State { TRUE, TRUE, FALSE } }) {
        app.SetMeasuring(state.measuring);
        app.SetMonitorInstance(state.monitor);
        for (UINT id : ids) {
            win::CCmdUI ui(id);
            frame->UpdateCommandUI(ui);
            EXPECT_TRUE(ui.IsAnswered()) << id;
            EXPECT_EQ(ui.IsEnabled(), state.enabled) << id << " measuring " << state.measuring;
        }
        frame->OnIdleUpdateCmdUI();
        EXPECT_EQ(frame->GetMessageCombo()->IsWindowEnabled(), state.enabled) << "the box itself follows";
    }
    app.SetMonitorInstance(FALSE);
    app.SetMeasuring(FALSE);
}

// A page object that keeps the history notices offered to it.
class ListeningObject : public CDisplayObjectInfo {
public:
    int OnMessage(win::MSG* msg) override
    {
        if (msg->message == CMainFrame::kObjectHistoryNotice)
            heard.push_back(*msg);
        return 0;
    }
    std::vector<win::MSG> heard;
};

TEST_F(FrameMessages, TheHistoryNoticeReachesEveryObjectOfEveryPage)
{
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    CGraphLayout& layout = *app.GetCurrentLayout();
    layout.Pages.resize(2);
    std::vector<ListeningObject*> objects;
    for (CDisplayObjectPageInfo& page : layout.Pages) {
        for (int i = 0; i < 2; ++i) {
            auto object = std::make_unique<ListeningObject>();
            objects.push_back(object.get());
            page.InsertObjectAt(page.GetObjectCount(), std::move(object));
        }
    }
    EXPECT_EQ(0, frame->SendMessage(CMainFrame::kHistoryNoticeMessage));
    for (ListeningObject* object : objects) {
        ASSERT_EQ(object->heard.size(), 1u);
        EXPECT_EQ(object->heard[0].hwnd, frame->GetSafeHwnd());
        EXPECT_EQ(object->heard[0].wParam, 0u);
        EXPECT_EQ(object->heard[0].lParam, 0);
    }
}

TEST_F(FrameMessages, TheWholeHistoryIsTakenOnlyInMonitorModeAndTheObjectsHearOfIt)
{
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    app.GetCurrentCondition()->EnsureCondition();
    CHisMsgInfo& history = app.GetCurrentCondition()->GetCondition()->HisMsg;
    auto kept = std::make_unique<CHisMsgDat>();
    kept->TimeMil = 1000;
    kept->Message = "古い";
    history.Add(std::move(kept));
    IniFile exchange;
    CHisMsgInfo other;
    for (int i = 0; i < 2; ++i) {
        auto record = std::make_unique<CHisMsgDat>();
        record->TimeMil = 5000 + i;
        record->Message = FormatText("同期%d", i);
        other.Add(std::move(record));
    }
    other.Write(exchange, "Message");
    ASSERT_TRUE(exchange.SaveAndClear(TestFolder() + "/HisMsgDupSync.tmp", TRUE));

    EXPECT_EQ(-1, frame->SendMessage(CMainFrameExt::kHistorySyncMessage));
    ASSERT_EQ(history.GetCount(), 1);

    app.SetMonitorInstance(TRUE);
    CGraphLayout& layout = *app.GetCurrentLayout();
    layout.Pages.resize(1);
    auto listening = std::make_unique<ListeningObject>();
    ListeningObject* object = listening.get();
    layout.Pages[0].InsertObjectAt(0, std::move(listening));
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kHistorySyncMessage));
    app.SetMonitorInstance(FALSE);
    ASSERT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetAt(0)->Message, "同期0");
    EXPECT_EQ(history.GetAt(1)->Message, "同期1");
    EXPECT_TRUE(object->heard.empty()) << "the notice is posted";
    win::testing::PumpMessages(20);
    EXPECT_EQ(object->heard.size(), 1u);
}

TEST_F(FrameMessages, AMessageOfAnotherProgramJoinsTheHistory)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    Start();
    const int before = History().GetCount();
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kRemoteMessageMessage));
    EXPECT_EQ(History().GetCount(), before) << "no exchange file, no message";

    IniFile exchange;
    CHisMsgDat record;
    record.TimeMil = At(2026, 12, 15, 9, 0, 0) * 1000;
    record.Message = "遠隔";
    record.Write(exchange, "HisMsgRmtAdd", std::string());
    ASSERT_TRUE(exchange.SaveAndClear(TestFolder() + "/HisMsgRmtAdd.tmp", TRUE));
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kRemoteMessageMessage));
    ASSERT_EQ(History().GetCount(), before + 1);
    int at = -1;
    ASSERT_TRUE(History().Find(record.TimeMil, &at));
    EXPECT_EQ(History().GetAt(at)->Message, "遠隔");
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kRemoteMessageMessage));
    EXPECT_EQ(History().GetCount(), before + 1) << "a message of the same time is refused";
}

} // namespace
