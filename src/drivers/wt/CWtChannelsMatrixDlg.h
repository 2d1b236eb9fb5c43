#pragma once
// What the WT200 and WT100 channel dialogs share: one check box per function
// and element; OK rebuilds the driver's whole channel list from the ticks.

#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CWtSeries;

constexpr int IDC_WT_MATRIX_FIRST = 3830;
constexpr int IDC_WT_MATRIX_TIME = 3898;
constexpr int IDC_WT_MATRIX_MATH = 3899;
constexpr int kWtMatrixColumns = 4;

struct WtMatrixRow {
    const char* key;
    const char* label;
    // A single box (TIME, MATH) counts as a one-column row.
    int box = 0;
};

class CWtChannelsMatrixDlg : public win::CDialog {
public:
    CWtChannelsMatrixDlg(
        UINT templateId, const char* caption, std::vector<WtMatrixRow> rows, CWtSeries* driver, win::CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    static int BoxId(int row, int column) { return IDC_WT_MATRIX_FIRST + kWtMatrixColumns * row + column; }

protected:
    void PrepareColumns();
    void ShowChannels();
    void StoreChannels();

private:
    int RowOf(const std::string& key) const;
    int IdOf(int row, int column) const;
    int ColumnCount(int row) const { return m_rows[row].box != 0 ? 1 : kWtMatrixColumns; }

    std::vector<WtMatrixRow> m_rows;
    CWtSeries* m_driver;
};
