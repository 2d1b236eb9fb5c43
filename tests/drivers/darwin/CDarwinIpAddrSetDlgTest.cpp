#include "DarwinDialogHost.h"
#include "DarwinTestDriver.h"

#include "drivers/darwin/CDarwinIpAddrSetDlg.h"
#include "drivers/darwin/CDarwinSetDlg.h"
#include "drivers/darwin/DarwinAddressBroadcast.h"
#include "drivers/darwin/DarwinContext.h"
#include "support/DialogControls.h"
#include "support/SteppedClock.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/io/Socket.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::ComboOf;
using zmotest::DarwinTestDriver;

// A unit on a loopback port: it takes the request and, when asked to,
// answers with an empty datagram.
class LoopbackUnit {
public:
    explicit LoopbackUnit(bool answers)
        : m_answers(answers)
    {
        m_socket.Open(win::Socket::Kind::Datagram);
        m_socket.Bind(win::SocketAddress { win::LoopbackIPv4, 0 });
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackUnit()
    {
        m_stop = true;
        m_thread.join();
    }
    int Port() const { return m_socket.LocalAddress().port; }
    // True once the request was taken (and answered).
    bool WaitHandled(int milliseconds)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_handled; });
    }
    std::vector<unsigned char> Request()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_request;
    }

private:
    void Serve()
    {
        while (!m_stop) {
            if (m_socket.WaitReadable(20) != win::Socket::Wait::Ready)
                continue;
            std::array<unsigned char, 64> buffer {};
            win::SocketAddress sender;
            const long count = m_socket.ReceiveFrom(buffer.data(), buffer.size(), sender);
            if (count < 0)
                continue;
            if (m_answers)
                m_socket.SendTo(buffer.data(), 0, sender);
            std::lock_guard<std::mutex> lock(m_lock);
            m_request.assign(buffer.begin(), buffer.begin() + count);
            m_handled = true;
            m_changed.notify_all();
        }
    }

    bool m_answers;
    win::Socket m_socket;
    std::atomic<bool> m_stop { false };
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_handled = false;
    std::vector<unsigned char> m_request;
    std::thread m_thread;
};

// Stepped time that waits, at each pause of the exchange, until the unit
// has dealt with the request.
class UnitPacedClock : public zmotest::SteppedClock {
public:
    UnitPacedClock()
        : SteppedClock(1000)
    {
    }
    void Sleep(DWORD milliseconds) override
    {
        if (unit != nullptr && !unit->WaitHandled(5000))
            unit = nullptr;
        SteppedClock::Sleep(milliseconds);
    }
    LoopbackUnit* unit = nullptr;
};

class DarwinAddressSetting : public ::testing::Test {
protected:
    DarwinAddressSetting()
    {
        Reset();
        driver.reset(DarwinTestDriver::OnTcp(1));
        driver->SetModuleType(0, 1);
        kept = DarwinAddressBroadcast::Target();
    }
    ~DarwinAddressSetting() override { DarwinAddressBroadcast::Target() = kept; }

    void StartUnit(bool answers)
    {
        unit = std::make_unique<LoopbackUnit>(answers);
        clock.unit = unit.get();
        DarwinAddressBroadcast::Target() = DarwinBroadcastTarget { win::LoopbackIPv4, unit->Port(), 0 };
    }
    // The address dialog through the unit settings dialog's button; the
    // settings dialog is closed afterwards and afterwards reads it first.
    bool ThroughSettings(
        const std::function<void(win::CDialog&)>& address,
        const std::function<void(win::CDialog&)>& afterwards = [](win::CDialog&) {})
    {
        ScriptNextDialog([&](win::CDialog& settings) {
            ScriptNextDialog(address);
            Click(settings, IDC_DARWIN_SET_UNIT_ADDRESS);
            afterwards(settings);
            Click(settings, IDOK);
        });
        return driver->ShowSettingsDialog(1, 0);
    }
    int BlankFields(win::CDialog& dialog, int id)
    {
        BYTE a = 0, b = 0, c = 0, d = 0;
        return 4 - static_cast<win::CIPAddressCtrl*>(dialog.GetDlgItem(id))->GetAddress(a, b, c, d);
    }

    UnitPacedClock clock;
    zmotest::DarwinDialogHost host;
    std::unique_ptr<DarwinTestDriver> driver;
    std::unique_ptr<LoopbackUnit> unit;
    DarwinBroadcastTarget kept;
};

TEST_F(DarwinAddressSetting, AnAnswerSetsTheAddressOfTheSettingsDialog)
{
    StartUnit(true);
    std::string shownAfterwards;
    EXPECT_TRUE(ThroughSettings(
        [&](win::CDialog& dialog) {
            EXPECT_EQ("127.0.0.1", GetText(dialog, IDC_DARWIN_IP_ADDRESS));
            EXPECT_EQ(4, BlankFields(dialog, IDC_DARWIN_IP_MASK));
            EXPECT_EQ(4, BlankFields(dialog, IDC_DARWIN_IP_GATEWAY));
            EXPECT_EQ(2, ComboOf(dialog, IDC_DARWIN_IP_PORT).GetCount());
            EXPECT_EQ("34150", ComboOf(dialog, IDC_DARWIN_IP_PORT).GetLBText(0));
            EXPECT_EQ("34151", ComboOf(dialog, IDC_DARWIN_IP_PORT).GetLBText(1));
            EXPECT_EQ(0, ComboOf(dialog, IDC_DARWIN_IP_PORT).GetCurSel());
            SetText(dialog, IDC_DARWIN_IP_ADDRESS, "192.0.2.10");
            SetText(dialog, IDC_DARWIN_IP_MASK, "255.255.255.0");
            SetText(dialog, IDC_DARWIN_IP_GATEWAY, "");
            Click(dialog, IDC_DARWIN_IP_SET);
            Click(dialog, IDOK);
        },
        [&](win::CDialog& settings) { shownAfterwards = GetText(settings, IDC_DARWIN_SET_IP_ADDRESS); }));
    EXPECT_TRUE(MessageBoxes().empty());
    std::vector<unsigned char> expected = { 0xC0, 0x00, 0x02, 0x0A, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0, 0 };
    expected.resize(28, 0);
    EXPECT_EQ(expected, unit->Request());
    EXPECT_EQ("192.0.2.10", shownAfterwards);
    EXPECT_EQ("192.0.2.10", driver->GetConnectionText());
    EXPECT_EQ(CDarwin::kDefaultPort, driver->GetPort());
}

TEST_F(DarwinAddressSetting, WithoutAnAnswerTheSettingFailsAfterTenSecondsAndTheAddressStays)
{
    StartUnit(false);
    DWORD waited = 0;
    bool set = true;
    EXPECT_TRUE(ThroughSettings([&](win::CDialog& dialog) {
        SetText(dialog, IDC_DARWIN_IP_ADDRESS, "192.0.2.10");
        const DWORD before = clock.TickMilliseconds();
        AnswerNextMessageBox(IDOK);
        Click(dialog, IDC_DARWIN_IP_SET);
        waited = clock.TickMilliseconds() - before;
        set = static_cast<CDarwinIpAddrSetDlg&>(dialog).IsAddressSet();
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("設定に失敗しました", MessageBoxes()[0].text);
    EXPECT_GE(waited, 10000u);
    EXPECT_LT(waited, 11000u);
    EXPECT_FALSE(set);
    EXPECT_EQ(28u, unit->Request().size()) << "the request went out";
    EXPECT_EQ("127.0.0.1", driver->GetConnectionText());
}

TEST_F(DarwinAddressSetting, ThePortChoiceIsTakenOnlyByClosing)
{
    struct Case {
        const char* name;
        int startMode;
        int chosen;
        std::function<void(win::CDialog&)> close;
        int mode;
        int port;
    };
    const std::vector<Case> cases = {
        { "閉じる takes 34151", 0, 1, [](win::CDialog& d) { Click(d, IDOK); }, 1, CDarwin::kSettingRefusedPort },
        { "閉じる takes 34150", 1, 0, [](win::CDialog& d) { Click(d, IDOK); }, 0, CDarwin::kDefaultPort },
        { "Esc keeps 34151", 1, 0, [](win::CDialog& d) { PressKey(d, VK_ESCAPE); }, 1, CDarwin::kSettingRefusedPort },
        { "Esc keeps 34150", 0, 1, [](win::CDialog& d) { PressKey(d, VK_ESCAPE); }, 0, CDarwin::kDefaultPort },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        driver->Context().PortCmdMode = test.startMode;
        driver->SetPort(5000);
        int shownChoice = -1;
        EXPECT_TRUE(ThroughSettings([&](win::CDialog& dialog) {
            shownChoice = ComboOf(dialog, IDC_DARWIN_IP_PORT).GetCurSel();
            SetText(dialog, IDC_DARWIN_IP_ADDRESS, "192.0.2.99");
            ChooseComboItem(dialog, IDC_DARWIN_IP_PORT, test.chosen);
            test.close(dialog);
        }));
        EXPECT_EQ(test.startMode, shownChoice);
        EXPECT_EQ(test.mode, driver->Context().PortCmdMode);
        EXPECT_EQ(test.port, driver->GetPort());
        EXPECT_EQ("127.0.0.1", driver->GetConnectionText()) << "no setting, no new address";
    }
}

} // namespace
