// The channel list's commands that talk to the instruments: receiving the
// channels' settings, sending them, and the strain initial balance and reset.

#include "app/services/CChannelSetListDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CMw100Services.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CVexa95App.h"
#include "app/services/DriverChannelSettings.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/CProgressDlg.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"

#include <functional>

namespace {

const char* const kTransferError = "エラー";
const char* const kTransferWarning = "警告";
// Takes the logger index, the model name and the CheckConfiguration() code in this order;
// ReportTransferFailure passes all three formats the same arguments, so they must keep the same
// placeholders.
const char* const kReceiveFailed = "%d:%s 測定器のチャネル設定受信に失敗しました。Error(%d)\n";
const char* const kSendFailed = "%d:%s 測定器のチャネル設定送信に失敗しました。Error(%d)\n";
const char* const kConfigurationSendFailed = "%d:%s 測定器の構成送信に失敗しました。Error(%d)\n";

// The progress window of a transfer of several rows; its Cancel does not stop the transfer.
class TransferProgress {
public:
    TransferProgress(const char* title, int count)
    {
        m_dialog.Create(nullptr);
        m_dialog.SetWindowText(title);
        // One step per selected row. TransferSelectedChannels also steps for the rows it skips, so
        // the bar reaches its end once the last row is handled.
        m_dialog.SetRange(0, count);
        m_dialog.SetStep(1);
    }
    // Takes the window away on every way out of the transfer, including the early returns after a
    // failure.
    ~TransferProgress() { m_dialog.DestroyWindow(); }
    // A copy would destroy the same window a second time.
    TransferProgress(const TransferProgress&) = delete;
    TransferProgress& operator=(const TransferProgress&) = delete;

    void Step() { m_dialog.StepIt(); }

private:
    CProgressDlg m_dialog;
};

// The wording of one strain command; RunStrainCommand picks the set by its flag. groupFailed takes
// the one-based instrument number, the other two are shown as they are.
struct StrainTexts {
    const char* confirm;
    const char* groupFailed;
    const char* failed;
};
const StrainTexts kBalanceTexts { "全ての歪みチャネルの初期バランスを実行します。よろしいですか？(Y/N)",
    "%d の初期バランス実行に失敗しました", "初期バランス実行に失敗しました" };
const StrainTexts kResetTexts { "全ての歪みチャネルを初期化します。よろしいですか？(Y/N)",
    "%d の歪みのリセットに失敗しました", "歪みのリセットに失敗しました" };

// For the places where the connection may already be gone, such as after a failed transfer.
void CloseIfConnected(CV4Logger& driver)
{
    if (driver.IsConnected())
        driver.Close();
}

} // namespace

// On TRUE the logger stays open and the caller has to close it. On FALSE the user has already been
// told, and a logger that had been opened is closed again, so callers just return.
BOOL CChannelSetListDlg::OpenAndCheck(int logger, bool checkCount)
{
    CV4Logger& driver = *m_loggers->GetLogger(logger);
    // Taken before Open() so that the sum can be compared with the one after it: 10 measured and 4
    // calculated channels before must still add up to 14 afterwards when checkCount is set.
    const int before = driver.GetChannelMax() + driver.GetCalcChannelMax();
    if (!driver.Open()) {
        ShowMessageBox(this, FormatText("%d:%s 測定器と接続できません。\n", logger, driver.GetModelName().c_str()),
            kTransferError, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (checkCount && driver.GetChannelMax() + driver.GetCalcChannelMax() != before) {
        driver.Close();
        ShowMessageBox(this,
            FormatText("%d:%s 設定されているチャネル数と実際のチャネル数が違います。\n", logger,
                driver.GetModelName().c_str()),
            kTransferWarning, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // Only -2 stops the transfer here; other results of the check let it go on.
    if (driver.CheckConfiguration() == -2) {
        driver.Close();
        ShowMessageBox(this,
            FormatText("%d:%s 設定と実際の構成が違います。再構築して下さい。\n", logger, driver.GetModelName().c_str()),
            kTransferWarning, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    return TRUE;
}

// Tells the user about a failed transfer and leaves the logger closed, so a caller only has to
// return FALSE. The driver's own error text is added below the message when there is one.
void CChannelSetListDlg::ReportTransferFailure(int logger, const char* format)
{
    CV4Logger& driver = *m_loggers->GetLogger(logger);
    // The code and the error text are fetched before the close, so that closing cannot affect what
    // is shown.
    const int code = driver.CheckConfiguration();
    const std::string reason = driver.GetErrorText();
    CloseIfConnected(driver);
    std::string text = FormatText(format, logger, driver.GetModelName().c_str(), code);
    if (!reason.empty())
        text += "\n" + reason + "\n";
    ShowMessageBox(this, text, kTransferError, MB_OK | MB_ICONERROR);
}

// Brings one channel's settings from its driver into the condition's record; a channel without a
// logger or a record is skipped. Callers run this only after ReceiveRangeInfo() has succeeded,
// since it does not fetch anything from the instrument first.
void CChannelSetListDlg::TakeChannelFromDriver(int channel)
{
    int logger = -1;
    int loggerChannel = 0;
    m_loggers->FindChannel(channel, logger, loggerChannel);
    CV4Logger* driver = logger >= 0 ? m_loggers->GetLogger(logger) : nullptr;
    CDispChannelInfo* record = m_condition->GetChannel(channel);
    if (driver != nullptr && record != nullptr)
        TakeDriverChannelSettings(*driver, loggerChannel, *record);
}

// Two or more selected rows limit the transfer to those channels; no row or a single one means
// every instrument. The condition is filled up and the rows redrawn only after complete success.
void CChannelSetListDlg::ReceiveFromInstruments()
{
    win::CWaitCursor wait;
    std::vector<int> rows;
    m_grid.GetSelectedItems(rows);
    const BOOL received = rows.size() >= 2 ? ReceiveSelectedChannels(rows) : ReceiveEveryInstrument();
    if (!received)
        return;
    m_loggers->FillConditionChannels(*m_condition, true);
    RefillRows();
}

// Keeps one instrument open at a time: when the logger changes, the previous one is finished and
// the next opened. Rows on loggers 0, 0, 1 give open 0, two transfers, finish 0, open 1, one
// transfer, finish 1. The first FALSE ends the run. As finish is not called after a failed
// transfer, the transfer callback must itself report the failure and close the logger.
BOOL CChannelSetListDlg::TransferSelectedChannels(const std::vector<int>& rows, const char* progressText,
    const std::function<BOOL(int logger, int loggerChannel, int row)>& transfer,
    const std::function<BOOL(int logger)>& finish)
{
    TransferProgress progress(progressText, static_cast<int>(rows.size()));
    int current = -1;
    for (int row : rows) {
        progress.Step();
        int logger = -1;
        int loggerChannel = 0;
        // Rows from MeasuredCount() on are not looked up, so their logger stays -1 and they are
        // skipped.
        if (row < MeasuredCount())
            m_loggers->FindChannel(row, logger, loggerChannel);
        if (logger < 0)
            continue;
        if (logger != current) {
            if (current >= 0 && !finish(current))
                return FALSE;
            // current names the logger that is open, and between finishing one and opening the
            // next there is none.
            current = -1;
            if (!OpenAndCheck(logger))
                return FALSE;
            current = logger;
        }
        if (!transfer(logger, loggerChannel, row))
            return FALSE;
    }
    // The loop finishes a logger only when another follows, so the last one is finished here. If
    // no row had a logger, nothing was opened and the result is TRUE.
    return current >= 0 ? finish(current) : TRUE;
}

BOOL CChannelSetListDlg::ReceiveSelectedChannels(const std::vector<int>& rows)
{
    const auto receive = [this](int logger, int loggerChannel, int row) {
        if (!m_loggers->GetLogger(logger)->ReceiveRangeInfo(loggerChannel)) {
            ReportTransferFailure(logger, kReceiveFailed);
            return FALSE;
        }
        // The row number is also the channel index, just as in the FindChannel() call that found
        // this logger.
        TakeChannelFromDriver(row);
        return TRUE;
    };
    const auto close = [this](int logger) {
        CloseIfConnected(*m_loggers->GetLogger(logger));
        return TRUE;
    };
    return TransferSelectedChannels(rows, "レンジ情報受信中...", receive, close);
}

// Reads all instruments before it touches the condition, so a failure at a later one leaves the
// channel records as they were.
BOOL CChannelSetListDlg::ReceiveEveryInstrument()
{
    for (int logger = 0; logger < m_loggers->GetCount(); ++logger) {
        if (!OpenAndCheck(logger))
            return FALSE;
        CV4Logger& driver = *m_loggers->GetLogger(logger);
        // -1 in place of a channel number asks for all channels of the instrument.
        if (!driver.ReceiveRangeInfo(-1)) {
            ReportTransferFailure(logger, kReceiveFailed);
            return FALSE;
        }
        driver.Close();
    }
    for (int channel = 0; channel < MeasuredCount(); ++channel)
        TakeChannelFromDriver(channel);
    return TRUE;
}

// Needs administrator mode and at least one selected row. Two or more rows send only those
// channels, a single row sends every instrument. RunStrainCommand goes on only if this returns
// TRUE.
BOOL CChannelSetListDlg::SendToInstruments()
{
    CVexa95App* app = GetMeasurementApp();
    if (app == nullptr || !app->CheckAdminMode(FALSE))
        return FALSE;
    std::vector<int> rows;
    if (m_grid.GetSelectedItems(rows) == 0)
        return FALSE;
    win::CWaitCursor wait;
    m_loggers->SyncChannelTexts(*m_condition, false);
    return rows.size() >= 2 ? SendSelectedChannels(rows) : SendEveryInstrument();
}

// Ends one logger's part of a selected send: the ranges have gone out channel by channel, and
// SendSettings() follows once for the whole instrument. A logger that is no longer connected has
// nothing to finish and counts as success.
BOOL CChannelSetListDlg::FinishSend(int logger)
{
    CV4Logger& driver = *m_loggers->GetLogger(logger);
    if (!driver.IsConnected())
        return TRUE;
    const bool sent = driver.SendSettings();
    driver.Close();
    if (!sent)
        ReportTransferFailure(logger, kConfigurationSendFailed);
    return sent ? TRUE : FALSE;
}

BOOL CChannelSetListDlg::SendSelectedChannels(const std::vector<int>& rows)
{
    const auto send = [this](int logger, int loggerChannel, int) {
        if (!m_loggers->GetLogger(logger)->SendRangeInfo(loggerChannel)) {
            ReportTransferFailure(logger, kSendFailed);
            return FALSE;
        }
        return TRUE;
    };
    return TransferSelectedChannels(rows, "レンジ情報送信中...", send, [this](int logger) { return FinishSend(logger); });
}

// A first MW100 unit reading the others over Modbus gathers their channels
// and sends their alarms at the end; its failure there is only reported.
BOOL CChannelSetListDlg::SendEveryInstrument()
{
    // The overall index of the current logger's first channel: after loggers with 10 and 20
    // channels the third starts at 30.
    int position = 0;
    for (int logger = 0; logger < m_loggers->GetCount(); ++logger) {
        // The channel count is checked here because position is added up from the counts; a
        // differing count would shift the channels of all later loggers.
        if (!OpenAndCheck(logger, true))
            return FALSE;
        CV4Logger& driver = *m_loggers->GetLogger(logger);
        m_loggers->CopyIntoServingMw100(logger, position);
        position += driver.GetChannelMax() + driver.GetCalcChannelMax();
        if (!driver.SendRangeInfo(-1)) {
            ReportTransferFailure(logger, kSendFailed);
            return FALSE;
        }
        if (!driver.SendSettings()) {
            ReportTransferFailure(logger, kConfigurationSendFailed);
            return FALSE;
        }
        driver.Close();
    }
    // Reached only after every logger has been sent to and closed.
    SendServedAlarms();
    return TRUE;
}

void CChannelSetListDlg::SendServedAlarms()
{
    CMw100Services* serving = m_loggers->GetServingMw100();
    if (serving == nullptr || serving->SendModbusAlarmSettings(-1))
        return;
    // The serving unit is the first logger, hence index 0 for its error text.
    const std::string text = "Modbus設定\n" + m_loggers->GetLogger(0)->GetErrorText() + "\n";
    ShowMessageBox(this, text, kTransferError, MB_OK | MB_ICONERROR);
}

// Balances the strain channels when the flag is true, otherwise resets them. A single selected row
// stands for all instruments and asks first; two or more rows limit the command to those channels
// and ask nothing.
void CChannelSetListDlg::RunStrainCommand(bool balance)
{
    const StrainTexts& texts = balance ? kBalanceTexts : kResetTexts;
    std::vector<int> rows;
    if (m_grid.GetSelectedItems(rows) == 0)
        return;
    if (rows.size() == 1 && ShowMessageBox(this, texts.confirm, "確認", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The instruments get the current settings first, and the command is dropped if that fails.
    // The send closes each logger, so they are opened again below.
    if (!SendToInstruments())
        return;
    auto openOrTell = [&](int logger) {
        if (m_loggers->GetLogger(logger)->Open())
            return true;
        ShowMessageBox(
            this, FormatText("%d の測定器と接続できません", logger + 1), kTransferError, MB_OK | MB_ICONERROR);
        return false;
    };
    // Closes the logger whether or not the command worked, so callers only have to report.
    auto runGroup = [&](int logger, const std::vector<int>& channels) {
        CV4Logger& driver = *m_loggers->GetLogger(logger);
        const bool done = balance ? driver.BalanceStrainChannels(channels) : driver.ResetStrainChannels(channels);
        driver.Close();
        return done;
    };
    if (rows.size() == 1) {
        for (int logger = 0; logger < m_loggers->GetCount(); ++logger) {
            if (!openOrTell(logger))
                return;
            CV4Logger& driver = *m_loggers->GetLogger(logger);
            const bool done = balance ? driver.BalanceAllStrainChannels(-1) : driver.ResetAllStrainChannels(-1);
            driver.Close();
            if (!done) {
                ShowMessageBox(this, texts.failed, kTransferError, MB_OK | MB_ICONERROR);
                return;
            }
        }
        return;
    }
    // Groups rows by logger as TransferSelectedChannels does, but collects the channel numbers and
    // passes them in one call per instrument: rows on loggers 0, 0, 1 give a call with two
    // channels and a call with one.
    int current = -1;
    std::vector<int> channels;
    for (int row : rows) {
        int logger = -1;
        int loggerChannel = 0;
        if (row < MeasuredCount())
            m_loggers->FindChannel(row, logger, loggerChannel);
        if (logger < 0)
            continue;
        if (logger != current) {
            if (current >= 0 && !runGroup(current, channels)) {
                ShowMessageBox(this, FormatText(texts.groupFailed, current + 1), kTransferError, MB_OK | MB_ICONERROR);
                return;
            }
            current = -1;
            if (!openOrTell(logger))
                return;
            current = logger;
            // The numbers count within one logger; any left over would address wrong channels on
            // the next.
            channels.clear();
        }
        channels.push_back(loggerChannel);
    }
    // No change of logger follows the last group, so it is run here.
    if (current >= 0 && !runGroup(current, channels))
        ShowMessageBox(this, texts.failed, kTransferError, MB_OK | MB_ICONERROR);
}
