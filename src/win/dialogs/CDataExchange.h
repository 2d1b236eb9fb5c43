#pragma once
// Data exchange between a dialog's controls and its members, in both
// directions, with the validation the framework gives.

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {

class CDialog;
class CWnd;

// What Fail throws; UpdateData catches it.
struct DataExchangeFailure { };

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate);

    // The control a value is exchanged with; remembered for Fail.
    CWnd* PrepareCtrl(int id);
    CWnd* PrepareEditCtrl(int id);
    // Puts the focus on the last prepared control and ends the exchange as failed.
    [[noreturn]] void Fail();
    CWnd* GetLastControl() const { return m_lastControl; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    CWnd* m_lastControl = nullptr;
    bool m_lastIsEdit = false;
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
// Refuses a sign or any other text with "正の整数を入力してください。".
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Index of the checked radio of the group that starts at id, -1 for none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& value);
void DDX_CBString(CDataExchange* pDX, int id, std::string& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int id, SYSTEMTIME& value);
// After DDX_Text of an edit: limits what the user types to maxChars (cp932
// bytes) and refuses a longer text with the framework's message.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars);
// After DDX_Text of an integer: a value outside minValue to maxValue is
// refused with the framework's message.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue);

} // namespace win
