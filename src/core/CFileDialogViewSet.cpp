/*
 * Posts the detail-view command instead of sending it, so it is handled after OnInitDone has
 * returned.
 */
#include "core/CFileDialogViewSet.h"
#include "win/kernel/CommandMessages.h"

void CFileDialogViewSet::OnInitDone()
{
    PostMessage(WM_COMMAND, ID_FILE_DIALOG_DETAIL_VIEW, 0);
}
