#pragma once
// One rule of a dialog resizer: how far one control moves right and down and
// grows wider and taller, each as a share of the dialog's growth beyond its
// designed size.

#include "win/kernel/WinTypes.h"
#include "win/kernel/WindowPositions.h"


namespace win {
class CWnd;
}

class CWndResizeInfo {
public:
    static constexpr int kMoveX = 0x01;
    static constexpr int kMoveY = 0x02;
    static constexpr int kGrowX = 0x04;
    static constexpr int kGrowY = 0x08;
    static constexpr int kRedraw = 0x10;

    // Remembers the control's rectangle in the parent's client coordinates.
    virtual void Init(
        win::CWnd* parent, int controlId, int flags, double moveX, double moveY, double growX, double growY);
    // With update, the movement's flag follows the factor (on unless 0).
    virtual void SetMoveX(double factor, bool update);
    virtual void SetMoveY(double factor, bool update);
    virtual void SetGrowX(double factor, bool update);
    virtual void SetGrowY(double factor, bool update);
    virtual void SetRedraw(bool on);
    virtual void Apply(int dx, int dy);
    // The control's place added to the batch; the batch unchanged without a control.
    virtual win::HDWP ApplyDeferred(win::HDWP batch, int dx, int dy);
    virtual void Repaint();
    virtual int GetId() const;
    virtual RECT GetCurrentRect() const;
    virtual int GetFlags() const;
    virtual win::CWnd* GetControl() const;
    virtual RECT GetInitialRect() const;
    // Only growth counts: a negative change leaves that axis as designed.
    virtual RECT MoveRect(const RECT& rect, int dx, int dy) const;
    virtual RECT GrowRect(const RECT& rect, int dx, int dy) const;

private:
    void SetFlag(int flag, bool on);
    RECT TargetRect(int dx, int dy) const;

    win::CWnd* m_parent = nullptr;
    int m_controlId = 0;
    int m_flags = 0;
    RECT m_initialRect;
    double m_moveX = 1.0;
    double m_moveY = 1.0;
    double m_growX = 1.0;
    double m_growY = 1.0;
};
