#include "win/testing/TextRecorder.h"

#include "support/TestEnvironment.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRecorder, RecordsTextsWithPlaceFontAndKind)
{
    win::Image image(200, 100);
    win::CDC dc(image);
    win::CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
    dc.SelectObject(&font);
    dc.TextOut(1, 2, "before");
    win::testing::TextRecorder recorder;
    dc.TextOut(5, 7, "計測");
    RECT rect { 10, 20, 150, 60 };
    dc.DrawText("中央", &rect, DT_CENTER | DT_SINGLELINE);
    RECT measured { 0, 0, 0, 0 };
    dc.DrawText("measured only", &measured, DT_CALCRECT);

    const std::vector<win::testing::DrawnText> texts = recorder.Texts();
    ASSERT_EQ(texts.size(), 2u) << "nothing before the recorder, nothing that is only measured";
    EXPECT_EQ(texts[0].text, "計測");
    EXPECT_EQ(texts[0].x, 5);
    EXPECT_EQ(texts[0].y, 7);
    EXPECT_FALSE(texts[0].inRect);
    EXPECT_FALSE(texts[0].printing);
    EXPECT_EQ(texts[0].page, 0);
    EXPECT_EQ(texts[0].dc, &dc);
    EXPECT_EQ(texts[0].font.lfHeight, -12);
    EXPECT_EQ(texts[0].font.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_STREQ(texts[0].font.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(texts[1].text, "中央");
    EXPECT_TRUE(texts[1].inRect);
    EXPECT_EQ(texts[1].rect.right, 150);
    EXPECT_EQ(texts[1].format, DT_CENTER | DT_SINGLELINE);
    recorder.Clear();
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST(TextRecorder, TellsThePagesOfPrintedDocuments)
{
    win::testing::TextRecorder recorder;
    win::CPdfDocument doc;
    ASSERT_GT(doc.StartDoc(zmotest::TestFolder() + "/pages.pdf"), 0);
    for (int page = 1; page <= 3; ++page) {
        ASSERT_GT(doc.StartPage(), 0);
        doc.TextOut(100, 100, "page " + std::to_string(page));
        doc.TextOut(100, 200, "more");
        ASSERT_GT(doc.EndPage(), 0);
    }
    ASSERT_GT(doc.EndDoc(), 0);
    EXPECT_EQ(recorder.TextsOfPage(2), (std::vector<std::string> { "page 2", "more" }));
    EXPECT_EQ(recorder.Texts().size(), 6u);
    EXPECT_TRUE(recorder.Texts()[0].printing);
    EXPECT_EQ(recorder.Texts()[5].page, 3);
}

TEST(TextRecorder, EveryLivingRecorderGetsTheTexts)
{
    win::Image image(50, 50);
    win::CDC dc(image);
    win::testing::TextRecorder outer;
    {
        win::testing::TextRecorder inner;
        dc.TextOut(0, 0, "both");
        EXPECT_EQ(inner.Texts().size(), 1u);
    }
    dc.TextOut(0, 0, "outer");
    ASSERT_EQ(outer.Texts().size(), 2u);
    EXPECT_EQ(outer.Texts()[1].text, "outer");
}

} // namespace
