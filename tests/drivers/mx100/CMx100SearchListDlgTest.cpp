#include "Mx100UnitFixture.h"

#include "drivers/mx100/CMx100SearchListDlg.h"
#include "drivers/mx100/CMx100SetDlg.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mx100test;
using namespace win::testing;
using Dialog = win::CDialog;
using Texts = std::vector<std::string>;

struct SimulatedIdentity {
    const char* Serial;
    const char* HostName;
    std::uint32_t Address;
};

// Three units answer, their serials out of order.
const SimulatedIdentity kUnits[] = {
    { "B", "host-b", 0x0A000002u },
    { "A", "host-a", 0x0A000001u },
    { "C", "host-c", 0x0A000003u },
};

class Mx100Search : public SimulatedDriver {
protected:
    void SetUp() override
    {
        SimulatedDriver::SetUp();
        Reset();
        m_others.push_back(std::make_unique<zmosim::Mx100Simulator>());
        m_others.push_back(std::make_unique<zmosim::Mx100Simulator>());
        for (std::size_t k = 0; k < std::size(kUnits); ++k) {
            zmosim::Mx100Simulator& sim = Sim(k);
            if (k > 0) {
                ASSERT_TRUE(sim.Start());
            }
            std::lock_guard<std::mutex> lock(sim.UnitLock());
            sim.Unit().Serial = kUnits[k].Serial;
            sim.Unit().HostName = kUnits[k].HostName;
            sim.Unit().Address = kUnits[k].Address;
            sim.Unit().SubnetMask = 0xFFFFFF00u;
            sim.Unit().Gateway = kUnits[k].Address | 0xFEu;
            m_named += (m_named.empty() ? "" : ",") + std::string("127.0.0.1:") + std::to_string(sim.Port());
        }
        setenv("ZMO_MX100_SEARCH", m_named.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("ZMO_MX100_SEARCH");
        for (auto& sim : m_others)
            sim->Stop();
        SimulatedDriver::TearDown();
    }
    zmosim::Mx100Simulator& Sim(std::size_t k) { return k == 0 ? m_sim : *m_others[k - 1]; }
    template <class Read> auto OfUnit(std::size_t k, Read read)
    {
        std::lock_guard<std::mutex> lock(Sim(k).UnitLock());
        return read(Sim(k).Unit());
    }
    bool Show(const std::function<void(Dialog&)>& script)
    {
        return dialogtest::ShowSettingsScripted(m_driver, 1, script);
    }
    // Searches from the unit dialog and runs the script on the list.
    static void Search(Dialog& dialog, const std::function<void(Dialog&)>& script)
    {
        ScriptNextDialog(script);
        Click(dialog, IDC_MX100_SET_SEARCH);
    }
    static win::CListBox& List(Dialog& list)
    {
        return dynamic_cast<win::CListBox&>(*list.GetDlgItem(IDC_MX100_SEARCH_LIST));
    }
    static Texts Rows(Dialog& list)
    {
        Texts rows;
        for (int row = 0; row < List(list).GetCount(); ++row) {
            std::string text;
            List(list).GetText(row, text);
            rows.push_back(text);
        }
        return rows;
    }

    zmotest::DialogDriverHost m_host;
    std::vector<std::unique_ptr<zmosim::Mx100Simulator>> m_others;
    std::string m_named;
};

TEST_F(Mx100Search, UnitsAreListedBySerialWithTheEditedUnitPreselectedAndSelectTakesItsSettings)
{
    struct Case {
        const char* edited;
        int preselected;
        const char* host;
        const char* address;
        const char* gateway;
    };
    for (const Case& c : { Case { "10.0.0.3", 2, "host-c", "10.0.0.3", "10.0.0.254" },
             Case { "192.168.9.9", 0, "host-a", "10.0.0.1", "10.0.0.254" } }) {
        SCOPED_TRACE(c.edited);
        m_driver.SetIPAddress(c.edited);
        EXPECT_TRUE(Show([&](Dialog& dialog) {
            Search(dialog, [&](Dialog& list) {
                EXPECT_EQ((Texts { "MX100  host-a      A          10.0.0.1         00:00:64:81:23:45",
                              "MX100  host-b      B          10.0.0.2         00:00:64:81:23:45",
                              "MX100  host-c      C          10.0.0.3         00:00:64:81:23:45" }),
                    Rows(list));
                EXPECT_EQ(c.preselected, List(list).GetCurSel());
                EXPECT_EQ(c.host, GetText(list, IDC_MX100_SEARCH_HOST));
                EXPECT_EQ(c.address, GetText(list, IDC_MX100_SEARCH_ADDRESS));
                ChooseListItem(list, IDC_MX100_SEARCH_LIST, 1);
                EXPECT_EQ("host-b", GetText(list, IDC_MX100_SEARCH_HOST));
                EXPECT_EQ("10.0.0.2", GetText(list, IDC_MX100_SEARCH_ADDRESS));
                EXPECT_EQ("255.255.255.0", GetText(list, IDC_MX100_SEARCH_MASK));
                EXPECT_EQ("10.0.0.254", GetText(list, IDC_MX100_SEARCH_GATEWAY));
                Click(list, IDOK);
            });
            EXPECT_EQ("10.0.0.2", GetText(dialog, IDC_MX100_SET_IP_ADDRESS));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ("10.0.0.2", m_driver.GetConnectionText());
        EXPECT_EQ("255.255.255.0", m_driver.GetSubnetMask());
        EXPECT_EQ("10.0.0.254", m_driver.GetGateway());
        EXPECT_EQ("host-b", m_driver.GetHostName());
    }
}

TEST_F(Mx100Search, WithNoUnitOrOnCancelTheDriverKeepsItsSettings)
{
    m_driver.SetIPAddress("10.1.1.1");
    m_driver.SetHostName("mine");
    for (const bool answering : { false, true }) {
        SCOPED_TRACE(answering);
        setenv("ZMO_MX100_SEARCH", answering ? m_named.c_str() : "", 1);
        EXPECT_TRUE(Show([&](Dialog& dialog) {
            Search(dialog, [&](Dialog& list) {
                EXPECT_EQ(answering ? 3 : 0, List(list).GetCount());
                Click(list, answering ? IDCANCEL : IDOK);
            });
            EXPECT_EQ("10.1.1.1", GetText(dialog, IDC_MX100_SET_IP_ADDRESS));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ("10.1.1.1", m_driver.GetConnectionText());
        EXPECT_EQ("mine", m_driver.GetHostName());
    }
}

TEST_F(Mx100Search, IdentifyingShowsSixteenPatternsOnTheSelectedUnitOnly)
{
    m_driver.SetIPAddress("10.0.0.2");
    EXPECT_TRUE(Show([&](Dialog& dialog) {
        Search(dialog, [&](Dialog& list) {
            Click(list, IDC_MX100_SEARCH_IDENTIFY);
            list.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MX100_SEARCH_LIST, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(list.GetDlgItem(IDC_MX100_SEARCH_LIST)->GetSafeHwnd()));
            Click(list, IDCANCEL);
        });
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(32, OfUnit(0, [](zmosim::Mx100SimUnit& unit) { return unit.SegmentPatterns; }));
    EXPECT_EQ(0, OfUnit(1, [](zmosim::Mx100SimUnit& unit) { return unit.SegmentPatterns; }));
}

TEST_F(Mx100Search, UpdatingAsksTheAdministratorSendsSixtyFourCharactersAndReportsAFailure)
{
    const std::string longName(70, 'h');
    m_driver.SetIPAddress("10.0.0.2");
    m_host.admin = false;
    EXPECT_TRUE(Show([&](Dialog& dialog) {
        Search(dialog, [&](Dialog& list) {
            SetText(list, IDC_MX100_SEARCH_HOST, longName);
            SetText(list, IDC_MX100_SEARCH_ADDRESS, "10.0.0.20");
            Click(list, IDC_MX100_SEARCH_UPDATE);
            EXPECT_EQ("host-b", OfUnit(0, [](zmosim::Mx100SimUnit& unit) { return unit.HostName; }));
            m_host.admin = true;
            Click(list, IDC_MX100_SEARCH_UPDATE);
            EXPECT_TRUE(MessageBoxes().empty());
            EXPECT_EQ(longName.substr(0, 64), OfUnit(0, [](zmosim::Mx100SimUnit& unit) { return unit.HostName; }));
            EXPECT_EQ(0x0A000014u, OfUnit(0, [](zmosim::Mx100SimUnit& unit) { return unit.Address; }));
            EXPECT_EQ(1, List(list).GetCurSel());
            // The unit no longer matches the record it answered, so it refuses.
            Click(list, IDC_MX100_SEARCH_UPDATE);
            ASSERT_EQ(1u, MessageBoxes().size());
            EXPECT_EQ("IPアドレスの設定に失敗しました", MessageBoxes()[0].text);
            Click(list, IDCANCEL);
        });
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(3, m_host.adminChecks);
}

TEST_F(Mx100Search, WithoutTheSetUpLibraryTheSearchOnlyReportsIt)
{
    Show([&](Dialog& dialog) {
        UnloadMx100Api();
        Click(dialog, IDC_MX100_SET_SEARCH);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("DAQMXInitComm.dll の読み込みに失敗しました。", MessageBoxes()[0].text);
        Click(dialog, IDOK);
    });
}

} // namespace
