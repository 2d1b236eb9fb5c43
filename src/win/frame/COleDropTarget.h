#pragma once
// A window that takes data dragged onto it from this or another program. The
// owner derives, answers the effect a drop would have while the data are
// dragged over the window and takes the data at the drop. Points are the
// window's client coordinates, the key state MK_* flags.

#include "win/frame/COleDataObject.h"

#include <memory>

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;

namespace win {

class CWnd;

class COleDropTarget {
public:
    COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;
    virtual ~COleDropTarget();

    // FALSE without a window or when one is registered already.
    BOOL Register(CWnd* wnd);
    void Revoke();

    // DROPEFFECT_NONE refuses the drop at the point.
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, POINT point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, POINT point);
    virtual void OnDragLeave(CWnd* wnd);
    // Only after an effect other than none; the effect is the last one answered.
    // TRUE when the data were taken.
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, POINT point);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace win
