#pragma once
// A viewer application started on a test folder, and recordings made by the
// project's writer for it to open.

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/CEnvironmentSettings.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "support/DataFileFixture.h"
#include "ui/controls/CListCtrlEx.h"
#include "support/TestEnvironment.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerDoc.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/FileSystem.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace viewer_fixture {

using namespace datafile_fixture;

// Channel c of record i holds base + 10 i + c; a calculation channel (a
// float after the measured ones) holds -1.
struct Recording {
    Recording& Channels(int n) { return channels = n, *this; }
    Recording& Calculated(int n) { return calculated = n, *this; }
    Recording& Tags(std::vector<std::string> names) { return tags = std::move(names), *this; }
    Recording& Start(INT64 time) { return start = time, *this; }
    Recording& Records(int n) { return records = n, *this; }
    Recording& SaveInterval(int ms) { return saveInterval = ms, *this; }
    Recording& Step(int ms) { return stepMs = ms, *this; }
    Recording& Interval(int ms) { return interval = ms, *this; }
    Recording& Base(int value) { return base = value, *this; }
    Recording& Formulas(std::vector<std::string> lines) { return formulas = std::move(lines), *this; }
    Recording& Messages(std::vector<std::string> texts) { return messages = std::move(texts), *this; }
    Recording& FirstPreset(std::string text) { return firstPreset = std::move(text), *this; }

    int channels = 2;
    int calculated = 0;
    // Of the first channels.
    std::vector<std::string> tags;
    INT64 start = 0;
    int records = 5;
    int stepMs = 1000;
    int saveInterval = 1000;
    int interval = 1000;
    int base = 0;
    std::vector<std::string> formulas;
    std::vector<std::string> messages;
    std::string firstPreset;
};

inline void Record(const std::string& path, const Recording& recording)
{
    auto condition = MakeCondition(recording.channels, recording.calculated, "Recorded");
    condition->SaveInterval = recording.saveInterval;
    condition->Interval = recording.interval;
    condition->PresetMessages[0] = recording.firstPreset;
    std::vector<ChannelSpec> specs(recording.channels, ChannelSpec { 1 });
    specs.resize(specs.size() + recording.calculated, ChannelSpec { kScanFloat });
    DispChannelList channels = MakeChannels(specs);
    for (std::size_t c = 0; c < recording.tags.size() && c < channels.size(); ++c)
        channels[c]->TagNo = recording.tags[c];
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels, &recording.formulas)) << path;
    file.SetStartTime(recording.start);
    CGetBuffer scan(ScanChannelsOf(channels));
    for (int i = 0; i < recording.records; ++i) {
        scan.SetTimeMs(recording.start * 1000 + static_cast<INT64>(i) * recording.stepMs);
        for (int c = 0; c < recording.channels; ++c)
            scan.SetChannelValue(c, recording.base + 10 * i + c);
        for (int c = recording.channels; c < recording.channels + recording.calculated; ++c)
            scan.SetChannelValue(c, -1);
        ASSERT_GT(file.AppendRecord(scan, 0), 0);
    }
    // A new file keeps no message from before its creation: the messages come
    // with its settings once its start time is set.
    if (!recording.messages.empty()) {
        CConditionInfo settings;
        settings.CopyFrom(*file.GetCondition());
        AddMessages(settings, recording.start, recording.stepMs, recording.messages);
        file.SetCondition(settings);
    }
    ASSERT_TRUE(file.Close());
}

inline const INT64 kMay1 = MakeTime64(2024, 5, 1, 10, 0, 0);

// Exactly the rows selected in a dialog's list.
inline void SelectRows(win::CWnd& dialog, int listId, std::initializer_list<int> rows)
{
    auto& list = dynamic_cast<CListCtrlEx&>(*dialog.GetDlgItem(listId));
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemSelected(row, FALSE);
    for (int row : rows)
        list.SetItemSelected(row, TRUE);
}

// App: the viewer's application or a test's subclass of it.
template <class App> class ViewerFixtureOf : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        for (const char* name : { "ZelmoraViewer.ini", "_BootDisplay2.dpe" })
            std::remove(Path(name).c_str());
        WriteFileBytes(Path("ZmoViewer.mem"), "");
        WriteFileBytes(Path("_BootDisplay2.dpe"), StartupLayoutText());
        m_app.SetArguments(Arguments());
        ASSERT_TRUE(m_app.InitInstance());
        m_data = zmotest::TestFolder() + "/data";
        win::RemoveFolderTree(m_data);
        ASSERT_TRUE(win::CreateFolders(m_data));
        m_app.Settings().DataPath = m_data;
        m_boxes = win::testing::MessageBoxes().size();
    }
    void TearDown() override { m_app.ExitInstance(); }
    // The program's command line.
    virtual std::vector<std::string> Arguments() const { return {}; }
    // The start-up layout the program finds.
    virtual std::string StartupLayoutText() const
    {
        return "[共通情報]\r\nModuleMax=0\r\n[ページ情報_001]\r\nPageSize=300,200\r\n";
    }

    static std::string Path(const char* name) { return zmotest::TestFolder() + "/" + name; }
    std::string DataPath(const std::string& name) const { return m_data + "/" + name; }

    CViewerDoc* Document() const { return dynamic_cast<CViewerDoc*>(m_app.GetFirstDocTemplate()->GetDocument()); }
    CDataMem& Store() { return *m_app.GetDataStore(); }
    std::vector<win::testing::MessageBoxRecord> NewMessageBoxes() const
    {
        const auto& all = win::testing::MessageBoxes();
        return std::vector<win::testing::MessageBoxRecord>(all.begin() + static_cast<long>(m_boxes), all.end());
    }
    std::vector<std::string> FilesWithMarker() const
    {
        std::vector<std::string> names;
        for (const win::FileEntry& entry : win::FindFiles(m_data + "/*"))
            if (entry.name.find(CViewerDoc::kMergeFileMarker) != std::string::npos)
                names.push_back(entry.name);
        return names;
    }

    App m_app;
    std::string m_data;
    std::size_t m_boxes = 0;
};

using ViewerFixture = ViewerFixtureOf<CViewerApp>;

} // namespace viewer_fixture
