// The display-point dialog and the view's command that opens it: the number,
// the absolute time and the elapsed time kept in step and clamped while the
// user types, the range texts, and OK moving the pages to the chosen point.

#include "ViewerFixture.h"

#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CSetPointDlg.h"
#include "viewer/CViewerView.h"
#include "win/controls/ControlMessages.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

#include <ctime>
#include <functional>

namespace {

using namespace viewer_fixture;

// What the dialog shows: its caption and the three views of the point.
struct Shown {
    std::string caption;
    std::string number;
    std::string time;
    std::string timeMs;
    std::string elapsed;
    std::string elapsedMs;
    bool millisecondsVisible = false;
};

// Keeps the display-point notices it is handed.
class PointNotices : public CDisplayObjectInfo {
public:
    // The log is held by reference, so it must outlive the object. Objects built on the same
    // vector add to it in the order in which the notices reach them.
    explicit PointNotices(std::vector<LPARAM>& log)
        : m_log(log)
    {
    }
    int OnMessage(win::MSG* msg) override
    {
        // The point arrives in lParam and counts from zero. Other messages, and the same message
        // with another wParam, leave no trace in the log.
        if (msg->message == 0x83EB && msg->wParam == 5)
            m_log.push_back(msg->lParam);
        return 0;
    }

private:
    std::vector<LPARAM>& m_log;
};

// Takes whole seconds, not milliseconds, so callers divide first. It formats in local time, which
// keeps the expected texts right in whatever zone the tests run.
std::string Clock(INT64 time)
{
    const std::tm parts = LocalTimeOf(time);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
    return text;
}

// Copies everything into strings at once, so a snapshot can still be checked after the dialog has
// closed or a later keystroke has changed the fields.
Shown Read(win::CDialog& dialog)
{
    Shown shown;
    shown.caption = dialog.GetWindowText();
    shown.number = win::testing::GetText(dialog, IDC_SET_POINT_NUMBER);
    shown.time = win::testing::GetText(dialog, IDC_SET_POINT_TIME);
    shown.timeMs = win::testing::GetText(dialog, IDC_SET_POINT_TIME_MS);
    shown.elapsed = win::testing::GetText(dialog, IDC_SET_POINT_ELAPSED);
    shown.elapsedMs = win::testing::GetText(dialog, IDC_SET_POINT_ELAPSED_MS);
    // Both controls must be visible for true, so a false value says that at least one of them is
    // hidden. Neither pointer is checked, so the dialog must have both controls even when it hides
    // them.
    shown.millisecondsVisible = dialog.GetDlgItem(IDC_SET_POINT_TIME_MS)->IsWindowVisible()
        && dialog.GetDlgItem(IDC_SET_POINT_ELAPSED_MS_LABEL)->IsWindowVisible();
    return shown;
}

// The whole text of an edit replaced by what the user types.
void Retype(win::CDialog& dialog, int id, const std::string& text)
{
    // Selects the whole text first. Without this, typing 9 into a field that holds 4 would add to
    // the old number instead of replacing it.
    dialog.GetDlgItem(id)->SendMessage(EM_SETSEL, 0, -1);
    win::testing::Type(dialog, id, text);
}

void Key(win::CDialog& dialog, int id, UINT vk)
{
    dialog.GetDlgItem(id)->SendMessage(WM_KEYDOWN, vk, 1);
}

class SetPointDialog : public ViewerFixture {
protected:
    // Gives null when the first view is of another class. The document exists before a recording
    // is loaded, so the view can be asked in that state too.
    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }
    void Open(const Recording& recording)
    {
        Record(DataPath("shown.SBD"), recording);
        // A failed assertion returns from this helper alone; the calling test carries on, without
        // the page built below.
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("shown.SBD").c_str()));
        CGraphLayout& layout = *m_app.GetCurrentLayout();
        // The pages that came with the document are dropped, so that each notice in the log comes
        // from the two objects added here. One change of point therefore gives two entries.
        layout.Pages.clear();
        CDisplayObjectPageInfo page;
        page.AppendObject(std::make_unique<PointNotices>(m_notices));
        page.AppendObject(std::make_unique<PointNotices>(m_notices));
        layout.Pages.push_back(std::move(page));
    }
    // The view's command with the user's actions in the dialog, which end it.
    void Run(std::function<void(win::CDialog&)> actions)
    {
        // Cleared first, so that a dialog that fails to open leaves empty texts and not those of
        // an earlier run.
        m_shownAtStart = Shown();
        // The script has to be in place before the command below opens the dialog. It reads the
        // untouched fields before the actions change them, and the actions must end with a click
        // that closes the dialog.
        win::testing::ScriptNextDialog([this, actions](win::CDialog& dialog) {
            m_shownAtStart = Read(dialog);
            actions(dialog);
        });
        View()->SendMessage(WM_COMMAND, CViewerView::kSetDisplayPointCommand);
    }

    Shown m_shownAtStart;
    std::vector<LPARAM> m_notices;
};

TEST_F(SetPointDialog, TypedNumbersAreClampedAndTheTimesFollow)
{
    Open(Recording().Start(kMay1).Records(150).Step(250).Interval(250));
    // Point 3 is the fourth record, 3 * 250 = 750 ms after the start, which is what the dialog
    // must show on opening. This message also puts the first two entries in the notice log.
    View()->SendMessage(0x83EB, 5, 3);
    struct Case {
        const char* typed;
        const char* number;
        INT64 ms;
    };
    // The expected offset belongs to the clamped number, not the typed one: 151 becomes 150, whose
    // record lies 149 * 250 = 37250 ms after the first, shown as 37 s and 250 ms. Text without a
    // number ends at 1, like 0.
    const Case cases[] = {
        { "0", "1", 0 },
        { "9", "9", 2000 },
        { "151", "150", 149 * 250 },
        { "x", "1", 0 },
    };
    std::vector<Shown> shown;
    Run([&](win::CDialog& dialog) {
        for (const Case& c : cases) {
            Retype(dialog, IDC_SET_POINT_NUMBER, c.typed);
            shown.push_back(Read(dialog));
        }
        win::testing::Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(m_shownAtStart.caption, "表示ポイント指定 [1 - 150]");
    EXPECT_EQ(m_shownAtStart.number, "4");
    EXPECT_EQ(m_shownAtStart.timeMs, "750");
    EXPECT_TRUE(m_shownAtStart.millisecondsVisible);
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Case& c = cases[i];
        const long long seconds = c.ms / 1000;
        EXPECT_EQ(shown[i].number, c.number) << c.typed;
        EXPECT_EQ(shown[i].time, Clock(kMay1 + seconds)) << c.typed;
        EXPECT_EQ(shown[i].timeMs, std::to_string(c.ms % 1000)) << c.typed;
        // The hour is fixed at zero in the pattern, which holds because the longest offset in the
        // cases is 37 s.
        EXPECT_EQ(shown[i].elapsed, FormatText("   0:%02lld:%02lld", seconds / 60, seconds % 60)) << c.typed;
        EXPECT_EQ(shown[i].elapsedMs, std::to_string(c.ms % 1000)) << c.typed;
    }
    EXPECT_EQ(View()->GetDisplayPoint(), 3) << "Cancel leaves the point";
    EXPECT_EQ(m_notices.size(), 2u) << "only the point set before the dialog";
}

TEST_F(SetPointDialog, TimesAreClampedIntoTheRecordsAndMillisecondsAdd)
{
    Open(Recording().Start(kMay1).Records(10).Step(250).Interval(250));
    std::vector<Shown> shown;
    Run([&](win::CDialog& dialog) {
        // 1500 ms on top of second 0 is 1500 / 250 = 6 steps, so record 7. The field being typed
        // in keeps its 1500, while the elapsed fields carry the excess over and show 1 s and 500
        // ms.
        Retype(dialog, IDC_SET_POINT_TIME_MS, "1500");
        shown.push_back(Read(dialog));
        // The year back: before the first record.
        Key(dialog, IDC_SET_POINT_TIME, VK_DOWN);
        shown.push_back(Read(dialog));
        // An hour on: after the last record.
        Key(dialog, IDC_SET_POINT_ELAPSED, VK_UP);
        shown.push_back(Read(dialog));
        Retype(dialog, IDC_SET_POINT_ELAPSED_MS, "-1");
        shown.push_back(Read(dialog));
        win::testing::Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].number, "7") << "1.5 s after the first record";
    EXPECT_EQ(shown[0].timeMs, "1500") << "what the user typed stays";
    EXPECT_EQ(shown[0].elapsed, "   0:00:01");
    EXPECT_EQ(shown[0].elapsedMs, "500");

    EXPECT_EQ(shown[1].number, "1");
    EXPECT_EQ(shown[1].time, Clock(kMay1));
    EXPECT_EQ(shown[1].timeMs, "0");
    EXPECT_EQ(shown[1].elapsed, "   0:00:00");

    // The last of ten records lies 9 * 250 = 2250 ms after the first, hence 2 s and 250 ms after
    // clamping.
    EXPECT_EQ(shown[2].number, "10");
    EXPECT_EQ(shown[2].time, Clock(kMay1 + 2));
    EXPECT_EQ(shown[2].elapsed, "   0:00:02");
    EXPECT_EQ(shown[2].elapsedMs, "250");

    // 2000 - 1 = 1999 ms falls between records 8 and 9. The earlier one is taken, though the later
    // one is nearer.
    EXPECT_EQ(shown[3].number, "8") << "a millisecond before 2 s: the record of 1.75 s";
    EXPECT_EQ(shown[3].elapsedMs, "-1");
}

TEST_F(SetPointDialog, RangeTextsLeaveOutTheMillisecondsAtWholeSeconds)
{
    struct Case {
        int interval;
        int records;
        const char* caption;
        const char* timeRange;
        const char* elapsedRange;
    };
    // The last of 8000 records is 7999 * 500 = 3999500 ms after the first, which is 1:06:39.500. A
    // single record makes both ends of the range equal.
    const Case cases[] = {
        { 500, 8000, " [1 - 8000]", "時刻が範囲外です。 %s.000 ～ %s.500",
            "経過時間が範囲外です。 0:00:00.000 ～ 1:06:39.500" },
        { 1000, 1, " [1 - 1]", "時刻が範囲外です。 %s ～ %s", "経過時間が範囲外です。 0:00:00 ～ 0:00:00" },
    };
    for (const Case& c : cases) {
        Open(Recording().Start(kMay1).Records(c.records).Step(500).Interval(c.interval));
        // Whole seconds only: 7999 / 2 gives 3999, and the remaining half second stands as .500 in
        // the expected text.
        const INT64 last = kMay1 + (c.records - 1) / 2;
        std::vector<BOOL> strict;
        // Two answers are queued before the dialog runs, one for each of the two times refused
        // below. The number is accepted and raises no box.
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::AnswerNextMessageBox(IDOK);
        Run([&](win::CDialog& dialog) {
            auto& setPoint = dynamic_cast<CSetPointDlg&>(dialog);
            // Values put in without the notices of typing, so nothing clamps them.
            dynamic_cast<win::CDateTimeCtrl&>(*dialog.GetDlgItem(IDC_SET_POINT_TIME))
                .SetTime(LocalSystemTimeOf(kMay1 - 1));
            strict.push_back(setPoint.PointFromDateTime(TRUE));
            // 100000 s lies beyond the last record in both cases. With TRUE the value is refused
            // with a warning, where typing would have clamped it.
            dynamic_cast<CElapsedTimeCtrl&>(*dialog.GetDlgItem(IDC_SET_POINT_ELAPSED)).SetElapsedSeconds(100000);
            strict.push_back(setPoint.PointFromElapsedTime(TRUE));
            strict.push_back(setPoint.PointFromNumber(TRUE));
            win::testing::Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(strict, (std::vector<BOOL> { FALSE, FALSE, TRUE })) << c.interval;
        EXPECT_EQ(m_shownAtStart.caption, std::string("表示ポイント指定") + c.caption);
        EXPECT_EQ(m_shownAtStart.millisecondsVisible, c.interval < 1000);
        EXPECT_EQ(m_shownAtStart.timeMs, c.interval < 1000 ? "0" : "");
        EXPECT_EQ(m_shownAtStart.elapsed, "   0:00:00");
        const auto boxes = NewMessageBoxes();
        ASSERT_EQ(boxes.size(), 2u) << c.interval;
        EXPECT_EQ(boxes[0].text, FormatText(c.timeRange, Clock(kMay1).c_str(), Clock(last).c_str()));
        EXPECT_EQ(boxes[0].caption, "警告");
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, UINT(MB_ICONWARNING));
        EXPECT_EQ(boxes[1].text, c.elapsedRange);
        // Counts the boxes seen so far, so that the next case finds its own two and not these as
        // well.
        m_boxes = win::testing::MessageBoxes().size();
    }
}

TEST_F(SetPointDialog, OkMovesThePagesToThePointAndClearsTheActiveObject)
{
    Open(Recording().Start(kMay1).Records(20).Interval(1000));
    // Gives page 0 an active object, so that the -1 expected at the end shows a real change.
    m_app.GetCurrentLayout()->SetCurrentObject(0, 1);
    Run([](win::CDialog& dialog) {
        Retype(dialog, IDC_SET_POINT_NUMBER, "12");
        win::testing::Click(dialog, IDOK);
    });
    EXPECT_FALSE(m_shownAtStart.millisecondsVisible);
    // The dialog and the status text count from one, the view and the application from zero: 12
    // typed is point 11, here 11 s after the start.
    EXPECT_EQ(View()->GetDisplayPoint(), 11);
    EXPECT_EQ(m_app.GetDisplayPoint(), 11);
    EXPECT_EQ(m_app.DisplayScan().GetTimeMs(), (kMay1 + 11) * 1000);
    EXPECT_EQ(View()->GetStatusText(), FormatText(" %s  12  画面 1 ", Clock(kMay1 + 11).c_str()));
    EXPECT_EQ(m_app.GetCurrentLayout()->GetCurrentObject(0), -1);
    // Offered to the page first, then passed on by the broadcast.
    EXPECT_EQ(m_notices, (std::vector<LPARAM> { 11, 11 }));
}

TEST_F(SetPointDialog, WaitsForRecordsToOpen)
{
    const auto enabled = [this] {
        win::CCmdUI ui(CViewerView::kSetDisplayPointCommand);
        View()->OnUpdateCommandUI(&ui);
        return ui.IsEnabled();
    };
    EXPECT_FALSE(enabled());
    // Sending the command directly goes past the disabled state, so the handler itself must also
    // refuse to open the dialog without records.
    View()->SendMessage(WM_COMMAND, CViewerView::kSetDisplayPointCommand);
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no dialog without records";
    Open(Recording().Start(kMay1).Records(1));
    EXPECT_TRUE(enabled());
}

} // namespace
