#include "drivers/common/PageEditClamps.h"

#include "core/TextUtility.h"
#include "win/dialogs/CDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kFewestDecimals = -1;
constexpr int kMostDecimals = 4;
constexpr double kRawLimit = 30000.0;

} // namespace

namespace PageEditClamps {

double NumberIn(const win::CDialog& page, int id)
{
    return std::atof(page.GetDlgItemText(id).c_str());
}

int IntegerIn(const win::CDialog& page, int id)
{
    return std::atoi(page.GetDlgItemText(id).c_str());
}

void SetNumber(win::CDialog& page, int id, double value, int decimals)
{
    page.SetDlgItemText(id, FormatText("%.*f", decimals, value));
}

void ClampNumber(win::CDialog& page, int id, double lower, double upper, int decimals)
{
    SetNumber(page, id, std::clamp(NumberIn(page, id), std::min(lower, upper), std::max(lower, upper)), decimals);
}

int ClampDecimals(win::CDialog& page, int id)
{
    int decimals = IntegerIn(page, id);
    if (decimals < kFewestDecimals)
        decimals = 0;
    decimals = std::min(decimals, kMostDecimals);
    page.SetDlgItemText(id, FormatText("%d", decimals));
    return decimals;
}

void ClampScaleLimit(win::CDialog& page, int id, int decimalsId)
{
    const int decimals = ClampDecimals(page, decimalsId);
    const double limit = kRawLimit * std::pow(10.0, -decimals);
    ClampNumber(page, id, -limit, limit, decimals);
}

void ClampSpanLimit(win::CDialog& page, int id, int decimalsId)
{
    const double value = NumberIn(page, id);
    int decimals = IntegerIn(page, decimalsId);
    if (value > kRawLimit || value < -kRawLimit) {
        decimals = 0;
        SetNumber(page, id, value > 0 ? kRawLimit : -kRawLimit, 0);
    } else {
        SetNumber(page, id, value, decimals);
    }
    page.SetDlgItemText(decimalsId, FormatText("%d", decimals));
}

} // namespace PageEditClamps
