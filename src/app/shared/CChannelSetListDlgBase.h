#pragma once
// What the channel list is in both programs: one grid row per channel of a
// condition, the search by tag or title, the expressions, the copy of rows
// as text, the tag check of OK and the kept layout. The measurement program
// adds the instruments and the text exchange, the viewer its display edits.

#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CWndResize.h"
#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CConditionInfoAll;
class CDispChannelInfo;

constexpr UINT IDD_CHANNEL_SET_LIST = 581;
constexpr int IDC_CHANNEL_LIST_SEARCH_LABEL = 4486;
constexpr int IDC_CHANNEL_LIST_SEARCH = 4487;
constexpr int IDC_CHANNEL_LIST_GRID = 2010;
constexpr int IDC_CHANNEL_LIST_EDIT = 2011;
constexpr int IDC_CHANNEL_LIST_RECEIVE = 2012;
constexpr int IDC_CHANNEL_LIST_SEND = 2013;
constexpr int IDC_CHANNEL_LIST_EXPRESSIONS = 2014;
constexpr int IDC_CHANNEL_LIST_BALANCE = 2015;
constexpr int IDC_CHANNEL_LIST_STRAIN_RESET = 2016;
constexpr int IDC_CHANNEL_LIST_UNUSED_2017 = 2017;
constexpr int IDC_CHANNEL_LIST_UNUSED_2004 = 2004;
constexpr int IDC_CHANNEL_LIST_UNUSED_2019 = 2019;
constexpr int IDC_CHANNEL_LIST_IMPORT = 2020;
constexpr int IDC_CHANNEL_LIST_EXPORT = 2021;
constexpr UINT ID_CHANNEL_LIST_COPY = 32852;

class CChannelSetListDlgBase : public win::CDialog {
public:
    static constexpr int kDecimalsColumnKey = 31;
    static constexpr int kSearchRowsAbove = 10;

    ~CChannelSetListDlgBase() override;

    virtual void RefillRows();
    virtual void RefreshRow(int row, BOOL edited) = 0;
    virtual void StoreExpressions();
    virtual void LoadExpressions();
    virtual void EditExpressions();
    virtual void LoadPlacement();
    virtual void SavePlacement();

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

    const std::string& GetExpressionText() const { return m_expressions; }
    // The condition the list edits.
    CConditionInfoAll* GetCondition() const { return m_condition; }

protected:
    // The placement section outlives the dialog (a literal).
    CChannelSetListDlgBase(CConditionInfoAll* condition, const char* placementSection, win::CWnd* parent);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Button 2011 and a double click on the list.
    virtual void EditSelectedChannels() = 0;

    BOOL HasCalculationChannels() const;
    int MeasuredCount() const;
    int ColumnOf(int key) const;
    void HideControls(std::initializer_list<int> ids);
    // The focused row when Shift is held and a row has the focus, else the first of rows.
    int EditedRow(const std::vector<int>& rows) const;
    // Two channels with one non-empty tag are refused with both numbers.
    BOOL CheckUniqueTags();
    // Another channel's settings that keep the target's name, tag, numbering and place.
    static void CopyKeepingOwnIdentity(const CDispChannelInfo& source, CDispChannelInfo& target);
    void CopyRows();
    int DecimalsText(int row) const;

    CConditionInfoAll* m_condition;
    CListCtrlEx m_grid;
    CWndResize m_resize;
    std::string m_expressions;
    std::vector<std::string> m_titles;
    std::vector<int> m_columnKeys;

private:
    void SetUpResizer();
    void SearchFromTop();
    void SearchAgain(bool backward);
    void ShowHit(int row, int rowsAbove);

    const char* m_placementSection;
    win::CEdit m_search;
};
