#pragma once
// A tool bar: buttons and separators by command id, drawn from an image
// list, optionally labelled (every button then as large as the widest
// label), the flat style, and tool tips from the frame's menu texts. A
// button click sends WM_COMMAND with its id to the frame; a separator can be
// widened into a placeholder on which a child window stands.

#include "win/frame/CControlBar.h"
#include "win/kernel/WindowStyles.h"

#include <memory>
#include <string>
#include <vector>

namespace win {

class CBitmap;
class CImageList;

class CToolBar : public CControlBar {
public:
    CToolBar();
    ~CToolBar() override;

    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
        const RECT& borders = RECT { 0, 0, 0, 0 }, UINT id = AFX_IDW_TOOLBAR);
    DWORD GetControlStyle() const { return m_controlStyle; }
    void ModifyControlStyle(DWORD remove, DWORD add);

    // The buttons of a registered tool-bar resource, and the images of the
    // bitmap of the same id when there is one.
    BOOL LoadToolBar(UINT resourceId);
    // ID_SEPARATOR makes a separator; buttons take images in their order.
    BOOL SetButtons(const std::vector<UINT>& ids);
    // The images of a registered bitmap resource, 16 pixels wide each, grey (192, 192, 192) transparent.
    BOOL LoadBitmap(UINT resourceId);
    // The bar draws from the list, which must outlive its use; the images take the list's size.
    void SetImageList(CImageList* list);
    CImageList* GetImageList() const;
    BOOL InsertButton(int index, UINT id, int image);

    int GetCount() const { return int(m_buttons.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // For a separator, image is its width.
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    BOOL SetButtonText(int index, const std::string& text);
    std::string GetButtonText(int index) const;
    void SetSizes(SIZE button, SIZE image);
    SIZE GetButtonSize() const { return m_buttonSize; }
    SIZE GetImageSize() const { return m_imageSize; }
    // In the bar's client coordinates.
    void GetItemRect(int index, RECT* rect) const;
    // The button's command text in the frame's menu (without mnemonic and accelerator), else its label.
    std::string GetToolTipText(int index) const;
    // The index of the button or separator at the point (client coordinates); -1 for none.
    int HitTest(POINT point) const;
    // A button held down stays sunken until it is let go; FALSE for an id the bar has not.
    BOOL PressButton(UINT id, BOOL press);
    BOOL IsButtonPressed(UINT id) const;

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnLButtonDown(POINT point);
    virtual void OnLButtonUp(POINT point);
    virtual void OnMouseMove(POINT point);

private:
    struct Button {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int image = 0;
        int separatorWidth = 8;
        std::string text;
    };

    bool IsHorizontal() const;
    int Extent(const Button& button, bool horizontal) const;
    // A control placed over a separator takes the state its id is given, as
    // a button does; a control nobody answers for stays as it is.
    void UpdateHostedControl(UINT id, CFrameWnd* target);
    void FitLabels();
    void Paint();
    void PaintButton(CDC& dc, int index);

    DWORD m_controlStyle = 0;
    std::vector<Button> m_buttons;
    SIZE m_buttonSize { 23, 22 };
    SIZE m_imageSize { 16, 15 };
    CImageList* m_imageList = nullptr;
    std::unique_ptr<CImageList> m_ownImages;
    int m_pressed = -1;
    int m_hover = -1;
};

} // namespace win
