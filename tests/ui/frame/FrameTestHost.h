#pragma once
// The application object of the frame tests: a plain application that
// answers the display objects' questions with fixed values and keeps the
// print settings the tests give it.

#include "app/CRegistryProfile.h"
#include "app/EventCommandInfo.h"
#include "app/SYSINFO_ITEM.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/kernel/CWinApp.h"

#include <string>
#include <vector>

class FrameTestHost : public win::CWinApp, public CDisplayObjectHost {
public:
    FrameTestHost()
        : win::CWinApp("FrameTest")
        , m_profile("Kavrent", "FrameTest")
    {
    }

    CConditionInfoAll* GetCurrentCondition() override { return nullptr; }
    int FindChannelByName(const std::string&, int, const CConditionInfoAll*) override { return -1; }
    void FillChannelCombo(const CConditionInfoAll*, win::CComboBox*, bool) override { }
    int FindChannelInList(const std::string&, const std::vector<int>&, const CConditionInfoAll*) override { return -1; }
    void FillChannelListBox(const CConditionInfoAll*, win::CListBox*, bool) override { }
    BOOL MeasureChannelLabels(const CConditionInfoAll*, int&, int&, int&) override { return FALSE; }
    std::string FormatColumns(const CDispChannelInfo&, int, int, int, bool) override { return std::string(); }
    CLevelSetDlg* CreateLevelSetDialog(const LEVEL_INFO&, UINT, win::CWnd*) override { return nullptr; }
    CLevelListDlg* CreateLevelListDialog(CLevelInfo&, UINT, win::CWnd*) override { return nullptr; }
    CDataMem* GetDataStore() override { return nullptr; }
    CDataMem* GetLastValueStore() override { return nullptr; }
    BOOL IsMeasuring() const override { return FALSE; }
    CGraphLayout* GetCurrentLayout() override { return nullptr; }
    int GetChannelAlarmLevel(int, COLORREF*, short*) override { return 0; }
    CAlarmInfo* GetAlarmTable() override { return nullptr; }
    CGetBuffer* GetCurrentRecord() override { return nullptr; }
    BOOL GetLevelColors(const CLevelInfo&, COLORREF&, COLORREF*) const override { return FALSE; }
    BOOL GetLevelColor(const CLevelInfo&, LEVEL_INFO&) const override { return FALSE; }
    BOOL IsLayoutChangeMode() const override { return FALSE; }
    COLORREF GetPageBackColor() const override { return 0xFFFFFF; }
    BOOL IsBackPrintColor() const override { return FALSE; }
    BOOL RequestAlarmSound() override { return FALSE; }
    BOOL IsViewerProgram() const override { return FALSE; }
    void SetSectionStartCopy(INT64) override { }
    void SetSectionEndCopy(INT64) override { }
    INT64 GetSectionStartCopy() const override { return -1; }
    INT64 GetSectionEndCopy() const override { return -1; }
    UINT GetOptionBits() const override { return 0; }
    CRegistryProfile& Profile() override { return m_profile; }
    std::string GetDefaultRefrigerant() const override { return "R134A"; }
    BOOL IsStartupPage() const override { return FALSE; }
    BOOL IsLoadingBootLayout() const override { return FALSE; }
    const std::vector<EventCommandInfo>& EventCommandsA() const override { return m_events; }
    const std::vector<EventCommandInfo>& EventCommandsB() const override { return m_events; }
    BOOL IsBlockedInMonitorMode(const EventCommandInfo*) const override { return FALSE; }
    BOOL IsRecordCommandAllowed(const EventCommandInfo*) const override { return TRUE; }
    const std::vector<SYSINFO_ITEM>& GetSystemInfoItems(BOOL) const override { return m_systemInfoItems; }
    int GetSystemInfoTypeIndex(int type) const override { return type; }

    RECT GetPrintArea() const override { return PrintArea; }
    void SetPrintArea(const RECT& area) override { PrintArea = area; }
    RECT GetPrintPageRect() const override { return PrintPageRect; }
    void SetPrintPageRect(const RECT& rect) override { PrintPageRect = rect; }
    int GetPrintFitMode() const override { return PrintFitMode; }
    void SetPrintFitMode(int mode) override { PrintFitMode = mode; }
    SIZE GetDefaultPageSize() const override { return DefaultPageSize; }
    void SetDefaultPageSize(SIZE size) override { DefaultPageSize = size; }

    RECT PrintArea { 0, 0, 2970, 2100 };
    RECT PrintPageRect {};
    int PrintFitMode = 0;
    SIZE DefaultPageSize { 800, 600 };

private:
    CRegistryProfile m_profile;
    std::vector<EventCommandInfo> m_events;
    std::vector<SYSINFO_ITEM> m_systemInfoItems;
};
