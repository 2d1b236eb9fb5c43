#include "objects/mollier/CMolObj.h"

#include "MollierTestApp.h"
#include "core/IniFile.h"
#include "support/SteppedClock.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using moltest::kSection;
using moltest::MollierTestApp;
using moltest::NewChart;

namespace {

constexpr INT64 kNow = 1700000000;

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string SavedStamp(CMolObj& chart)
{
    IniFile store;
    chart.Save(store, kSection);
    return store.GetString(kSection, "DatFile");
}

// Two pages of the current layout, the first shown.
class MolChartStamps : public ::testing::Test {
protected:
    MolChartStamps()
        : clock(kNow)
    {
        layout.Pages.resize(2);
        layout.SetCurrentPage(0);
        app.layout = &layout;
    }

    CMolObj& Place(int page, const std::string& stamp)
    {
        std::unique_ptr<CMolObj> chart = NewChart();
        CMolObj& placed = *chart;
        placed.DatFile = stamp;
        placed.DrawRect = RECT { 10, 10, 410, 310 };
        placed.PageIndex = page;
        placed.ObjectIndex = layout.GetObjectCount(page);
        layout.GetPage(page)->AppendObject(std::move(chart));
        return placed;
    }

    zmotest::SteppedClock clock;
    MollierTestApp app;
    CGraphLayout layout;
};

} // namespace

TEST_F(MolChartStamps, ChartsSavedAtTheSameMomentGetStampsOfTheirOwn)
{
    CMolObj first;
    CMolObj second;
    const std::string a = SavedStamp(first);
    const std::string b = SavedStamp(second);
    EXPECT_TRUE(AllDigits(a)) << a;
    EXPECT_TRUE(AllDigits(b)) << b;
    EXPECT_EQ(0u, a.find("1700000000")) << "the time in seconds, then the tick";
    EXPECT_NE(a, b);
    EXPECT_EQ(a, first.DatFile) << "the chart keeps its stamp";
    EXPECT_EQ(a, SavedStamp(first)) << "and saves it again";
}

TEST_F(MolChartStamps, APastedCopyGetsACacheOfItsOwn)
{
    CMolObj& original = Place(0, "1700000000500");
    original.Attach(nullptr, nullptr, 0);
    EXPECT_EQ("1700000000500", original.DatFile) << "alone with its stamp";

    IniFile clipboard;
    original.Save(clipboard, "COPY00");
    clipboard.SetInt("CLIPCOPY", "Max", 1);
    ASSERT_EQ(1, layout.PasteObjects(0, clipboard, nullptr));
    auto* copy = dynamic_cast<CMolObj*>(layout.GetObject(0, 1));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("", copy->DatFile);
    EXPECT_EQ("1700000000500", original.DatFile);
    const std::string own = SavedStamp(*copy);
    EXPECT_TRUE(AllDigits(own));
    EXPECT_NE("1700000000500", own);
}

TEST_F(MolChartStamps, TheSameStampOnAnotherPageIsADuplicateToo)
{
    Place(0, "1700000000500");
    CMolObj& other = Place(1, "1700000000500");
    CMolObj& unrelated = Place(1, "1700000000600");
    other.Attach(nullptr, nullptr, 0);
    unrelated.Attach(nullptr, nullptr, 0);
    EXPECT_EQ("", other.DatFile) << "page 1, index 0: another place than page 0, index 0";
    EXPECT_EQ("1700000000600", unrelated.DatFile);
}
