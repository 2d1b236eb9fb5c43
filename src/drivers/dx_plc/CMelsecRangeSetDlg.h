#pragma once
// The page of one MELSEC channel: the data type its registers hold, the
// input range scaled to the output range with its decimals and unit, and the
// two alarm levels every controller page has. A channel of a bit device shows 0 to 1 and cannot be changed
// but for its alarms. The controller is only read, so the page has no send
// or receive.

#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/CPlcChannelPage.h"

#include <string>

class CMelsecPLC;

constexpr UINT IDD_MELSEC_RANGE_SET = 703;
constexpr int IDC_MELSEC_DECIMALS = 3531;
constexpr int IDC_MELSEC_INPUT_MAX = 3532;
constexpr int IDC_MELSEC_INPUT_MIN = 3533;
constexpr int IDC_MELSEC_OUTPUT_MAX = 3534;
constexpr int IDC_MELSEC_OUTPUT_MIN = 3535;
constexpr int IDC_MELSEC_UNIT = 2856;
// The data-type buttons: the first + InputDataType 0 ... 4.
constexpr int IDC_MELSEC_TYPE_FIRST = 3516;
constexpr int kMelsecTypeButtons = 5;

class CMelsecRangeSetDlg : public CPlcChannelPage {
public:
    CMelsecRangeSetDlg();

    // Copies the driver's record of the channel and makes the window in parent.
    BOOL CreateForChannel(win::CWnd* parent, CMelsecPLC* driver, int channel, int top);
    // The controls into the record and the record to the driver; false when
    // the controls do not read.
    bool StoreSettings();

    const CMelsecRangeInfo& GetWorkInfo() const { return WorkInfo; }

    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    CRangeInfo& Record() override { return WorkInfo; }
    const CRangeInfo& Record() const override { return WorkInfo; }
    void ShowPage() override;
    bool StorePage() override { return StoreSettings(); }

private:
    // The numbers and unit of the record into the members the controls show.
    void ShowValues(const CMelsecRangeInfo& record);
    void ShowBitChannel();
    void ShowWordChannel();
    void EnableValueControls(bool on);
    void OnDataTypeChosen();
    void OnInputMinimumLeft();
    // The type of the button checked; -1 with none.
    int CheckedType() const;

    CMelsecRangeInfo WorkInfo;
    double m_inputMax = 0.0;
    double m_inputMin = 0.0;
    double m_outputMax = 0.0;
    double m_outputMin = 0.0;
    int m_decimals = 0;
    std::string m_unit;
    int m_dataType = -1;
    bool m_bitChannel = false;
};
