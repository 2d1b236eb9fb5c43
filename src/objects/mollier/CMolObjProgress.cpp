#include "objects/mollier/CMolObj.h"

#include "core/TextUtility.h"
#include "win/frame/CView.h"

namespace {

constexpr char kProgressText[] = "モリエル線図作成中...%d/100%%";

} // namespace

// A build without a total (nothing to count) stays at 0 %.
int CMolObj::ProgressPercent() const
{
    if (ProgressTotal <= 0)
        return 0;
    return static_cast<int>(static_cast<INT64>(ProgressPos) * 100 / ProgressTotal);
}

void CMolObj::BeginProgress(int total)
{
    ProgressPos = 0;
    ProgressTotal = total;
    if (!ProgressWindow)
        return;
    ProgressWindow->SetProgressRange(0, ProgressTotal);
    ProgressWindow->SetProgressPos(ProgressPos);
    ProgressWindow->SetProgressText(FormatText(kProgressText, ProgressPercent()));
    ProgressWindow->PumpMessages();
}

void CMolObj::StepProgress(int steps, int refresh)
{
    ProgressPos += steps;
    if (!refresh || !ProgressWindow)
        return;
    if (OwnerView != nullptr && IsOnCurrentPage()) {
        const RECT area = OnView(DrawRect);
        OwnerView->InvalidateRect(&area, FALSE);
    }
    ProgressWindow->SetProgressText(FormatText(kProgressText, ProgressPercent()));
    ProgressWindow->SetProgressPos(ProgressPos);
    ProgressWindow->PumpMessages();
}
