/*
 * Adds messages to the history of the current condition and changes entries there.
 * AddPresetMessage and TakeRemoteMessage each make a record and pass it to SyncMessageHistory,
 * which publishes it and then sends the notifications. Editing takes another path: it changes the
 * entry in place under the history's lock and notifies nobody. The condition and scan pointers are
 * borrowed and have to outlive their use here.
 */
#include "app/shared/CMessageServices.h"

#include "acquisition/record/CGetBuffer.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgExchange.h"
#include "model/CHisMsgFreeDlg.h"
#include "model/CHisMsgInfo.h"
#include "model/ModelFactories.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>
#include <utility>

namespace {

// Calling an empty std::function would throw, so an unset notification is skipped.
void Notify(const std::function<void()>& notification)
{
    if (notification)
        notification();
}

} // namespace

// The size is fixed from here on; SetFreeMessage and the copy below rely on position 0 existing.
CMessageServices::CMessageServices()
    : m_presets(kPresetCount)
{
}

void CMessageServices::SetPresetMessages(const std::vector<std::string>& texts)
{
    // At most five texts fit behind position 0. Given two texts, positions 1 and 2 change and 3 to
    // 5 keep what they had.
    const std::size_t count = std::min(texts.size(), m_presets.size() - 1);
    std::copy_n(texts.begin(), count, m_presets.begin() + 1);
}

void CMessageServices::ClearPresetMessages()
{
    // Empties the free text at position 0 too; the number of positions stays.
    std::fill(m_presets.begin(), m_presets.end(), std::string());
}

BOOL CMessageServices::AddPresetMessage(int n)
{
    if (m_monitor)
        return FALSE;
    std::unique_ptr<CHisMsgDat> record(CreateHisMsgDat());
    if (!record)
        return FALSE;
    // The cast comes before the multiplication because present-day seconds times 1000 do not fit
    // in 32 bits. Without a display scan the time is 0.
    record->TimeMil = m_scan ? static_cast<INT64>(m_scan->GetTime()) * 1000 + m_scan->GetMilliseconds() : 0;
    record->Message = n >= 0 && n < kPresetCount ? m_presets[static_cast<std::size_t>(n)] : std::string();
    // If the history does not take the record, it is freed when this method returns.
    return SyncMessageHistory(record);
}

BOOL CMessageServices::SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record)
{
    if (m_monitor || !record || !m_condition || !m_condition->GetCondition())
        return FALSE;
    const CHisMsgExchange exchange(m_programFolder);
    // The record is passed by reference so that ownership can move on success and stay with the
    // caller on refusal.
    if (!exchange.Publish(*m_condition->GetCondition(), record))
        return FALSE;
    // Sent after the history has changed, so whoever reacts finds the new message there.
    Notify(m_notifications.HistoryReplaced);
    Notify(m_notifications.MessageAddedToSharedBlock);
    Notify(m_notifications.HistoryChanged);
    return TRUE;
}

BOOL CMessageServices::TakeRemoteMessage()
{
    const CHisMsgExchange exchange(m_programFolder);
    if (!win::FileExists(exchange.PathOf(CHisMsgExchange::kRemoteMessageFile))) {
        WriteLog("リモートメッセージファイルがありません: メッセージは追加されません\n");
        return FALSE;
    }
    // The result may be null; SyncMessageHistory refuses that, so it needs no test here.
    std::unique_ptr<CHisMsgDat> record = exchange.ReadRemoteMessage();
    return SyncMessageHistory(record);
}

BOOL CMessageServices::ApplyEditedMessage(int index, const std::string& text, INT64 seconds)
{
    if (!m_condition || !m_condition->GetCondition())
        return FALSE;
    CHisMsgInfo& history = m_condition->GetCondition()->HisMsg;
    history.Lock();
    CHisMsgDat* entry = history.GetAt(index);
    if (entry) {
        entry->Message = text;
        // Whole seconds become milliseconds: an entry at 5250 edited with 5 seconds ends at 5000.
        entry->TimeMil = seconds * 1000;
    }
    history.Unlock();
    // After the unlock the pointer is compared with null but no longer followed.
    return entry ? TRUE : FALSE;
}

BOOL CMessageServices::EditMessage(int index, win::CWnd* parent)
{
    if (!m_condition || !m_condition->GetCondition())
        return FALSE;
    CHisMsgInfo& history = m_condition->GetCondition()->HisMsg;
    history.Lock();
    const CHisMsgDat* entry = history.GetAt(index);
    // Time and text are copied under the lock, which is then released, so the history is not
    // blocked while the dialog is open.
    const INT64 seconds = entry ? entry->TimeMil / 1000 : 0;
    const std::string text = entry ? entry->Message : std::string();
    history.Unlock();
    if (!entry)
        return FALSE;
    CHisMsgFreeDlg dialog(seconds, parent);
    dialog.SetTitle("メッセージ変更");
    dialog.SetMessage(text);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Looks the entry up again by index under a new lock, and gives FALSE if there is none any
    // more.
    return ApplyEditedMessage(index, dialog.GetMessage(), dialog.GetTime());
}
