/*
 * Runs the PDF context through a print job, in the order StartDoc, StartPage, drawing, EndPage and
 * EndDoc, then reads the finished file back from disk to check its signature and page count.
 * Another test gives StartDoc a path it cannot write and expects the failure to leave the context
 * closed, so that StartPage fails too.
 */
#include "win/painting/CPdfDocument.h"
#include "win/painting/CBrush.h"
#include "win/painting/CFont.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CPdfDocument, WritesPagesWithPrinterUnitsAndMetricMapping)
{
    const std::string path = zmotest::TestFolder() + "/印刷.pdf";
    win::CPdfDocument doc;
    doc.SetPage(210, 297, 600);
    ASSERT_GT(doc.StartDoc(path, "テスト"), 0);
    EXPECT_TRUE(doc.IsPrinting());
    EXPECT_EQ(doc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(doc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_NEAR(doc.GetDeviceCaps(HORZRES), 4961, 5); // the page is held in whole points
    EXPECT_EQ(doc.GetDeviceCaps(HORZSIZE), 210);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(doc.StartPage(), 0);
        doc.SetMapMode(MM_LOMETRIC);
        // 254 tenths of a millimetre are one inch, hence 600 device units at 600 dpi. The logical
        // y is negative because MM_LOMETRIC counts upwards.
        POINT p { 254, -254 };
        doc.LPtoDP(&p);
        EXPECT_EQ(p.x, 600);
        EXPECT_EQ(p.y, 600);
        doc.Rectangle(100, -100, 1000, -500);
        win::CFont font;
        font.CreateFont(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        doc.SelectObject(&font);
        doc.TextOut(100, -600, "計測 page");
        EXPECT_NEAR(doc.GetTextExtent("計測").cx, 100, 2);
        ASSERT_GT(doc.EndPage(), 0);
    }
    ASSERT_GT(doc.EndDoc(), 0);
    // The escapes are the UTF-8 bytes of the name given to StartDoc.
    const std::string bytes = ReadFile(zmotest::TestFolder() + "/\xE5\x8D\xB0\xE5\x88\xB7.pdf");
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
}

TEST(CPdfDocument, UnwritableFileFailsAtStart)
{
    win::CPdfDocument doc;
    EXPECT_EQ(doc.StartDoc(zmotest::TestFolder() + "/missing/folder/out.pdf"), win::SP_ERROR);
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(doc.StartPage(), win::SP_ERROR);
}

} // namespace
