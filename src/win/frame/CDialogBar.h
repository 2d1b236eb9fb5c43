#pragma once
// A bar as large as its dialog template, docked like the other bars, that
// holds the windows its owner makes on it (a child dialog, say). Its size is
// the template's until a bar of dynamic size answers for itself
// (CalcDynamicLayout).

#include "win/dialogs/DialogTemplate.h"
#include "win/frame/CControlBar.h"

namespace win {

class CDialogBar : public CControlBar {
public:
    // FALSE when the bar's window cannot be made.
    BOOL Create(CWnd* parent, const DialogTemplate& barTemplate, DWORD style, UINT id);

    // Stretched, as long as the edge allows along it; else the template's size.
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The bar's windows take no commands of their own.
    void OnUpdateCmdUI(CFrameWnd*) override { }

    SIZE GetDefaultSize() const { return m_sizeDefault; }

protected:
    static constexpr LONG kStretched = 32767;

    SIZE m_sizeDefault {};
};

} // namespace win
