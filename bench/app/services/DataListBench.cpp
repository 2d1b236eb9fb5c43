// Opening the data list and drawing its first page over a data store of
// 500,000 records of 20 channels, against the same over 5,000 records in the
// same run: the list holds no rows, so both should take about as long.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "app/shared/CAlarmLevelServices.h"
#include "app/shared/CDataListServices.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "support/BenchEnvironment.h"
#include "ui/frame/CDataListDlg.h"
#include "ui/frame/CDataListHost.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/TickCount.h"
#include "win/testing.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr int kChannels = 20;
// Odd, so the median is one measured run: index 7 of 15 sorted times.
constexpr int kRuns = 15;

// Application object and list host in one. It answers the list's questions by passing them to the
// two services, which know nothing of the data until Fill has pointed them at Condition and Store,
// so Fill comes before any dialog is opened.
class BenchApp : public win::CWinApp, public CDataListHost {
public:
    BenchApp()
        : win::CWinApp("DataListBench")
        , m_profile("Kavrent", "DataListBench")
    {
    }

    CConditionInfoAll* GetCurrentCondition() override { return &Condition; }
    CDataMem* GetDataStore() override { return &Store; }
    CEnvironmentSettings& Settings() override { return m_settings; }
    CRegistryProfile& Profile() override { return m_profile; }
    std::string GetProgramTitle() const override { return "Zelmora"; }
    int SetDataListColumns(BOOL elapsed, CListCtrlEx& list) override
    {
        return m_lists.SetDataListColumns(elapsed, list);
    }
    std::string GetDataListCellText(
        int column, BOOL elapsed, INT64 record, int fixedColumns, const std::vector<int>& channels) override
    {
        return m_lists.GetDataListCellText(column, elapsed, record, fixedColumns, channels);
    }
    BOOL IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded) override
    {
        return m_alarms.IsRecordedValueInAlarm(channel, value, recorded);
    }

    void Fill(int records)
    {
        Condition.SetChannelCounts(kChannels, 0);
        Condition.GetCondition()->Interval = 500;
        for (int i = 0; i < kChannels; ++i)
            Condition.GetChannel(i)->SetDecimals(1);
        // Built only after the channel counts and decimals are set, since it takes its layout from
        // Condition. The store is then initialised with this scan's record size, so the records
        // appended below fit it.
        CGetBuffer scan(ScanChannelsOf(Condition));
        Store.Init(CDataMem::kGrowthStep, kChannels, 0, Condition.GetChannelList(), scan.GetScanRecordSize());
        // Times are in milliseconds, hence the factor 1000 on the seconds. Records follow at 500
        // ms, the same as the condition's Interval: record 3 lies 1500 ms after the start.
        const INT64 start = MakeTime64(2024, 1, 2, 12, 0, 0) * 1000;
        for (int record = 0; record < records; ++record) {
            scan.SetTimeMs(start + INT64(record) * 500);
            // All channels of a record get the same value, running from 0.0 to 99.9 and then
            // starting again, which fits the one decimal set above: record 1234 gives 234 / 10 =
            // 23.4.
            for (int channel = 0; channel < kChannels; ++channel)
                scan.SetChannelValue(channel, double(record % 1000) / 10);
            Store.AppendRecord(scan);
        }
        m_lists.SetCurrentCondition(&Condition);
        m_lists.SetDataStore(&Store);
        m_alarms.SetCurrentCondition(&Condition);
    }

    // Declared before the services that are given their addresses. Members are destroyed in
    // reverse order, so the condition and the store outlive both services.
    CConditionInfoAll Condition;
    CDataMem Store;

private:
    CEnvironmentSettings m_settings;
    CRegistryProfile m_profile;
    CDataListServices m_lists;
    CAlarmLevelServices m_alarms;
};

// The median milliseconds of opening the list with the newest record selected and drawing its page.
double OpenAndDraw(BenchApp& app)
{
    std::vector<int> channels(kChannels);
    std::iota(channels.begin(), channels.end(), 0);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        // A new dialog for each run, so each time covers a full opening and not a redraw of a list
        // already built.
        CDataListDlg dialog;
        // The clock covers Create and the rendering; constructing the dialog and destroying its
        // window stay outside.
        const INT64 from = win::MonotonicNanoseconds();
        dialog.Create(channels, app.Store.GetRecordCount() - 1, 0, nullptr);
        const win::Image page = win::testing::RenderWindow(dialog.GetList());
        const INT64 to = win::MonotonicNanoseconds();
        dialog.DestroyWindow();
        // A page without width was not drawn, so its time is left out rather than lowering the
        // median.
        if (page.Width() > 0)
            times.push_back(double(to - from) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With no usable run the result is 0, which main takes as "no ratio".
    return times.empty() ? 0 : times[times.size() / 2];
}

} // namespace

int main()
{
    const std::string folder = zmobench::PrepareBenchmarkFolder();
    if (folder.empty())
        return 1;
    double small = 0;
    double large = 0;
    {
        // The block ends the application, and with it the store, before the folder is removed
        // below.
        BenchApp app;
        app.Fill(5000);
        small = OpenAndDraw(app);
        // The same application is filled again, so the small case must be timed before this call.
        app.Fill(500000);
        large = OpenAndDraw(app);
    }
    std::printf("data list, %d channels, open and draw one page (median of %d)\n", kChannels, kRuns);
    std::printf("5,000 records    %.2f ms\n", small);
    std::printf("500,000 records  %.2f ms\n", large);
    // Close to 1 when the time does not depend on the record count; 0 is printed when the small
    // case gave no time.
    std::printf("ratio            %.2f\n", small > 0 ? large / small : 0);
    win::RemoveFolderTree(folder);
    return 0;
}
