#include "win/testing/TextRecorder.h"

#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/TextRecording_p.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace win {
namespace {

struct Recordings {
    std::mutex mutex;
    std::map<const testing::TextRecorder*, std::vector<testing::DrawnText>> texts;
    // The page each printed document is on.
    std::map<const CDC*, int> pages;
    std::atomic<int> active { 0 };
};

Recordings& TheRecordings()
{
    static Recordings recordings;
    return recordings;
}

} // namespace

namespace recording {

bool Active()
{
    return TheRecordings().active.load(std::memory_order_relaxed) > 0;
}

namespace {

void Record(testing::DrawnText drawn)
{
    Recordings& r = TheRecordings();
    const std::lock_guard lock(r.mutex);
    if (drawn.printing) {
        const auto page = r.pages.find(drawn.dc);
        drawn.page = page != r.pages.end() ? page->second : 0;
    }
    for (auto& [recorder, texts] : r.texts)
        texts.push_back(drawn);
}

testing::DrawnText Placed(const CDC& dc, const std::string& text, int x, int y, const RECT* rect, UINT format)
{
    testing::DrawnText drawn;
    drawn.dc = &dc;
    drawn.printing = dc.IsPrinting() != FALSE;
    drawn.text = text;
    drawn.x = x;
    drawn.y = y;
    drawn.inRect = rect != nullptr;
    if (rect != nullptr)
        drawn.rect = *rect;
    drawn.format = format;
    return drawn;
}

} // namespace

void TextDrawn(const CDC& dc, const std::string& text, int x, int y, const RECT* rect, UINT format)
{
    testing::DrawnText drawn = Placed(dc, text, x, y, rect, format);
    drawn.textColor = dc.GetTextColor();
    drawn.backColor = dc.GetBkColor();
    drawn.backMode = dc.GetBkMode();
    if (const CFont* font = dc.GetCurrentFont())
        drawn.font = font->GetDescription();
    Record(std::move(drawn));
}

void TextDrawn(const CDC& dc, const std::string& text, int x, int y, const RECT* rect, UINT format,
    const TextLook& look)
{
    testing::DrawnText drawn = Placed(dc, text, x, y, rect, format);
    drawn.textColor = look.textColor;
    drawn.backColor = look.backColor;
    drawn.backMode = look.backMode;
    drawn.font = look.font;
    Record(std::move(drawn));
}

void PageStarted(const CDC& dc, int page)
{
    Recordings& r = TheRecordings();
    const std::lock_guard lock(r.mutex);
    r.pages[&dc] = page;
}

} // namespace recording

namespace testing {

TextRecorder::TextRecorder()
{
    Recordings& r = TheRecordings();
    const std::lock_guard lock(r.mutex);
    r.texts[this];
    ++r.active;
}

TextRecorder::~TextRecorder()
{
    Recordings& r = TheRecordings();
    const std::lock_guard lock(r.mutex);
    r.texts.erase(this);
    if (--r.active == 0)
        r.pages.clear();
}

std::vector<DrawnText> TextRecorder::Texts() const
{
    Recordings& r = TheRecordings();
    const std::lock_guard lock(r.mutex);
    return r.texts[this];
}

std::vector<std::string> TextRecorder::TextsOfPage(int page) const
{
    std::vector<std::string> texts;
    for (const DrawnText& drawn : Texts()) {
        if (drawn.printing && drawn.page == page)
            texts.push_back(drawn.text);
    }
    return texts;
}

void TextRecorder::Clear()
{
    Recordings& r = TheRecordings();
    const std::lock_guard lock(r.mutex);
    r.texts[this].clear();
}

} // namespace testing
} // namespace win
