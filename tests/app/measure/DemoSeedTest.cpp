// The demo seed as the measurement program reads it: its condition, the
// instrument file beside it and the condition's layout agree, the condition
// dialog leads to the channel list, the layout's trend leaves its plot room,
// and the condition and layout are in the form the program writes.

#include "app/measure/CZmoApp.h"
#include "support/TestFiles.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CChannelSetListDlg.h"
#include "app/services/CLoggerDlg.h"
#include "app/services/CLoggerSingleSetDlg.h"
#include "core/IniFile.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "objects/trend/CTrendV4Object.h"
#include "support/TestEnvironment.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/frame/CGraphLayout.h"
#include "win/dialogs/CDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kDemo[] = "Demo";
constexpr int kDemoChannels = 10;
// The refrigeration cycle's low and high pressure.
constexpr int kDemoComputed = 2;

class DemoSeed : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        condition.SetFolder(zmotest::SourceFile(ZMO_DEMO_SEED));
        ASSERT_TRUE(condition.Load(kDemo, false, nullptr));
    }

    // The drivers of the condition's instruments with their instrument files, as a start makes them.
    void LoadInstruments(CAllLogger& devices)
    {
        for (int kind : condition.GetCondition()->RecorderType)
            devices.AddLogger(app.CreateLogger(kind));
        devices.LoadLoggerFiles(zmotest::SourceFile(ZMO_DEMO_SEED), kDemo);
    }

    CZmoApp app;
    CConditionInfoAll condition;
};

// Filled again from its instruments, the condition keeps every channel as it is.
TEST_F(DemoSeed, TheConditionsChannelsAreThoseItsInstrumentFileGives)
{
    CAllLogger devices;
    LoadInstruments(devices);
    ASSERT_EQ(devices.GetCount(), 1);
    CV4Logger* driver = devices.GetLogger(0);
    ASSERT_EQ(driver->GetChannelMax() + driver->GetExtraChannelMax(), kDemoChannels);
    ASSERT_EQ(condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels), kDemoChannels);

    CConditionInfoAll filled;
    filled.SetFolder(zmotest::SourceFile(ZMO_DEMO_SEED));
    ASSERT_TRUE(filled.Load(kDemo, false, nullptr));
    devices.FillConditionChannels(filled, false);
    ASSERT_EQ(filled.GetChannelCount(CConditionInfoAll::kMeasuredChannels), kDemoChannels);
    for (int k = 0; k < kDemoChannels; ++k) {
        const CDispChannelInfo& seed = *condition.GetChannel(k);
        const CDispChannelInfo& fromFile = *filled.GetChannel(k);
        SCOPED_TRACE(seed.Title);
        EXPECT_FALSE(seed.Title.empty());
        EXPECT_FALSE(seed.DispUnit.empty());
        EXPECT_EQ(seed.DataType, fromFile.DataType);
        EXPECT_EQ(seed.DispUnit, fromFile.DispUnit);
        EXPECT_EQ(seed.GetDecimals(), fromFile.GetDecimals());
        EXPECT_EQ(seed.LoggerMax, fromFile.LoggerMax);
        EXPECT_EQ(seed.LoggerMin, fromFile.LoggerMin);
        EXPECT_EQ(seed.ChannelNoName, fromFile.ChannelNoName);
        EXPECT_EQ(seed.Title, driver->GetChannelTitle(k)) << "the instrument file carries the titles";
        EXPECT_LT(seed.Min, seed.Max);
    }
}

// 設定 → 計測条件設定 → チャネル設定: the channel list opens with the demo's channels.
TEST_F(DemoSeed, TheConditionDialogOpensTheChannelListOfTheDemoChannels)
{
    for (const char* file : { "Demo.chn", "Demo_01.lif" })
        ASSERT_TRUE(win::CopyFile(
            std::string(zmotest::SourceFile(ZMO_DEMO_SEED)) + "/" + file, zmotest::TestFolder() + "/" + file, false));
    int rows = -1;
    std::string firstTitleRow;
    CLoggerSingleSetDlg dialog(kDemo);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::ScriptNextDialog([&](win::CDialog& list) {
            auto& grid = dynamic_cast<CListCtrlEx&>(*list.GetDlgItem(IDC_CHANNEL_LIST_GRID));
            rows = grid.GetItemCount();
            for (int column = 0; column < grid.GetColumnCount(); ++column)
                firstTitleRow += grid.GetItemText(0, column) + "|";
            win::testing::Click(list, IDCANCEL);
        });
        win::testing::Click(shown, IDC_LOGGER_CHANNELS);
        win::testing::Click(shown, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(win::testing::MessageBoxes().empty()) << win::testing::MessageBoxes()[0].text;
    EXPECT_EQ(rows, kDemoChannels + kDemoComputed);
    EXPECT_NE(firstTitleRow.find(condition.GetChannel(0)->Title), std::string::npos) << firstTitleRow;
}

using IniEntries = std::map<std::pair<std::string, std::string>, std::string>;

// Every key of a settings file with its section, as it reads back.
IniEntries ReadIniEntries(const std::string& path)
{
    IniEntries entries;
    IniFile file;
    if (!file.Load(path))
        return entries;
    std::vector<std::string> lines;
    file.GetLines(lines);
    std::string section;
    for (const std::string& line : lines) {
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            entries[{ section, line.substr(0, equals) }] = line.substr(equals + 1);
    }
    return entries;
}

std::set<std::pair<std::string, std::string>> ChangedKeys(const IniEntries& before, const IniEntries& after)
{
    std::set<std::pair<std::string, std::string>> changed;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != value)
            changed.insert(key);
    }
    for (const auto& [key, value] : before) {
        if (!after.contains(key))
            changed.insert(key);
    }
    return changed;
}

// 計測条件設定 → Demo → 設定 → 演算チャネル数 → 保存: the condition written differs from the seed in the
// added calculation channel alone; every channel keeps its display span and the formulas stay.
TEST_F(DemoSeed, SavingTheConditionDialogChangesOnlyWhatWasEdited)
{
    const std::string folder = zmotest::TestFolder();
    for (const char* file : { "Demo.chn", "Demo_01.lif" })
        ASSERT_TRUE(
            win::CopyFile(std::string(zmotest::SourceFile(ZMO_DEMO_SEED)) + "/" + file, folder + "/" + file, false));
    CLoggerSingleSetDlg dialog(kDemo);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_LOGGER_CALC_COUNT, std::to_string(kDemoComputed + 1).c_str());
        win::testing::Click(shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(win::testing::MessageBoxes().empty()) << win::testing::MessageBoxes()[0].text;

    std::set<std::pair<std::string, std::string>> changed
        = ChangedKeys(ReadIniEntries(std::string(zmotest::SourceFile(ZMO_DEMO_SEED)) + "/Demo.chn"),
            ReadIniEntries(folder + "/Demo.chn"));
    std::erase_if(changed, [](const auto& key) { return key.first == "3.チャネル設定_0013"; });
    const std::set<std::pair<std::string, std::string>> expected { { "1.基本条件", "CalcChannelMax" } };
    EXPECT_EQ(changed, expected);

    CConditionInfoAll saved;
    saved.SetFolder(folder);
    ASSERT_TRUE(saved.Load(kDemo, false, nullptr));
    ASSERT_EQ(saved.GetChannelCount(CConditionInfoAll::kCalculationChannels), kDemoComputed + 1);
    EXPECT_EQ(saved.GetFormulas(), condition.GetFormulas());
    for (int k = 0; k < kDemoChannels + kDemoComputed; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(saved.GetChannel(k)->Min, condition.GetChannel(k)->Min);
        EXPECT_EQ(saved.GetChannel(k)->Max, condition.GetChannel(k)->Max);
    }
    EXPECT_EQ(ChangedKeys(ReadIniEntries(std::string(zmotest::SourceFile(ZMO_DEMO_SEED)) + "/Demo_01.lif"),
                  ReadIniEntries(folder + "/Demo_01.lif")),
        (std::set<std::pair<std::string, std::string>> {}));
}

// The layout the measurement shows: one trend of every channel, with one Y
// scale column, so that the plot keeps most of the object, and an item table
// that shows every channel's value without scrolling.
TEST_F(DemoSeed, TheMeasurementLayoutsTrendPlotsEveryChannelOnMostOfItsArea)
{
    app.InstallObjectFactory();
    app.CreateModelObjects();
    CConditionInfoAll& current = *app.GetCurrentCondition();
    current.SetFolder(zmotest::SourceFile(ZMO_DEMO_SEED));
    ASSERT_TRUE(current.Load(kDemo, true, nullptr));
    CGraphLayout layout;
    layout.SetFolder(zmotest::SourceFile(ZMO_DEMO_SEED));
    ASSERT_TRUE(layout.LoadLayout(
        condition.GetCondition()->DisplayTitle.empty() ? std::string(kDemo) : condition.GetCondition()->DisplayTitle,
        -1));
    ASSERT_EQ(layout.GetPageCount(), 2) << "the trend, then the Mollier chart";
    ASSERT_EQ(layout.GetObjectCount(0), 1);
    auto* trend = dynamic_cast<CTrendV4Object*>(layout.GetObject(0, 0));
    ASSERT_NE(trend, nullptr);
    const SIZE page = layout.Pages[0].GetPageSize();
    win::Image image(page.cx, page.cy);
    win::CDC dc(image);
    trend->Prepare(&trend->DrawRect, &dc);

    ASSERT_EQ(trend->ScaleInfos.size(), std::size_t { kDemoChannels }) << "every channel is plotted";
    for (int k = 0; k < kDemoChannels; ++k)
        EXPECT_EQ(trend->ScaleInfos[k].ChIdx, k);
    const RECT& object = trend->DrawRect;
    const RECT& plot = trend->PlotRect;
    EXPECT_GE(plot.bottom - plot.top, (object.bottom - object.top) * 3 / 4) << "plot height";
    EXPECT_GE(plot.right - plot.left, (object.right - object.left) / 2) << "plot width";
    EXPECT_GE(trend->ItemRowsVisible, kDemoChannels) << "every value is shown";
    EXPECT_EQ(trend->ItemDataFlag, 1);
    EXPECT_LE(object.right, page.cx);
    EXPECT_LE(object.bottom, page.cy);
}

// Loaded and saved again by the program, the seed's condition and layout come back byte for byte: they are
// in the form the program writes, so a first save in the demo changes nothing the user did not.
TEST_F(DemoSeed, TheSeedsConditionAndLayoutAreInTheFormTheProgramWrites)
{
    const std::string seed(zmotest::SourceFile(ZMO_DEMO_SEED));
    const std::string folder = zmotest::TestFolder();
    for (const win::FileEntry& entry : win::FindFiles(seed + "/*"))
        ASSERT_TRUE(win::CopyFile(seed + "/" + entry.name, folder + "/" + entry.name, false));
    app.InstallObjectFactory();
    app.CreateModelObjects();
    CConditionInfoAll& current = *app.GetCurrentCondition();
    current.SetFolder(folder);
    ASSERT_TRUE(current.Load(kDemo, true, nullptr));
    ASSERT_TRUE(current.Save(kDemo, nullptr));
    CGraphLayout layout;
    layout.SetFolder(folder);
    ASSERT_TRUE(layout.LoadLayout(std::string(kDemo), -1));
    ASSERT_TRUE(layout.SaveLayout(std::string(kDemo), -1));
    for (const char* file : { "Demo.chn", "Demo.dpg" })
        EXPECT_EQ(ReadFileBytes(seed + "/" + file), ReadFileBytes(folder + "/" + file)) << file;
}

} // namespace
