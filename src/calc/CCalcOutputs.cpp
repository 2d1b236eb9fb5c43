// The output functions and their state: digital and analogue points,
// controller texts, messages to the main window and PRINT.

#include "calc/CCalc.h"

#include "calc/CalcArgument.h"
#include "calc/CalcText.h"
#include "core/ControllerDevice.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MessageQueue.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kMaxCommandText = 1023;
constexpr int kLowestControllerWord = -32768;
constexpr int kHighestControllerWord = 65535;
constexpr int kMaxPrintValues = 11;

using calcargument::Int;

double Arg(const double* values, int count, int i)
{
    return i < count ? values[i] : 0;
}

bool IsUnit(int unit)
{
    return unit >= 0 && unit < CCalc::kUnits;
}

std::string PointName(int point)
{
    return point <= 700 ? FormatText("%03d", point) : FormatText("I%02d", point - 700);
}

// The length of a numeric conversion at text[at] ("%" flags width precision
// and one of g, f, e, E), 0 when it is something else.
std::size_t NumericConversionLength(const std::string& text, std::size_t at)
{
    std::size_t i = at + 1;
    while (i < text.size() && std::strchr("-+ #0", text[i]))
        ++i;
    for (int digits = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 3; ++digits)
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (int digits = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 3;
             ++digits)
            ++i;
    }
    if (i < text.size() && std::strchr("gfeE", text[i]))
        return i + 1 - at;
    return 0;
}

} // namespace

std::string CCalc::FormatPrintText(const std::string& format, const double* values, int count)
{
    std::string out;
    int used = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const std::size_t length = used < kMaxPrintValues ? NumericConversionLength(format, i) : 0;
        if (length == 0) {
            out += '%';
            continue;
        }
        out += FormatText(format.substr(i, length).c_str(), Arg(values, count, used++));
        i += length - 1;
    }
    return out;
}

double CCalc::Print(const double* values, int count)
{
    const int literal = Int(Arg(values, count, 0));
    if (literal < 0 || literal >= static_cast<int>(m_literals.size()))
        return 0;
    std::string format = m_literals[static_cast<std::size_t>(literal)];
    for (const char* tab : { "\\t", "\\T" })
        calctext::ReplaceAll(format, tab, "\t");
    for (const char* feed : { "\\n", "\\N" })
        calctext::ReplaceAll(format, feed, "\n");
    for (const char* conversion : { "%G", "%D", "%d" })
        calctext::ReplaceAll(format, conversion, "%g");
    DebugPrint("%s", FormatPrintText(format, values + std::min(count, 1), std::max(count - 1, 0)).c_str());
    return 0;
}

double CCalc::OutputFunction(int id, const double* values, int count)
{
    auto a = [values, count](int i) { return Arg(values, count, i); };
    switch (id) {
    case 64:
        SetDigitalOutput(Int(a(0)), Int(a(1)), a(2));
        return 0;
    case 80: {
        const int unit = Int(a(0));
        const int point = Int(a(1));
        return IsUnit(unit) && point >= 1 && point <= kDigitalPoints ? m_bitStates[unit][point - 1] : 0;
    }
    case 79:
        SetAnalogueOutput(Int(a(0)), Int(a(1)), a(2));
        return 0;
    case 81: {
        const int unit = Int(a(0));
        const int point = Int(a(1));
        return IsUnit(unit) && point >= 1 && point <= kAnaloguePoints ? m_unitValues[unit][point - 1] : 0;
    }
    case 73:
        QueueDigital(0, FormatText("%02d", std::clamp(Int(a(0)), 1, 60)), std::clamp(Int(a(1)), 0, 10000));
        return 0;
    case 90: case 91: case 92: case 93:
        WriteController(id, values, count);
        return 0;
    case 71: {
        const int literal = Int(a(1));
        if (!m_noBranch && m_window && literal >= 0 && literal < static_cast<int>(m_literals.size()))
            SendToMainWindow(kSetChannelUnitMessage, static_cast<WPARAM>(Int(a(0)) - 1),
                reinterpret_cast<LPARAM>(m_literals[static_cast<std::size_t>(literal)].c_str()), false);
        return 0;
    }
    case 65:
        SendToMainWindow(kSetSaveIntervalMessage, static_cast<WPARAM>(Int(a(0))), Int(a(1)), false);
        return 0;
    case 66:
        SendToMainWindow(kSaveStartMessage, 0, 0, false);
        return 0;
    case 67:
        SendToMainWindow(kSaveStopMessage, 0, 0, false);
        return 0;
    default:
        SendToMainWindow(kSamplingStopMessage, 0, 0, true);
        return 0;
    }
}

void CCalc::SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam, bool post) const
{
    if (!m_window)
        return;
    win::CWinApp* app = win::AfxGetApp();
    if (!app || !app->m_pMainWnd)
        return;
    const win::HWND window = app->m_pMainWnd->GetSafeHwnd();
    if (post)
        win::PostMessage(window, message, wParam, lParam);
    else
        win::SendMessage(window, message, wParam, lParam);
}

void CCalc::SetDigitalOutput(int unit, int point, double state)
{
    if (!IsUnit(unit) || point < 1 || point > kDigitalPoints)
        return;
    const int value = Int(state);
    const BYTE on = value != 0 ? 1 : 0;
    if (m_bitStates[unit][point - 1] == on)
        return;
    QueueDigital(unit, PointName(point), value);
    m_bitStates[unit][point - 1] = on;
}

void CCalc::SetAnalogueOutput(int unit, int point, double value)
{
    if (!IsUnit(unit) || point < 1 || point > kAnaloguePoints)
        return;
    CALC_AO_REQUEST request;
    request.unit = unit;
    request.point = point;
    request.value = value;
    CALC_AO_REQUEST& last = m_lastAoRequests[unit][point - 1];
    if (std::memcmp(&request, &last, sizeof request) != 0)
        m_aoRequests.push_back(request);
    last = request;
}

void CCalc::QueueDigital(int unit, const std::string& point, int value)
{
    CALC_REQUEST& request = m_doRequests.emplace_back();
    request.type = CALC_REQUEST::kDigitalOutput;
    request.unit = unit;
    std::snprintf(
        request.point, sizeof request.point, "%s", win::TruncateBytes(point, sizeof request.point - 1).c_str());
    request.value = value;
}

// unit, literal naming the device (a letter and an address), values.
void CCalc::WriteController(int id, const double* values, int count)
{
    const int literal = Int(Arg(values, count, 1));
    if (count < 3 || literal < 0 || literal >= static_cast<int>(m_literals.size()))
        return;
    const std::string& device = m_literals[static_cast<std::size_t>(literal)];
    const std::string head = ControllerDeviceText(device);
    static const char* const kHeads[] = { "BW,%s,", "WW,%s", "LW,%s", "FW,%s" };
    std::string text = FormatText(kHeads[id - 90], head.c_str());
    for (int i = 2; i < count; ++i) {
        const int value = Int(values[i]);
        if (id == 90) {
            text += FormatText("%d", value);
        } else if (id == 91) {
            // A value that a word cannot hold is refused, not wrapped into another.
            if (value < kLowestControllerWord || value > kHighestControllerWord) {
                WriteLog("ワード書き込みを送信しません。16ビットに収まらない値です[%s,%d]\n", head.c_str(), value);
                return;
            }
            text += FormatText(",%d", static_cast<unsigned short>(value));
        } else if (id == 92) {
            text += FormatText(",%08lX", static_cast<unsigned long>(static_cast<std::uint32_t>(value)));
        } else {
            const float single = static_cast<float>(values[i]);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &single, sizeof bits);
            text += FormatText(",%08lX", static_cast<unsigned long>(bits));
        }
    }
    QueueCommandText(literal, Int(values[0]), win::TruncateBytes(text, kMaxCommandText));
}

void CCalc::QueueCommandText(int literal, int unit, const std::string& text)
{
    std::string& last = m_lastControllerTexts[static_cast<std::size_t>(literal)];
    if (m_noBranch || !IsUnit(unit) || text == last)
        return;
    CALC_REQUEST& request = m_doRequests.emplace_back();
    request.type = CALC_REQUEST::kCommandText;
    request.unit = unit;
    std::snprintf(request.text, sizeof request.text, "%s", win::TruncateBytes(text, sizeof request.text - 1).c_str());
    last = text;
}

BOOL CCalc::TakeDoRequests(std::vector<CALC_REQUEST>& requests)
{
    if (m_doRequests.empty())
        return FALSE;
    requests = m_doRequests;
    m_doRequests.clear();
    return TRUE;
}

BOOL CCalc::TakeAoRequests(std::vector<CALC_AO_REQUEST>& requests)
{
    if (m_aoRequests.empty())
        return FALSE;
    requests = m_aoRequests;
    m_aoRequests.clear();
    return TRUE;
}

int CCalc::SetBitState(int unit, int point, int state)
{
    if (!IsUnit(unit) || point < 1 || point > kDigitalPoints)
        return 0;
    if (state != -1)
        m_bitStates[unit][point - 1] = state != 0 ? 1 : 0;
    return state;
}

double CCalc::SetUnitValue(int unit, int point, double value)
{
    if (!IsUnit(unit) || point < 1 || point > kAnaloguePoints)
        return 0;
    m_unitValues[unit][point - 1] = value;
    return value;
}
