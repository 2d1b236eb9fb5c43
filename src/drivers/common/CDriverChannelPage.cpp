/*
 * Edits one channel of a driver on a child page and moves it to and from the unit. CreateForDriver
 * copies the driver's record into the page's own Record(), and the controls are filled from that
 * copy. Send goes from controls to Record(), to the driver and then to the unit; Receive goes the
 * other way and shows the page again. Both open the line for the one transfer and close it before
 * reporting a failure. The alarm helpers treat each level as a column whose control ids are a base
 * id plus the level.
 */
#include "drivers/common/CDriverChannelPage.h"

#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CV4Logger.h"
#include "core/CZmColorDialog.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/PageEditClamps.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const char* const kCaption = "エラー";

} // namespace

CDriverChannelPage::CDriverChannelPage(const win::DialogTemplate& pageTemplate, const ChannelPageForm& form)
    : CChannelSetChildDialog(pageTemplate)
    , m_form(form)
{
}

void CDriverChannelPage::DoDataExchange(win::CDataExchange* pDX)
{
    CChannelSetChildDialog::DoDataExchange(pDX);
    if (!m_form.Alarms)
        return;
    // The ids and the ColorButtons array both have room for kChannelPageLevels levels, so Levels
    // must not exceed that.
    for (int level = 0; level < m_form.Levels; ++level)
        win::DDX_Control(pDX, IDC_CHANNEL_ALARM_COLOR + level, ColorButtons[level]);
}

BOOL CDriverChannelPage::CreateForDriver(win::CWnd* parent, CV4Logger* driver, int channel, int top)
{
    // Driver and record have to be in place before the window is made, because OnInitDialog calls
    // ShowPage, which draws on them. The driver must have a record for the channel, as the result
    // is dereferenced.
    m_driver = driver;
    Record().CopyFrom(*driver->GetRangeInfo(channel));
    return CreatePage(channel, GetTemplate().id, parent, top);
}

void CDriverChannelPage::DestroyChild()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CDriverChannelPage::OnInitDialog()
{
    CChannelSetChildDialog::OnInitDialog();
    // The lists are filled before ShowPage so that it has entries to select from.
    FillLists();
    CDriverHost* host = GetDriverHost();
    // While the host is measuring, the page can still be viewed, but its transfer buttons are
    // disabled.
    if (host != nullptr && host->IsMeasuring()) {
        // A page of a unit that is only read has neither button.
        for (int id : { IDC_CHANNEL_PAGE_SEND, IDC_CHANNEL_PAGE_RECEIVE }) {
            if (win::CWnd* button = GetDlgItem(id))
                button->EnableWindow(FALSE);
        }
    }
    ShowPage();
    return TRUE;
}

BOOL CDriverChannelPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_CHANNEL_PAGE_SEND) {
        Send();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_CHANNEL_PAGE_RECEIVE) {
        Receive();
        return TRUE;
    }
    if (!m_form.Alarms)
        return CChannelSetChildDialog::OnCommand(wParam, lParam);
    // The level is the distance from the base id: with four levels the colour ids run from 2876 to
    // 2879, and 2878 gives level 2, counted from 0.
    if (code == BN_CLICKED && id >= IDC_CHANNEL_ALARM_COLOR && id < IDC_CHANNEL_ALARM_COLOR + m_form.Levels) {
        ChooseColor(id - IDC_CHANNEL_ALARM_COLOR);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id >= IDC_CHANNEL_ALARM_TYPE && id < IDC_CHANNEL_ALARM_TYPE + m_form.Levels) {
        UpdateAlarmRow(id - IDC_CHANNEL_ALARM_TYPE);
        return TRUE;
    }
    return CChannelSetChildDialog::OnCommand(wParam, lParam);
}

void CDriverChannelPage::Send()
{
    if (!HostAdmitsAdministrator())
        return;
    win::CWaitCursor wait;
    // The controls are stored before the line is opened, so a page that refuses its input ends the
    // send without any contact with the unit.
    if (!StorePage())
        return;
    if (!m_driver->Open()) {
        win::MessageBox(GetSafeHwnd(), m_form.NoConnection, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    BeforeSend();
    // The record is given to the driver after BeforeSend, so changes that a family makes to
    // Record() there are part of what is sent.
    m_driver->SetRangeInfo(GetPageIndex(), Record());
    const bool ok = SendChannel();
    // The code and text are collected before Close and shown after it, so the line is not held
    // open while the error box waits for the user.
    const int code = m_driver->CheckConfiguration();
    const std::string text = m_driver->GetErrorText();
    m_driver->Close();
    if (!ok)
        ShowFailure("送信に失敗しました。Error(%d)\n", code, text);
}

bool CDriverChannelPage::SendChannel()
{
    return m_driver->SendRangeInfo(GetPageIndex());
}

void CDriverChannelPage::Receive()
{
    win::CWaitCursor wait;
    if (!m_driver->Open()) {
        win::MessageBox(GetSafeHwnd(), m_form.NoConnection, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    const bool ok = m_driver->ReceiveRangeInfo(GetPageIndex());
    const int code = m_driver->CheckConfiguration();
    const std::string text = m_driver->GetErrorText();
    m_driver->Close();
    // The driver's record is copied and shown even when the receive failed, so the page shows what
    // the driver holds by the time the error box appears. Edits not yet stored are lost in either
    // case.
    Record().CopyFrom(*m_driver->GetRangeInfo(GetPageIndex()));
    ShowReceived();
    if (!ok) {
        ShowFailure("受信に失敗しました。Error(%d)\n", code, text);
        return;
    }
    AfterReceive();
}

void CDriverChannelPage::ShowFailure(const char* format, int code, const std::string& text)
{
    // The format must take exactly one int. The driver's text is appended afterwards rather than
    // formatted, so a percent sign in it does no harm.
    std::string message = FormatText(format, code);
    if (!text.empty())
        message += "\n" + text + "\n";
    win::MessageBox(GetSafeHwnd(), message, kCaption, MB_OK | MB_ICONERROR);
}

double CDriverChannelPage::NumberOf(int id) const
{
    return PageEditClamps::NumberIn(*this, id);
}

int CDriverChannelPage::IntegerOf(int id) const
{
    return PageEditClamps::IntegerIn(*this, id);
}

win::CComboBox& CDriverChannelPage::Combo(int id) const
{
    // The cast is unchecked and the result is dereferenced, so the id must belong to a combo box
    // that is on the page.
    return *static_cast<win::CComboBox*>(GetDlgItem(id));
}

std::string CDriverChannelPage::SelectedText(int id) const
{
    const win::CComboBox& box = Combo(id);
    const int selected = box.GetCurSel();
    return selected < 0 ? std::string() : box.GetLBText(selected);
}

void CDriverChannelPage::FillAndSelect(int id, std::initializer_list<const char*> texts, const std::string& selected)
{
    win::CComboBox& box = Combo(id);
    box.ResetContent();
    for (const char* text : texts)
        box.AddString(text);
    // The search starts at the top of the list. A text that is not found selects entry 0, so the
    // record's old text is replaced by that entry if the page is stored.
    const int found = box.FindStringExact(-1, selected);
    box.SetCurSel(found < 0 ? 0 : found);
}

std::vector<std::string> CDriverChannelPage::RelayNames() const
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr ? host->RelayNameList() : std::vector<std::string>();
}

void CDriverChannelPage::FillRelayLists()
{
    const std::vector<std::string> names = RelayNames();
    for (int level = 0; level < m_form.Levels; ++level) {
        win::CComboBox& box = Combo(IDC_CHANNEL_ALARM_RELAY + level);
        box.ResetContent();
        // The entry for no relay must stay at index 0: SelectRelay starts its search at 1, and
        // SelectedRelay returns a text only for an index above 0.
        box.AddString("なし");
        for (const std::string& name : names)
            box.AddString(name);
    }
}

void CDriverChannelPage::FillAlarmKinds(const CRangeInfo& record)
{
    std::vector<int> kinds;
    m_driver->GetValueTypes(kinds, &record);
    for (int level = 0; level < m_form.Levels; ++level) {
        win::CComboBox& box = Combo(IDC_CHANNEL_ALARM_TYPE + level);
        box.ResetContent();
        // The kind travels as item data because its number need not equal its position: with kinds
        // 0, 1 and 4, the entry at index 2 stands for kind 4.
        for (int kind : kinds)
            box.SetItemData(box.AddString(m_driver->GetAlarmKindText(kind)), static_cast<DWORD_PTR>(kind));
    }
}

void CDriverChannelPage::SelectAlarmType(int level)
{
    win::CComboBox& box = Combo(IDC_CHANNEL_ALARM_TYPE + level);
    for (int n = 0; n < box.GetCount(); ++n) {
        if (static_cast<int>(box.GetItemData(n)) == Record().AlarmType[level]) {
            box.SetCurSel(n);
            return;
        }
    }
    // A kind that the driver does not offer ends on the first entry, and StoreAlarmColumns would
    // then write that entry's kind into the record.
    box.SetCurSel(0);
}

int CDriverChannelPage::SelectedAlarmType(int level) const
{
    const win::CComboBox& box = Combo(IDC_CHANNEL_ALARM_TYPE + level);
    const int selected = box.GetCurSel();
    // No selection gives 0, the same value UpdateAlarmRow takes as a level that is switched off.
    return selected < 0 ? 0 : static_cast<int>(box.GetItemData(selected));
}

void CDriverChannelPage::SelectRelay(int level, const std::string& relay)
{
    win::CComboBox& box = Combo(IDC_CHANNEL_ALARM_RELAY + level);
    int found = -1;
    for (int n = 1; !relay.empty() && n < box.GetCount() && found < 0; ++n) {
        const std::string entry = box.GetLBText(n);
        // rfind with position 0 can match only at the start of the entry, so with RelayByPrefix
        // "01" selects "01 Pump" but not "A01". Without it the whole text has to be equal.
        if (m_form.RelayByPrefix ? entry.rfind(relay, 0) == 0 : entry == relay)
            found = n;
    }
    box.SetCurSel(found < 0 ? 0 : found);
}

std::string CDriverChannelPage::SelectedRelay(int level) const
{
    const int id = IDC_CHANNEL_ALARM_RELAY + level;
    // The entry's full text is returned, even where SelectRelay found it by a prefix.
    return Combo(id).GetCurSel() > 0 ? SelectedText(id) : std::string();
}

void CDriverChannelPage::UpdateAlarmRow(int level)
{
    // The type list itself is left alone, so a level that is off can be switched on again. The
    // Relays and Hysteresis flags have to match the template, since the controls they name are
    // used without a check.
    const BOOL on = SelectedAlarmType(level) != 0 ? TRUE : FALSE;
    GetDlgItem(IDC_CHANNEL_ALARM_VALUE + level)->EnableWindow(on);
    GetDlgItem(IDC_CHANNEL_ALARM_COLOR + level)->EnableWindow(on);
    if (m_form.Relays)
        GetDlgItem(IDC_CHANNEL_ALARM_RELAY + level)->EnableWindow(on);
    if (m_form.Hysteresis)
        GetDlgItem(IDC_CHANNEL_ALARM_HYSTERESIS + level)->EnableWindow(on);
}

void CDriverChannelPage::ChooseColor(int level)
{
    CZmColorDialog dialog(ColorButtons[level].GetColor(), 0, this);
    // Only the button takes the new colour; it reaches the record in StoreAlarmColumns, and
    // cancelling the colour dialog changes nothing.
    if (dialog.DoModal() == IDOK)
        ColorButtons[level].SetColor(dialog.GetColor());
}

void CDriverChannelPage::ShowAlarmColumns()
{
    const CRangeInfo& record = Record();
    // The type lists are rebuilt from the record each time, but the relay lists are not, so
    // FillRelayLists has to run before this on a page with relays.
    FillAlarmKinds(record);
    for (int level = 0; level < m_form.Levels; ++level) {
        SelectAlarmType(level);
        SetDlgItemText(IDC_CHANNEL_ALARM_VALUE + level,
            FormatText("%.*f", record.GetEffectiveDecimals(), record.GetAlarmValue(level)));
        ColorButtons[level].SetColor(record.AlarmColor[level]);
        if (m_form.Relays)
            SelectRelay(level, record.AlarmRelayNo[level]);
        GetDlgItem(IDC_CHANNEL_ALARM_TYPE + level)->EnableWindow(TRUE);
        // This comes after SelectAlarmType because it reads the kind back from the list.
        UpdateAlarmRow(level);
    }
}

void CDriverChannelPage::StoreAlarmColumns()
{
    CRangeInfo& record = Record();
    for (int level = 0; level < m_form.Levels; ++level) {
        // A level that is off has its value, colour and relay stored too, although those controls
        // are disabled. Without relay lists, the record keeps the relay text it had.
        record.AlarmType[level] = SelectedAlarmType(level);
        record.SetAlarmValue(level, NumberOf(IDC_CHANNEL_ALARM_VALUE + level));
        record.AlarmColor[level] = ColorButtons[level].GetColor();
        if (m_form.Relays)
            record.AlarmRelayNo[level] = SelectedRelay(level);
    }
}

std::string CDriverChannelPage::CleanUnit(const std::string& text) const
{
    std::string unit = text;
    const char* drops = m_form.UnitDrops;
    // Every character found in UnitDrops is removed wherever it stands: with the default set,
    // "m;s" followed by a line feed becomes "ms". strchr also finds the terminating null, so a
    // null character inside the text goes as well.
    unit.erase(std::remove_if(unit.begin(), unit.end(), [drops](char c) { return std::strchr(drops, c) != nullptr; }),
        unit.end());
    return unit;
}

double CDriverChannelPage::FittingValue(double value, int decimals)
{
    // The limit is the largest int scaled down by the decimals, so the value times that power of
    // ten still fits. With two decimals it is 21474836.47, and 30000000 is cut to that. Negative
    // decimals count as 0.
    const double largest = std::numeric_limits<int>::max() / std::pow(10.0, std::max(decimals, 0));
    return std::clamp(value, -largest, largest);
}
