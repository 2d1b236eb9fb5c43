// What the viewer's application answers from the loaded file: colour levels
// and alarm levels at the display point, messages added to the file's
// history, the system-information items and the small texts.

#include "viewer/CViewerApp.h"

#include "app/CRegistryProfile.h"
#include "app/shared/SystemInfoInputs.h"
#include "core/IniFile.h"
#include "model/CConditionInfo.h"
#include "model/CDispChannelInfo.h"
#include "objects/shapes/CInsideDisp.h"
#include "objects/shapes/LEVEL_INFO.h"
#include "support/ListColumns.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/frame/CMainFrame.h"
#include "viewer/CViewerView.h"
#include "ViewerFixture.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/MessageRetrieval.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace viewer_fixture;

constexpr UINT kPointMessage = 0x83EB;
constexpr WPARAM kSetPoint = 5;

// The result must fit 64 bytes with its terminator, and the Japanese characters in some patterns
// take several bytes each.
std::string Local(INT64 time, const char* pattern)
{
    const std::tm parts = LocalTimeOf(time);
    char text[64] = {};
    std::strftime(text, sizeof text, pattern, &parts);
    return text;
}

// The level counts from zero. With alarmColour set, a match gives the colour of the channel's own
// limit; otherwise it gives the colour passed in here.
LEVEL_INFO AlarmEntry(int channel, int level, COLORREF colour, bool alarmColour)
{
    LEVEL_INFO entry;
    entry.Channel = channel;
    entry.SetAlarmLevel(level, TRUE);
    entry.Color = colour;
    entry.ChAlmColor = alarmColour ? 1 : 0;
    return entry;
}

LEVEL_INFO RangeEntry(int channel, double minimum, double maximum, COLORREF colour)
{
    LEVEL_INFO entry;
    entry.Channel = channel;
    entry.Min = minimum;
    entry.Max = maximum;
    entry.Color = colour;
    return entry;
}

LEVEL_INFO AllAlarmEntry(COLORREF colour)
{
    LEVEL_INFO entry;
    entry.AllAlarmSet = 1;
    entry.Color = colour;
    return entry;
}

class ViewerAnswers : public ViewerFixture {
protected:
    void Open(const Recording& recording, const char* name = "answers.SBD")
    {
        Record(DataPath(name), recording);
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath(name).c_str()));
    }
    // The message is sent, not posted, so the application already answers for the new record when
    // this returns.
    void ShowRecord(INT64 point)
    {
        Document()->GetFirstView()->SendMessage(kPointMessage, kSetPoint, static_cast<LPARAM>(point));
    }
    // The colour of the first matching entry, or kNone.
    COLORREF Matched(const std::vector<LEVEL_INFO>& levels)
    {
        COLORREF colour = kNone;
        COLORREF second = 0;
        return m_app.GetLevelColors(levels, colour, &second) ? colour : kNone;
    }
    // Takes at most one notice from the queue and leaves other messages there. A notice with
    // non-zero parameters is removed as well, but the answer is then false.
    bool TakeHistoryNotice()
    {
        win::MSG msg {};
        return win::PeekMessage(&msg, m_app.m_pMainWnd->GetSafeHwnd(), CMainFrame::kHistoryNoticeMessage,
                   CMainFrame::kHistoryNoticeMessage, win::PM_REMOVE)
            && msg.wParam == 0 && msg.lParam == 0;
    }
    std::string TimeText(int type, int format)
    {
        std::string text = "<none>";
        return m_app.FormatTimeByType(type, format, text) ? text : "<false>";
    }

    // RGB leaves the top byte zero, so this value cannot be mistaken for a colour built with it.
    static constexpr COLORREF kNone = 0xFFFFFFFF;
};

TEST_F(ViewerAnswers, LevelsFollowTheRecordAtTheDisplayPoint)
{
    Open(Recording().Start(kMay1).Records(4));
    CConditionInfoAll& condition = *m_app.GetCurrentCondition();
    // Channel 0 reads 0, 10, 20, 30 on an inverted scale: its upper limit
    // holds at and below 10.
    CDispChannelInfo& falling = *condition.GetChannel(0);
    // With Max below Min the scale runs downwards, so the limit of 10 holds for the readings 0 and
    // 10 at points 0 and 1, and not for 20 and 30.
    falling.Max = 0;
    falling.Min = 100;
    falling.AlarmKind[0] = 1;
    falling.AlarmValue[0] = 10;
    falling.AlarmColor[0] = RGB(0, 0, 170);
    // Channel 1 reads 1, 11, 21, 31; its upper limit of level 2 at 21.
    CDispChannelInfo& rising = *condition.GetChannel(1);
    rising.AlarmKind[2] = 9;
    rising.AlarmValue[2] = 21;
    rising.AlarmColor[2] = RGB(0, 170, 0);
    // The latch plays no part in the viewer.
    m_app.AlarmLevelServices().RaiseAlarmLatch(0, 0);

    // The first match wins. At points 0 and 1 that is channel 0 with its limit's colour. From
    // point 2 channel 0 is clear and channel 1 has reached 21, so the entry's own colour comes
    // back. The all-alarm entry in front is passed over each time.
    const std::vector<LEVEL_INFO> alarms { AllAlarmEntry(RGB(1, 1, 1)), AlarmEntry(0, 0, RGB(2, 2, 2), true),
        AlarmEntry(1, 2, RGB(3, 3, 3), false) };
    // Both entries name channel 99, which the recording lacks. Its reading of 1e30 lies outside 0
    // to 100 but inside 0 to 1e31, so the second entry matches at each point.
    const std::vector<LEVEL_INFO> badChannel { AllAlarmEntry(RGB(1, 1, 1)), RangeEntry(99, 0, 100, RGB(4, 4, 4)),
        RangeEntry(99, 0, 1e31, RGB(5, 5, 5)) };
    struct Case {
        INT64 point;
        COLORREF alarm;
        int levelOf0;
        int levelOf1;
    };
    const Case cases[] = {
        { 0, RGB(0, 0, 170), 1, 0 },
        { 1, RGB(0, 0, 170), 1, 0 },
        { 2, RGB(3, 3, 3), 0, 3 },
        { 3, RGB(3, 3, 3), 0, 3 },
    };
    for (const Case& c : cases) {
        ShowRecord(c.point);
        EXPECT_EQ(Matched(alarms), c.alarm) << c.point;
        EXPECT_EQ(Matched(badChannel), RGB(5, 5, 5)) << "a bad channel reads 1e30; at " << c.point;
        COLORREF colour = 0;
        short kind = 0;
        // The returned level is the index of the limit plus one, with 0 for no alarm: index 0 on
        // the first channel gives 1, index 2 on the second gives 3.
        EXPECT_EQ(m_app.GetChannelAlarmLevel(0, &colour, &kind), c.levelOf0) << c.point;
        EXPECT_EQ(m_app.GetChannelAlarmLevel(1, &colour, &kind), c.levelOf1) << c.point;
        if (c.levelOf1 != 0) {
            EXPECT_EQ(colour, RGB(0, 170, 0));
            EXPECT_EQ(kind, 9);
        }
    }
    EXPECT_EQ(Matched({ AllAlarmEntry(RGB(1, 1, 1)) }), kNone);
    std::string text = "kept";
    std::vector<LEVEL_INFO> texts { AllAlarmEntry(RGB(1, 1, 1)) };
    texts[0].String = "all";
    // Without a matching entry the text is emptied, not left as it was.
    m_app.GetLevelText(text, texts);
    EXPECT_EQ(text, "");
}

TEST_F(ViewerAnswers, AMessageOfAKnownTimeChangesNothingAndANewOneIsSortedIn)
{
    Open(Recording().Start(kMay1).Records(3).Messages({ "first", "second" }));
    // Notices left from loading are drained, so that the checks below see only what each added
    // message causes.
    while (TakeHistoryNotice()) { }
    CConditionInfo& header = *m_app.GetCurrentCondition()->GetCondition();
    header.SetChanged(0);
    ASSERT_EQ(header.HisMsg.GetCount(), 2);

    auto same = std::make_unique<CHisMsgDat>();
    // The time alone decides: it equals that of the second message, so the new one is refused
    // although its text differs.
    same->TimeMil = kMay1 * 1000 + 1000;
    same->Message = "again";
    EXPECT_FALSE(m_app.SyncMessageHistory(same));
    EXPECT_NE(same, nullptr) << "the caller keeps a refused message";
    EXPECT_EQ(header.HisMsg.GetCount(), 2);
    EXPECT_EQ(header.HisMsg.GetAt(1)->Message, "second");
    EXPECT_FALSE(Store().IsModified());
    EXPECT_EQ(header.IsChanged(), 0);
    EXPECT_FALSE(TakeHistoryNotice());

    auto added = std::make_unique<CHisMsgDat>();
    // 500 ms lies between the two stored times, so the message goes in at index 1 and moves the
    // old second one to index 2.
    added->TimeMil = kMay1 * 1000 + 500;
    added->Message = "between";
    EXPECT_TRUE(m_app.SyncMessageHistory(added));
    ASSERT_EQ(header.HisMsg.GetCount(), 3);
    EXPECT_EQ(header.HisMsg.GetAt(1)->Message, "between");
    EXPECT_TRUE(Store().IsModified());
    EXPECT_NE(header.IsChanged(), 0);
    EXPECT_TRUE(TakeHistoryNotice());
}

TEST_F(ViewerAnswers, SystemInformationCountsFromTheLoadedSet)
{
    m_app.SetStartupPage(TRUE);
    EXPECT_EQ(TimeText(17, 0), m_app.GetFileVersionText());
    EXPECT_EQ(TimeText(1, 0), "<false>") << "without a file the start-up page answers 4, 8 and 17";
    // Switched off again before the file is opened, as the start-up page answers just a few types
    // and would refuse others asked for below.
    m_app.SetStartupPage(FALSE);

    Open(Recording().Start(kMay1).Records(5));
    m_app.Settings().SamplingStart.MonitorOnly = 1;
    ShowRecord(3);
    EXPECT_EQ(TimeText(2, 0), "answers.SBD") << "the file whatever the recording state";
    EXPECT_EQ(TimeText(2, 1), DataPath("answers.SBD"));
    // The count is right-aligned in eight places.
    EXPECT_EQ(TimeText(7, 0), "       5");
    EXPECT_EQ(TimeText(13, 1), Local(kMay1, "%Y/%m/%d %H:%M:%S"));
    EXPECT_EQ(TimeText(13, 6), Local(kMay1, "%H:%M")) << "hh:mm of the eleven patterns";
    // At point 3 of a recording with one second between records, 3 s have passed. The hours take
    // five places here; format 5 gives the bare number of seconds.
    EXPECT_EQ(TimeText(14, 1), "    0:00:03");
    EXPECT_EQ(TimeText(14, 1), TimeText(5, 1));
    EXPECT_EQ(TimeText(14, 5), "3");
    for (int type : { 10, 11, 15 })
        EXPECT_EQ(TimeText(type, 0), "<false>") << type;

    std::vector<std::string> names;
    for (const SYSINFO_ITEM& item : m_app.SystemInfoServices().GetMeasurementItems())
        names.push_back(item.Name);
    // The order is checked along with the names, so moving an item fails here too.
    EXPECT_EQ(names,
        (std::vector<std::string> { "備考", "ファイル名", "計測開始日時", "現在日時", "経過時間", "試験名称",
            "保存ﾎﾟｲﾝﾄ数", "ディスク残量", "計測間隔", "保存間隔", "記録開始時間", "記録経過時間",
            "バージョン情報" }))
        << "objects of the missing items are not valid and are dropped at load";
}

// Boxes of the items the viewer lacks are dropped at load; the recording's elapsed time is the measurement's.
TEST_F(ViewerAnswers, InformationBoxesOfTheLoadedSet)
{
    Open(Recording().Start(kMay1).Records(5));
    ShowRecord(3);
    // Item 5 is the control case: it shows that the boxes of 10 and 11 are invalid because of
    // their items, and not because of the way they are stored here.
    for (const int id : { 10, 11, 5 }) {
        IniFile store;
        store.SetString("Box", "Version", "2.0");
        store.SetInt("Box", "ID", id);
        CInsideDisp box;
        box.Load(store, "Box");
        EXPECT_EQ(id == 5 ? TRUE : FALSE, box.IsValid()) << id;
    }
    win::Image image(200, 60);
    win::CDC dc(image);
    std::string shown[2];
    // The two items are set directly on the box, without a load. Both must draw the same elapsed
    // time, which for DispType 1 is the text that format 1 gives.
    const int items[2] = { 5, 14 };
    for (int i = 0; i < 2; ++i) {
        CInsideDisp box;
        box.ID = items[i];
        box.DispType = 1;
        const RECT place { 10, 10, 190, 40 };
        // The box gets its place before it draws; the text is then read back from the box, so no
        // pixels are compared.
        box.Prepare(&place, &dc);
        box.Draw(&dc, nullptr, 0);
        shown[i] = box.GetDrawnText();
    }
    EXPECT_EQ("    0:00:03", shown[0]);
    EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(ViewerAnswers, TitlesCountsAndTimesOfTheLoadedSet)
{
    EXPECT_EQ(m_app.GetEditModeTitle(), "Zelmora 編集");
    // 3723 s is 1:02:03, so hours, minutes and seconds are shifted by different amounts and a
    // swapped field shows up.
    Open(Recording().Start(kMay1 + 3723).Records(12));
    EXPECT_EQ(m_app.GetEditModeTitle(), "answers.SBD - Zelmora 編集");
    // Once files are selected, the first one names the title in place of the loaded file, without
    // its folder. The record count below still comes from the loaded set.
    m_app.Selection().Files = { "/elsewhere/first.sbd", "/elsewhere/second.sbd" };
    EXPECT_EQ(m_app.GetEditModeTitle(), "first.sbd - Zelmora 編集");
    EXPECT_EQ(m_app.GetRecordCountText(), "      12");

    struct Case {
        int style;
        const char* expected;
    };
    const Case cases[] = {
        { 0, "%Y年%m月%d日  %H時%M分%S秒" },
        { 6, "%H時%M分" },
        { 11, "%m/%d/%Y %H:%M" },
    };
    for (const Case& c : cases) {
        std::string text;
        m_app.FormatTimeText(text, c.style);
        EXPECT_EQ(text, Local(kMay1 + 3723, c.expected)) << c.style;
    }
    // These lie just outside the styles 0 to 11. The text passed in must survive, so a caller
    // can't count on it being cleared.
    for (int style : { -1, 12 }) {
        std::string text = "kept";
        m_app.FormatTimeText(text, style);
        EXPECT_EQ(text, "kept") << style;
    }
}

TEST_F(ViewerAnswers, ChannelListShowsTheDisplayDescription)
{
    Open(Recording().Start(kMay1).Records(2).Channels(2));
    CConditionInfoAll& condition = *m_app.GetCurrentCondition();
    CDispChannelInfo& first = *condition.GetChannel(0);
    first.TagNo = "TI-1";
    // The decimals shape both limits: three turn -0.25 into -0.250 and 12.5 into 12.500, while
    // none on the second channel give 0 and 100.
    first.SetDecimals(3);
    first.Min = -0.25;
    first.Max = 12.5;
    first.DispUnit = "℃";
    condition.GetChannel(1)->SetDecimals(0);

    std::vector<CViewerChannelList::Column> columns;
    m_app.GetChannelListHeader(columns);
    std::vector<std::string> titles;
    std::vector<int> ids;
    for (const auto& column : columns) {
        titles.push_back(column.Title);
        ids.push_back(column.Id);
    }
    EXPECT_EQ(titles, (std::vector<std::string> { "CHNo", "チャネル名称", "ﾀｸﾞNo", "表示最小", "表示最大", "単位" }));
    // The ids jump from 2 to 9, so they don't serve as column positions.
    EXPECT_EQ(ids, (std::vector<int> { 0, 1, 2, 9, 10, 11 }));

    win::CDialog host { win::DialogTemplate {} };
    ASSERT_TRUE(host.Create());
    CListCtrlEx list;
    ASSERT_TRUE(list.Create("", WS_CHILD, RECT { 0, 0, 600, 300 }, &host, 1));
    // A width is stored under the title of its column and has to be written before the widths are
    // loaded. The other columns get no width here and take their defaults.
    m_app.Profile().WriteProfileInt(CViewerChannelList::kWidthSection, "単位", 66);
    m_app.LoadChannelListWidths(list);
    // One more than the six header entries: the list ends with an untitled column 500 wide, whose
    // cells stay empty.
    ASSERT_EQ(list.GetColumnCount(), 7);
    EXPECT_EQ(list.GetColumnWidth(1), 240);
    EXPECT_EQ(list.GetColumnWidth(5), 66);
    EXPECT_EQ(list.GetColumnWidth(6), 500);
    ExpectColumnFitsText(list, 3, "表示最小");
    EXPECT_EQ(list.GetColumnFormat(0), LVCFMT_CENTER);
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_LEFT);
    EXPECT_EQ(list.GetColumnFormat(6), LVCFMT_LEFT);

    for (int row = 0; row < 2; ++row)
        m_app.GetChannelListRow(condition, list, row);
    // The cells are laid out row by row, seven to a row, so the second channel starts at index 7.
    std::vector<std::string> cells;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 7; ++column)
            cells.push_back(list.GetItemText(row, column));
    EXPECT_EQ(cells,
        (std::vector<std::string> { "  1", "Channel1", "TI-1", "-0.250", "12.500", "℃", "", "  2", "Channel2", "",
            "0", "100", "", "" }));
}

} // namespace
