#pragma once
// The manual output of one value to up to five analogue or pulse-width
// outputs of one MX100 or MW100 unit of the running condition: the first
// channel's value on a needle meter and a slider over its span, typed or
// dragged, queued for every channel through the engine on "送   信".

#include "drivers/mx100/CMeterStatic.h"
#include "win/controls/CSliderCtrl.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CAllLogger;
class CAoOutputSource;
class CSamplingThread;
struct AoRangeInfo;

constexpr UINT IDD_MX100_AO_OUT = 640;
constexpr int IDC_MX100_AO_VALUE = 2940;
constexpr int IDC_MX100_AO_SEND = 2941;
constexpr int IDC_MX100_AO_METER = 2942;
constexpr int IDC_MX100_AO_SLIDER = 2943;
constexpr int IDC_MX100_AO_DEVICE = 2944;
constexpr int IDC_MX100_AO_CHANNEL1 = 2945;
constexpr int IDC_MX100_AO_UNIT = 2950;

class CMx100AoOutDlg : public win::CDialog {
public:
    static constexpr std::size_t kMaxChannels = 5;

    // Only the first five channel numbers are taken.
    CMx100AoOutDlg(int deviceIndex, const std::vector<int>& channels, CAllLogger* devices, CSamplingThread* engine,
        win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool CheckTarget();
    bool CheckChannel(const CAoOutputSource& source, std::size_t n, const AoRangeInfo& first);
    const CAoOutputSource* SourceOf() const;
    bool Refuse(const std::string& text);
    void OnSliderMoved();
    void OnValueLeft();
    void OnSend();
    double TypedValue() const;

    win::CSliderCtrl m_slider;
    CMeterStatic m_meter;
    std::string m_valueText;
    int m_deviceIndex;
    std::vector<int> m_channels;
    CAllLogger* m_devices;
    CSamplingThread* m_engine;
    int m_rangeCode = 0;
    double m_spanMaximum = 100.0;
    double m_spanMinimum = 0.0;
    int m_percent = 0;
};
