/*
 * Covers registered format numbers and the open, change and close cycle of the clipboard. Data is
 * set only while it is open and stays readable after closing. Several formats can stand side by
 * side until the clipboard is emptied.
 */
#include "win/system/Clipboard.h"

#include <gtest/gtest.h>

TEST(ClipboardTest, RegisteredFormatsKeepTheirIdWithinTheProcess)
{
    const UINT objects = win::RegisterClipboardFormat("CF_ZMODP");
    const UINT start = win::RegisterClipboardFormat("CF_ZZMSTARTPARAM");
    // Registered formats start at 0xC000. The same name gives the same number again, whatever its
    // case, and an empty name gives 0.
    EXPECT_GE(objects, 0xC000u);
    EXPECT_NE(objects, start);
    EXPECT_EQ(objects, win::RegisterClipboardFormat("CF_ZMODP"));
    EXPECT_EQ(objects, win::RegisterClipboardFormat("cf_zmodp"));
    EXPECT_EQ("CF_ZZMSTARTPARAM", win::GetClipboardFormatName(start));
    EXPECT_EQ(0u, win::RegisterClipboardFormat(""));
}

TEST(ClipboardTest, TextAndABinaryBlockTravelTogether)
{
    const UINT start = win::RegisterClipboardFormat("CF_ZZMSTARTPARAM");
    const UINT objects = win::RegisterClipboardFormat("CF_ZMODP");
    // Mostly zero bytes, with the last one set: a copy that stopped at the first zero would lose
    // the rest.
    std::string block(1582, '\0');
    block[10] = 2;
    block[1581] = '\xFF';

    ASSERT_TRUE(win::OpenClipboard());
    EXPECT_FALSE(win::OpenClipboard()) << "already open";
    EXPECT_TRUE(win::EmptyClipboard());
    EXPECT_TRUE(win::SetClipboardData(CF_TEXT, "計測\t条件\r\n"));
    EXPECT_TRUE(win::SetClipboardData(start, block));
    EXPECT_FALSE(win::SetClipboardData(0xBEEF, "x")) << "not a registered format";
    EXPECT_TRUE(win::CloseClipboard());

    std::string text;
    std::string read;
    ASSERT_TRUE(win::GetClipboardData(CF_TEXT, text));
    EXPECT_EQ("計測\t条件\r\n", text);
    ASSERT_TRUE(win::GetClipboardData(start, read));
    EXPECT_EQ(block, read);
    EXPECT_FALSE(win::IsClipboardFormatAvailable(objects));
    EXPECT_FALSE(win::GetClipboardData(objects, read));

    // Opened without EmptyClipboard, so the new format joins those already there.
    ASSERT_TRUE(win::OpenClipboard());
    EXPECT_TRUE(win::SetClipboardData(objects, "[オブジェクト]\r\n"));
    EXPECT_TRUE(win::CloseClipboard());
    EXPECT_TRUE(win::IsClipboardFormatAvailable(start)) << "added without emptying";
    EXPECT_TRUE(win::IsClipboardFormatAvailable(objects));
    EXPECT_FALSE(win::SetClipboardData(objects, "closed"));
}
