#pragma once
// What the display objects and their dialogs need of the program's
// application object: the current condition and its channels, the level
// dialogs, the event commands of buttons, the profile, the build options and
// the print settings of the page in print.
// The application implements it; tests fake it.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CAlarmInfo;
class CConditionInfoAll;
class CDataMem;
class CDispChannelInfo;
class CGetBuffer;
class CGraphLayout;
class CLevelInfo;
class CLevelListDlg;
class CLevelSetDlg;
class CRegistryProfile;
class LEVEL_INFO;
struct EventCommandInfo;
struct SYSINFO_ITEM;

namespace win {
class CComboBox;
class CListBox;
class CWnd;
} // namespace win

class CDisplayObjectHost {
public:
    virtual ~CDisplayObjectHost() = default;

    // Null while no condition is loaded.
    virtual CConditionInfoAll* GetCurrentCondition() = 0;
    // The channel number of the first channel from start whose name matches; -1 when none.
    virtual int FindChannelByName(const std::string& name, int start, const CConditionInfoAll* condition = nullptr) = 0;
    virtual void FillChannelCombo(const CConditionInfoAll* condition, win::CComboBox* combo, bool calculationOff) = 0;
    // The caller runs the dialog modally and deletes it; null when it cannot be made.
    virtual CLevelSetDlg* CreateLevelSetDialog(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent) = 0;
    virtual CLevelListDlg* CreateLevelListDialog(CLevelInfo& levels, UINT flags, win::CWnd* parent) = 0;

    // The recorded scans of the running measurement and those of the
    // previous data file; null when there are none.
    virtual CDataMem* GetDataStore() = 0;
    virtual CDataMem* GetLastValueStore() = 0;
    virtual BOOL IsMeasuring() const = 0;
    // The layout of the running display; null before start-up made it.
    virtual CGraphLayout* GetCurrentLayout() = 0;
    // The page layout is being edited.
    virtual BOOL IsLayoutChangeMode() const = 0;
    // The alarm level (counted from 1) shown for the channel, with its colour; 0 without an alarm.
    // It evaluates the shown record, which is how the viewer finds alarms.
    virtual int GetChannelAlarmLevel(int channel, COLORREF* colour = nullptr, short* kind = nullptr) = 0;
    // The measurement program's alarm table; null in the viewer and before start-up made it.
    virtual CAlarmInfo* GetAlarmTable() = 0;
    // The record the objects read values from: the newest scan, in the viewer the record at the
    // display point; null before start-up made it.
    virtual CGetBuffer* GetCurrentRecord() = 0;
    // TRUE for the first entry of the list that holds now, with its colour and (when asked) its second colour.
    virtual BOOL GetLevelColors(const CLevelInfo& levels, COLORREF& colour, COLORREF* colour2) const = 0;
    // TRUE for the first entry of the list that holds now: the result, made by the caller, becomes a copy of it
    // with the colour it gives; without a match the result stays as it was.
    virtual BOOL GetLevelColor(const CLevelInfo& levels, LEVEL_INFO& result) const = 0;
    // The page background of the environment and whether printing keeps background colours.
    virtual COLORREF GetPageBackColor() const = 0;
    virtual BOOL IsBackPrintColor() const = 0;
    // A meter's value is in its red zone: asks for the alarm sound of this batch of scans. FALSE where the
    // program sounds none (the viewer).
    virtual BOOL RequestAlarmSound() = 0;
    // TRUE in the viewer: the objects show recorded data at the display point and the trend takes its
    // cursors, sections and record-counted time axis.
    virtual BOOL IsViewerProgram() const = 0;
    // The application's copy of the active trend's section (records, -1 not set); only trends write it.
    virtual void SetSectionStartCopy(INT64 record) = 0;
    virtual void SetSectionEndCopy(INT64 record) = 0;
    virtual INT64 GetSectionStartCopy() const = 0;
    virtual INT64 GetSectionEndCopy() const = 0;

    virtual UINT GetOptionBits() const = 0;
    virtual CRegistryProfile& Profile() = 0;
    // The fluid a newly placed Mollier chart shows.
    virtual std::string GetDefaultRefrigerant() const = 0;

    // The start-up screen is shown, or its layout is being loaded.
    virtual BOOL IsStartupPage() const = 0;
    virtual BOOL IsLoadingBootLayout() const = 0;
    // The event commands of the running display and of the start-up screen.
    virtual const std::vector<EventCommandInfo>& EventCommandsA() const = 0;
    virtual const std::vector<EventCommandInfo>& EventCommandsB() const = 0;
    virtual BOOL IsBlockedInMonitorMode(const EventCommandInfo* entry) const = 0;
    // FALSE for a recording command that cannot run now (start while recording, stop while not, a monitor
    // instance); TRUE for every other entry and for none.
    virtual BOOL IsRecordCommandAllowed(const EventCommandInfo* entry) const = 0;
    // The system-information items of the start-up screen or of the running display, in the order offered.
    virtual const std::vector<SYSINFO_ITEM>& GetSystemInfoItems(BOOL startupPage) const = 0;
    // The item of an information object of an older layout, as the items are numbered now; 0 for none.
    virtual int GetSystemInfoTypeIndex(int type) const = 0;

    // The print area (0.1 mm) and the page rectangle it shows, both set by
    // the page view before it prints; objects scale their lengths by them.
    virtual RECT GetPrintArea() const = 0;
    virtual void SetPrintArea(const RECT& area) = 0;
    virtual RECT GetPrintPageRect() const = 0;
    virtual void SetPrintPageRect(const RECT& rect) = 0;
    // The print fit mode last used (a page's PrintSizeFix).
    virtual int GetPrintFitMode() const = 0;
    virtual void SetPrintFitMode(int mode) = 0;
    // The size a page takes when it has none of its own.
    virtual SIZE GetDefaultPageSize() const = 0;
    virtual void SetDefaultPageSize(SIZE size) = 0;

    // The position within the list of the first channel whose tag, then
    // title, matches; -1 when none.
    virtual int FindChannelInList(
        const std::string& name, const std::vector<int>& channels, const CConditionInfoAll* condition = nullptr)
        = 0;
    // One item per measured channel, then (unless calculationOff) per
    // computed channel, with the channel index as item data.
    virtual void FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff) = 0;
    // The widest channel-number, title and tag texts of the set's channels, in characters; FALSE without a set.
    virtual BOOL MeasureChannelLabels(
        const CConditionInfoAll* condition, int& numberWidth, int& titleWidth, int& tagWidth)
        = 0;
    // The one-line label of the channel choosers: number, title and tag padded to the widths.
    virtual std::string FormatColumns(
        const CDispChannelInfo& channel, int numberWidth, int titleWidth, int tagWidth, bool alwaysTag)
        = 0;
};

// The running program's host; null when the application object is none.
CDisplayObjectHost* GetDisplayObjectHost();
