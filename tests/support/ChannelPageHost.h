#pragma once
// A host dialog for a driver's channel pages, as the channel setting dialog
// hosts them: the page of one channel at 70, name and tag boxes that
// answer the page's four messages, OK storing the page and Cancel leaving it.

#include "acquisition/engine/CV4Logger.h"
#include "model/CChannelSetChildDialog.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace zmotest {

constexpr int kHostTitle = 2030;
constexpr int kHostTag = 2031;

inline win::CComboBox& ComboOf(win::CWnd& page, int id)
{
    return *static_cast<win::CComboBox*>(page.GetDlgItem(id));
}

inline std::vector<std::string> Entries(win::CWnd& page, int id)
{
    std::vector<std::string> texts;
    win::CComboBox& box = ComboOf(page, id);
    for (int n = 0; n < box.GetCount(); ++n)
        texts.push_back(box.GetLBText(n));
    return texts;
}

inline std::string Selected(win::CWnd& page, int id)
{
    win::CComboBox& box = ComboOf(page, id);
    return box.GetCurSel() < 0 ? std::string() : box.GetLBText(box.GetCurSel());
}

inline bool Enabled(win::CWnd& page, int id)
{
    return page.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

class ChannelPageHost : public win::CDialog {
public:
    ChannelPageHost(CV4Logger& driver, int channel)
        : CDialog(Template())
        , m_driver(driver)
        , m_channel(channel)
    {
    }

    // Runs the host modally with the script acting on it and its page.
    INT_PTR Run(const std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>& script)
    {
        win::testing::ScriptNextDialog([&](win::CDialog&) {
            if (page == nullptr) {
                ADD_FAILURE() << "no page";
                EndDialog(IDCANCEL);
                return;
            }
            script(*this, *page);
        });
        return DoModal();
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        page = m_driver.CreateChannelPage(m_channel, this, 70);
        return TRUE;
    }
    void OnOK() override
    {
        if (!m_driver.StoreChannelPage())
            return;
        m_driver.DestroyChannelPage();
        EndDialog(IDOK);
    }
    void OnCancel() override
    {
        m_driver.CancelChannelPage();
        m_driver.DestroyChannelPage();
        EndDialog(IDCANCEL);
    }

    CChannelSetChildDialog* page = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHANNEL_SET_TITLE || message == WM_CHANNEL_SET_TAG) {
            SetDlgItemText(
                message == WM_CHANNEL_SET_TITLE ? kHostTitle : kHostTag, reinterpret_cast<const char*>(lParam));
            return 0;
        }
        if (message == WM_CHANNEL_GET_TITLE || message == WM_CHANNEL_GET_TAG) {
            const std::string text = GetDlgItemText(message == WM_CHANNEL_GET_TITLE ? kHostTitle : kHostTag);
            std::strncpy(reinterpret_cast<char*>(lParam), text.c_str(), wParam);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    static win::DialogTemplate Template()
    {
        win::DialogTemplate host;
        host.id = 9300;
        host.caption = "チャネル設定";
        host.cx = 320;
        host.cy = 420;
        host.fontName = "ＭＳ ゴシック";
        host.items = {
            { kHostTitle, win::ControlKind::Edit, "", win::Units(10, 10, 120, 12) },
            { kHostTag, win::ControlKind::Edit, "", win::Units(140, 10, 80, 12) },
            { IDOK, win::ControlKind::PushButton, "OK", win::Units(200, 400, 50, 14) },
            { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Units(260, 400, 50, 14) },
        };
        return host;
    }

    CV4Logger& m_driver;
    int m_channel;
};

} // namespace zmotest
