#include "objects/xy/CXyDraw.h"

#include "acquisition/files/CDataMem.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr INT64 kRecords = 1000000;

// Generated records whose reading stops at one read until the test's other thread lets it go on.
class PausingStore : public CDataMem {
public:
    explicit PausingStore(INT64 pauseAt)
        : m_pauseAt(pauseAt)
    {
    }

    INT64 GetRecordCount() const override { return kRecords; }
    double GetValue(INT64 index, int) override
    {
        if (++reads == m_pauseAt) {
            std::unique_lock<std::mutex> lock(m_lock);
            m_paused = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
        }
        return static_cast<double>(index % 100);
    }

    void AwaitPause()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [this] { return m_paused; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_released = true;
        m_changed.notify_all();
    }

    std::atomic<INT64> reads { 0 };

private:
    const INT64 m_pauseAt;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_paused = false;
    bool m_released = false;
};

} // namespace

// The flag is set from another thread while the renderer is held inside one read, in the pass over the X
// channel and in the pass over the series; no record after that one is read.
TEST(CXyDrawAbort, AnAbortFromAnotherThreadStopsAtTheNextRecord)
{
    for (const INT64 pauseAt : { kRecords / 2, kRecords + kRecords / 2 }) {
        win::Image image(120, 120);
        win::CDC dc(image);
        CXyDraw draw;
        const RECT plot { 10, 10, 110, 110 };
        const SCALE_RANGE range { 100.0, 0.0, 0 };
        draw.Setup({ 1 }, range, { range }, plot, { plot }, { plot }, 0xFFFFFF, 0);
        draw.SetSeriesPen(0, PS_SOLID, 1, 0);
        draw.SetSeriesVisible(0, 1);

        PausingStore store(pauseAt);
        std::atomic<int> abort { 0 };
        std::thread aborter([&] {
            store.AwaitPause();
            abort.store(1);
            store.Release();
        });
        draw.DrawSeries(&dc, &store, 0, -1, 0, 1, TRUE, &abort);
        aborter.join();
        EXPECT_EQ(pauseAt, store.reads.load()) << "paused at read " << pauseAt;
    }
}
