#include "app/services/CLoggerDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CChannelSetListDlg.h"
#include "app/shared/CHisMsgEnvDlg.h"
#include "app/services/CVexa95App.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ModelFactories.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr int kNewConditionChannels = 60;

struct Replacement {
    char from;
    const char* to;
};
// Characters a file name cannot hold, by their full-width forms.
constexpr Replacement kFileNameReplacements[] = {
    { '\\', "￥" },
    { '/', "／" },
    { ':', "：" },
    { '"', "”" },
    { ';', "；" },
    { '<', "＜" },
    { '>', "＞" },
    { '|', "｜" },
    { '?', "？" },
    { '.', "．" },
};

std::string TrimRight(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

std::string ToFileNameForm(const std::string& name)
{
    std::string result;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (win::IsLeadByte(byte) && i + 1 < name.size()) {
            result.append(name, i, 2);
            ++i;
            continue;
        }
        const auto* found = std::find_if(std::begin(kFileNameReplacements), std::end(kFileNameReplacements),
            [&](const Replacement& r) { return r.from == name[i]; });
        if (found != std::end(kFileNameReplacements))
            result += found->to;
        else
            result += name[i];
    }
    return result;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return win::CompareMultibyteNoCase(a, b) == 0;
}

} // namespace

CLoggerDlg::CLoggerDlg(const win::DialogTemplate& dialog, const std::string& name, win::CWnd* parent)
    : CDialog(dialog, parent)
    , m_givenName(name)
    , m_condition(CreateConditionSet())
{
    if (!m_condition)
        m_condition = std::make_unique<CConditionInfoAll>();
    m_condition->SetFolder(GetProgramFolder());
    CVexa95App* app = GetMeasurementApp();
    m_loggers.reset(app != nullptr ? app->CreateLoggerList() : nullptr);
    if (!m_loggers)
        m_loggers = std::make_unique<CAllLogger>();
    m_condition->ListConditions(m_existingNames);
}

CLoggerDlg::~CLoggerDlg() = default;

std::string CLoggerDlg::GetConditionName() const
{
    return m_givenName;
}

std::string CLoggerDlg::GetConditionTitle() const
{
    const CConditionInfo* record = m_condition->GetCondition();
    return record != nullptr ? record->Title : std::string();
}

void CLoggerDlg::RefreshConditionNames()
{
    m_existingNames.clear();
    m_condition->ListConditions(m_existingNames);
}

void CLoggerDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Text(pDX, IDC_LOGGER_NAME, m_name);
    win::DDX_Text(pDX, IDC_LOGGER_SAVE_FACTOR, m_saveFactor);
    win::DDX_Check(pDX, IDC_LOGGER_SEND_RANGES, m_sendRanges);
}

BOOL CLoggerDlg::IsConditionInUse() const
{
    const CVexa95App* app = GetMeasurementApp();
    return app != nullptr ? app->IsConditionInUse() : FALSE;
}

void CLoggerDlg::Warn(const std::string& text)
{
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
}

BOOL CLoggerDlg::LoadCondition()
{
    if (m_givenName.empty()) {
        m_condition->Clear();
        m_condition->EnsureCondition();
        m_condition->SetChannelCounts(kNewConditionChannels, 0);
    } else if (!m_condition->Load(m_givenName, false, nullptr)) {
        ShowMessageBox(this, FormatText("計測条件の読み込みに失敗しました。\n\n計測条件名：%s\n", m_givenName.c_str()),
            "エラー", MB_OK | MB_ICONERROR);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_condition->EnsureCondition();
    m_name = m_givenName;
    return m_condition->GetCondition() != nullptr ? TRUE : FALSE;
}

BOOL CLoggerDlg::CreateLoggers()
{
    CVexa95App* app = GetMeasurementApp();
    if (app == nullptr || !app->InitConditionLoggers(m_condition.get(), m_loggers.get())) {
        ShowMessageBox(this,
            FormatText("機器ファイルの読み込みに失敗しました。\n\n計測条件名：%s\n", m_givenName.c_str()), "エラー",
            MB_OK | MB_ICONERROR);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    return TRUE;
}

int CLoggerDlg::ChannelCountOf(int logger) const
{
    CV4Logger* driver = m_loggers->GetLogger(logger);
    if (driver == nullptr)
        return 0;
    const int measured = std::clamp(driver->GetChannelMax(), 0, kMaxTotalChannels);
    const int further = std::clamp(driver->GetCalcChannelMax(), 0, kMaxTotalChannels);
    return std::min(measured + further, kMaxTotalChannels);
}

int CLoggerDlg::FirstChannelOf(int logger) const
{
    int first = 0;
    for (int i = 0; i < logger; ++i)
        first += ChannelCountOf(i);
    return first;
}

int CLoggerDlg::InstrumentChannelTotal() const
{
    return FirstChannelOf(m_loggers->GetCount());
}

// Calculation channels keep their settings; the measured ones follow the instruments.
void CLoggerDlg::MatchChannelCounts()
{
    const int measured = m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    ResizeMeasuredChannels(0, measured, InstrumentChannelTotal());
}

BOOL CLoggerDlg::ResizeMeasuredChannels(int first, int before, int after)
{
    const int measured = m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int calculation = m_condition->GetChannelCount(CConditionInfoAll::kCalculationChannels);
    const int resized = measured + after - before;
    // The set would refuse the counts while the channels moved.
    if (static_cast<long long>(resized) + calculation > CConditionInfoAll::kMaxChannels) {
        WriteLog("チャネル数 %d + %d は3000を超えるため、チャネルを変更しません\n", resized, calculation);
        return FALSE;
    }
    if (after > before) {
        m_condition->SetChannelCounts(resized, calculation);
        for (int k = 0; k < after - before; ++k)
            m_condition->InsertBlankChannel(first + before);
    } else if (after < before) {
        for (int k = 0; k < before - after; ++k)
            m_condition->RemoveChannel(first + after);
        m_condition->SetChannelCounts(resized, calculation);
    }
    m_loggers->FillConditionChannels(*m_condition, false);
    return TRUE;
}

void CLoggerDlg::ShowCalcCount()
{
    SetDlgItemText(
        IDC_LOGGER_CALC_COUNT, FormatText("%d", m_condition->GetChannelCount(CConditionInfoAll::kCalculationChannels)));
}

void CLoggerDlg::ShowInitialFields()
{
    const CConditionInfo& record = *m_condition->GetCondition();
    ShowCalcCount();
    m_saveFactor = record.Interval < 1 ? 1 : record.SaveInterval / record.Interval;
    const CVexa95App* app = GetMeasurementApp();
    const UINT options = app != nullptr ? app->GetOptionBits() : 0;
    if (options & kNoRangeSendingOption) {
        GetDlgItem(IDC_LOGGER_SEND_RANGES)->ShowWindow(SW_HIDE);
        m_sendRanges = FALSE;
    } else {
        m_sendRanges = record.SendRangeInfo != 0 ? TRUE : FALSE;
    }
    if (app != nullptr && app->IsMeasuring())
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    UpdateData(FALSE);
}

BOOL CLoggerDlg::ApplyCommonInputs(bool focusName)
{
    if (IsConditionInUse())
        return TRUE;
    if (!UpdateData(TRUE))
        return FALSE;
    if (m_name.empty()) {
        Warn("計測条件名を入力して下さい\n");
        if (focusName)
            GotoDlgCtrl(GetDlgItem(IDC_LOGGER_NAME));
        return FALSE;
    }
    m_name = ToFileNameForm(TrimRight(m_name));
    if (m_loggers->GetCount() == 0) {
        Warn("測定器情報を登録してください。\n");
        return FALSE;
    }
    const int measured = InstrumentChannelTotal();
    const int calculation = std::max(std::atoi(GetDlgItemText(IDC_LOGGER_CALC_COUNT).c_str()), 0);
    if (m_saveFactor < 1) {
        Warn("保存周期には、1以上を入力してください。\n");
        return FALSE;
    }
    int interval = m_loggers->GetLogger(0)->GetMinimumInterval();
    for (int i = 0; i < m_loggers->GetCount(); ++i) {
        CV4Logger* driver = m_loggers->GetLogger(i);
        const int minimum = driver->GetMinimumInterval();
        if (driver->IsFifoMode() && minimum > 0 && minimum < interval)
            interval = minimum;
    }
    CConditionInfo& record = *m_condition->GetCondition();
    record.Interval = interval;
    for (int i = 0; i < m_loggers->GetCount(); ++i)
        m_loggers->GetLogger(i)->SetInterval(interval);
    record.SaveInterval = interval * m_saveFactor;
    record.SendRangeInfo = m_sendRanges != FALSE ? 1 : 0;
    m_requestedMeasured = measured;
    m_requestedCalculation = calculation;
    m_condition->SetChannelCounts(measured, calculation);
    m_loggers->FillConditionChannels(*m_condition, false);
    CVexa95App* app = GetMeasurementApp();
    return app != nullptr ? app->ValidateCondition(m_condition.get(), m_loggers.get()) : TRUE;
}

// The counts checked are the ones the apply asked for: the set refuses to
// take counts past its limit and would keep the old ones.
BOOL CLoggerDlg::CheckCommonInputs()
{
    for (const std::string& existing : m_existingNames) {
        if (!EqualNoCase(existing, m_givenName) && EqualNoCase(existing, m_name)) {
            Warn(FormatText("同名の計測条件が存在します。別名に変更してください。\n\n計測条件名：%s", m_name.c_str()));
            return FALSE;
        }
    }
    const bool applied = !IsConditionInUse();
    const int measured
        = applied ? m_requestedMeasured : m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int calculation
        = applied ? m_requestedCalculation : m_condition->GetChannelCount(CConditionInfoAll::kCalculationChannels);
    if (measured <= 0) {
        Warn("計測チャネルを登録してください。\n");
        return FALSE;
    }
    const long long total = static_cast<long long>(measured) + calculation;
    if (total < 0 || total > kMaxTotalChannels) {
        Warn(FormatText("計測/演算チャネルは 合計 %d までです。\n", kMaxTotalChannels));
        return FALSE;
    }
    return TRUE;
}

void CLoggerDlg::RememberRangeSpans()
{
    m_openedSpans.clear();
    for (int i = 0; i < m_loggers->GetCount(); ++i) {
        CV4Logger* driver = m_loggers->GetLogger(i);
        for (int channel = 0; driver != nullptr && channel < ChannelCountOf(i); ++channel)
            m_openedSpans[{ driver, channel }] = DriverChannelSpan::Of(*driver, channel);
    }
}

void CLoggerDlg::ForgetRangeSpans(const CV4Logger* driver)
{
    std::erase_if(m_openedSpans, [driver](const auto& entry) { return entry.first.first == driver; });
}

// A channel's display span follows its range (or scaling) when that changed since the dialog opened, or when
// the channel is new; otherwise the span the user gave it stays.
void CLoggerDlg::SetDisplayLimits()
{
    const int measured = m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    for (int k = 0; k < measured; ++k) {
        int logger = -1;
        int channel = 0;
        m_loggers->FindChannel(k, logger, channel);
        CV4Logger* driver = m_loggers->GetLogger(logger);
        CDispChannelInfo* record = m_condition->GetChannel(k);
        if (driver == nullptr || record == nullptr)
            continue;
        const DriverChannelSpan span = DriverChannelSpan::Of(*driver, channel);
        const auto opened = m_openedSpans.find({ driver, channel });
        if (opened != m_openedSpans.end() && opened->second == span)
            continue;
        record->Min = span.min;
        record->Max = span.max;
    }
}

BOOL CLoggerDlg::WriteInstrumentFiles(const std::string& name)
{
    for (int i = 0; i < m_loggers->GetCount(); ++i) {
        const std::string path = CAllLogger::GetLoggerFilePath(m_condition->GetFolder(), name, i + 1);
        if (!m_loggers->GetLogger(i)->SaveSettingsToFile(path)) {
            ShowMessageBox(this, FormatText("ファイルの書き込みに失敗しました。\n\n%s\n", path.c_str()), "エラー",
                MB_OK | MB_ICONERROR);
            return FALSE;
        }
    }
    return TRUE;
}

// After a rename every file of the old title goes; otherwise only the files
// numbered past the instruments the condition now has.
void CLoggerDlg::DeleteStaleInstrumentFiles(const std::string& oldTitle, const std::string& name)
{
    for (int n = m_loggers->GetCount() + 1; n <= kMaxInstruments; ++n)
        m_loggers->DeleteLoggerFiles(m_condition->GetFolder(), name, n);
    if (!oldTitle.empty() && oldTitle != name)
        m_loggers->DeleteLoggerFiles(m_condition->GetFolder(), oldTitle, -1);
}

// Everything new is written and checked before any old file is removed, so a
// failed save leaves the condition as it was on disk.
BOOL CLoggerDlg::SaveCondition()
{
    SetDisplayLimits();
    CConditionInfo& record = *m_condition->GetCondition();
    const std::string oldTitle = record.Title;
    if (!WriteInstrumentFiles(m_name))
        return FALSE;
    if (!oldTitle.empty() && oldTitle != m_name)
        m_condition->RenameFiles(oldTitle, m_name);
    record.Title = m_name;
    if (!m_condition->Save(m_name, nullptr)) {
        record.Title = oldTitle;
        ShowMessageBox(this, FormatText("ファイルの書き込みに失敗しました。\n\n%s\n", m_condition->GetPath().c_str()),
            "エラー", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    DeleteStaleInstrumentFiles(oldTitle, m_name);
    m_loggers->DeleteAll();
    return TRUE;
}

void CLoggerDlg::RunChannelList()
{
    CVexa95App* app = GetMeasurementApp();
    if (app == nullptr)
        return;
    CChannelSetListDlg* list = app->CreateChannelSetListDialog(m_condition.get(), m_loggers.get(), nullptr);
    if (list == nullptr)
        return;
    list->DoModal();
    app->DeleteObject(list);
}

BOOL CLoggerDlg::EditInstrumentAt(int index)
{
    CV4Logger* driver = m_loggers->GetLogger(index);
    if (driver == nullptr)
        return FALSE;
    const int first = FirstChannelOf(index);
    const int before = ChannelCountOf(index);
    if (!driver->ShowSettingsDialog(index, 0))
        return FALSE;
    ResizeMeasuredChannels(first, before, ChannelCountOf(index));
    return TRUE;
}

void CLoggerDlg::RunMessageDialog()
{
    CConditionInfo& record = *m_condition->GetCondition();
    const std::vector<std::string> texts(record.PresetMessages.begin(), record.PresetMessages.end());
    CHisMsgEnvDlg dialog(texts, this);
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<std::string> edited;
    dialog.GetMessages(edited);
    for (std::size_t i = 0; i < record.PresetMessages.size() && i < edited.size(); ++i)
        record.PresetMessages[i] = edited[i];
}
