#pragma once
// What the WT dialogs share: their working copy of a driver, the text of a
// failed meter operation and the list of element inputs.

#include <functional>
#include <memory>
#include <string>

class CWtSeries;
namespace win {
class CComboBox;
class CDialog;
} // namespace win

// A new driver of the WT kind from the program's factory, filled from the target.
std::unique_ptr<CWtSeries> NewWtWorkingCopy(const CWtSeries& target);
// The format with the driver's last error code, then its error text on a line of its own.
std::string WtFailureText(const char* format, CWtSeries& driver);
// Opens the driver's connection under the wait cursor, runs the operation and
// closes again. False with the failure text when the connection ("接続に失敗
// しました。") or the operation failed.
bool RunOnWtConnection(CWtSeries& driver, const std::function<bool(std::string& failure)>& operation,
    std::string& failure);
// Appends "U1" (item data 0), "I1" (1), "U2" (2) ... for the elements 1 to count (at most 6).
void AddWtElementInputs(win::CComboBox& combo, int count);
// A failed operation, in the error box.
void ShowWtError(win::CDialog& dialog, const std::string& text);
// Invalid input: the focus on the control, the warning box.
void ShowWtWarning(win::CDialog& dialog, int id, const std::string& text);
