/*
 * Types addresses into one IP address control in a dialog and compares the text it shows, the
 * count of filled fields and the four numbers it reports. The same control serves all the cases,
 * so each text replaces the one before. A separate test opens a URL while a recorder is alive and
 * reads it back from there.
 */
#include "win/controls/CIPAddressCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/system/Process.h"
#include "win/testing.h"
#include "win/testing/OpenedUrls.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int IDC_ADDRESS = 10;

win::DialogTemplate AddressTemplate()
{
    win::DialogTemplate dialog;
    dialog.caption = "Address";
    dialog.visible = false;
    dialog.items = { { IDC_ADDRESS, win::ControlKind::IpAddress, "", win::Cell(0, 0) } };
    return dialog;
}

struct Typed {
    const char* text;
    const char* shown;
    int filled;
    BYTE fields[4];
};

TEST(IPAddressCtrl, TypedAddressesReadAsFourNumbers)
{
    win::CDialog panel(AddressTemplate());
    ASSERT_TRUE(panel.Create());
    auto& address = *static_cast<win::CIPAddressCtrl*>(panel.GetDlgItem(IDC_ADDRESS));
    // A digit that would take a field past 255 is dropped, so 300 stays 30. There is no fifth
    // field, so the fourth dot is ignored and the 5 joins the 4. Letters are dropped.
    const Typed cases[] = {
        { "192.168.1.20", "192.168.1.20", 4, { 192, 168, 1, 20 } },
        { "10.0", "10.0", 2, { 10, 0, 0, 0 } },
        { "300.1.1.1", "30.1.1.1", 4, { 30, 1, 1, 1 } },
        { "1.2.3.4.5", "1.2.3.45", 4, { 1, 2, 3, 45 } },
        { "a1", "1", 1, { 1, 0, 0, 0 } },
    };
    for (const Typed& c : cases) {
        win::testing::SetText(panel, IDC_ADDRESS, c.text);
        EXPECT_EQ(c.shown, win::testing::GetText(panel, IDC_ADDRESS)) << c.text;
        // Starting from 9 shows that GetAddress writes 0 into the fields left empty.
        BYTE f[4] = { 9, 9, 9, 9 };
        EXPECT_EQ(c.filled, address.GetAddress(f[0], f[1], f[2], f[3])) << c.text;
        EXPECT_EQ(0, std::memcmp(f, c.fields, 4)) << c.text;
    }
    address.SetAddress(127, 0, 0, 1);
    EXPECT_EQ("127.0.0.1", win::testing::GetText(panel, IDC_ADDRESS));
}

TEST(OpenUrl, RecordedWhileATestAsks)
{
    win::testing::OpenedUrlRecorder recorder;
    EXPECT_TRUE(win::OpenUrl("http://10.0.0.1/"));
    EXPECT_EQ((std::vector<std::string> { "http://10.0.0.1/" }), recorder.Urls());
}

} // namespace
