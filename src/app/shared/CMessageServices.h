#pragma once
// The message services of the application: the preset message texts, adding
// a message to the current condition's message history and telling the other
// programs through the exchange files, taking a message another program left,
// and changing one history entry.

#include "win/kernel/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CConditionInfoAll;
class CGetBuffer;
class CHisMsgDat;
namespace win {
class CWnd;
}

class CMessageServices {
public:
    static constexpr int kPresetCount = 6;

    // What the application does once a message was added: post 0x83FB to the
    // program windows, set the message bit of the shared block, post 0x83FC
    // to its main window. An empty one is left out.
    struct Notifications {
        std::function<void()> HistoryReplaced;
        std::function<void()> MessageAddedToSharedBlock;
        std::function<void()> HistoryChanged;
    };

    CMessageServices();

    void SetProgramFolder(const std::string& folder) { m_programFolder = folder; }
    void SetMonitorInstance(bool monitor) { m_monitor = monitor; }
    void SetCurrentCondition(CConditionInfoAll* condition) { m_condition = condition; }
    void SetDisplayScan(const CGetBuffer* scan) { m_scan = scan; }
    void SetNotifications(Notifications notifications) { m_notifications = std::move(notifications); }

    // Text i goes to preset position i + 1; position 0 (the free text) is never touched.
    void SetPresetMessages(const std::vector<std::string>& texts);
    void ClearPresetMessages();
    void SetFreeMessage(const std::string& text) { m_presets[0] = text; }
    const std::vector<std::string>& GetPresetMessages() const { return m_presets; }

    // A message at the display scan's time with preset text n (empty outside 0 to 5).
    BOOL AddPresetMessage(int n);
    // Adds the record and tells the other programs. TRUE: the history owns
    // it; FALSE (monitor instance, no condition, a message of the same time
    // already there): the record stays with the caller.
    BOOL SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record);
    // The message another program left in its exchange file; a missing file adds nothing.
    BOOL TakeRemoteMessage();
    // Entry index gets the text and the time in whole seconds (the milliseconds go).
    BOOL ApplyEditedMessage(int index, const std::string& text, INT64 seconds);
    // Lets the user change entry index in the free-message dialog; FALSE for
    // no such entry or Cancel.
    BOOL EditMessage(int index, win::CWnd* parent = nullptr);

private:
    std::vector<std::string> m_presets;
    std::string m_programFolder;
    bool m_monitor = false;
    CConditionInfoAll* m_condition = nullptr;
    const CGetBuffer* m_scan = nullptr;
    Notifications m_notifications;
};
