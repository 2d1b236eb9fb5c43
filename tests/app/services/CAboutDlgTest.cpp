/*
 * Opens the about box under a scripted dialog and compares what its controls hold with the
 * formatters and application values behind them. The script is registered first, copies the texts
 * and two picture pixels while the box is up, then presses OK so that DoModal returns and the
 * checks can run. The free space text is also tested through the static formatter alone, which
 * needs no dialog.
 */
#include "app/services/CAboutDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/services/BuiltInImages.h"
#include "app/services/CVexa95App.h"
#include "core/TextUtility.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"
#include "win/system/SystemMemory.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

using win::testing::GetText;

class AboutBox : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterBuiltInImages();
    }

    CVexa95App app;
};

} // namespace

TEST_F(AboutBox, ShowsTheTitleVersionMemoryAndFreeSpace)
{
    app.Settings().DataPath = "/";
    std::string title;
    std::string memory;
    std::string disk;
    std::string version;
    // Starts non-empty, so the later comparison with an empty string also proves that the script
    // ran and replaced it.
    std::string extra = "x";
    COLORREF bar = 0;
    COLORREF corner = 0;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        title = GetText(dialog, IDC_ABOUT_TITLE);
        memory = GetText(dialog, IDC_ABOUT_MEMORY);
        disk = GetText(dialog, IDC_ABOUT_DISK);
        version = GetText(dialog, IDC_ABOUT_VERSION);
        extra = GetText(dialog, IDC_ABOUT_EXTRA) + GetText(dialog, IDC_ABOUT_REFRIGERANT);
        const win::Image picture = win::testing::RenderWindow(*dialog.GetDlgItem(IDC_ABOUT_PICTURE));
        bar = picture.GetPixel(10, 30);
        corner = picture.GetPixel(1, 1);
        win::testing::Click(dialog, IDOK);
    });
    CAboutDlg dialog;
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("Zelmora Ver4 Measure", title);
    EXPECT_EQ(CAboutDlg::FormatMemory(win::GetTotalPhysicalMemory()), memory);
    EXPECT_NE(std::string::npos, memory.find("B ")) << memory;
    EXPECT_EQ(0u, disk.find("ﾄﾞﾗｲﾌﾞ   ")) << disk;
    EXPECT_EQ(app.GetFileVersionText(), version);
    EXPECT_EQ("", extra);
    EXPECT_EQ(RGB(40, 90, 180), bar) << "the picture is drawn";
    EXPECT_EQ(win::GetSysColor(COLOR_BTNFACE), corner) << "its white is the face colour";
}

TEST_F(AboutBox, ANetworkFolderShowsItsServer)
{
    // 3ULL << 30 is 3 * 1024^3 bytes and shows as 3.00 GB, 512 stays in bytes, and 1536 / 1024
    // gives 1.50 KB. A path with two leading slashes is labelled by its first part alone, without
    // the share.
    struct Case {
        std::string folder;
        UINT64 bytes;
        std::string text;
    } cases[] = {
        { "//server/share/x", 3ULL << 30, "server  3.00 GB " },
        { "//nas", 512, "nas  512.00 Byte " },
        { "/home/data", 1536, "ﾄﾞﾗｲﾌﾞ   1.50 KB " },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, CAboutDlg::FormatFreeSpace(c.folder, c.bytes)) << c.folder;
}
