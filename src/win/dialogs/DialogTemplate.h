#pragma once
// A dialog's template: its controls with their ids, kinds, labels and places.
// A template either places every control by a rectangle in dialog units (as
// the platform's resources do) or on a grid that the layer lays out.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

namespace win {

enum class ControlKind {
    Static,
    GroupBox,
    Edit,
    CheckBox,
    RadioButton,
    PushButton,
    OwnerDrawButton,
    ComboBox,
    ListBox,
    ListCtrl,
    Spin,
    Progress,
    Slider,
    DateTime,
    IpAddress,
    Grid,
};

struct Placement {
    bool grid = false;
    // Dialog units for a rectangle; row, column and spans for a grid cell.
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    // On a grid: the least size of the control in dialog units, for one that has no size of its own (0: none).
    int minCx = 0;
    int minCy = 0;
};

constexpr Placement Units(int x, int y, int cx, int cy)
{
    return Placement { false, x, y, cx, cy };
}

constexpr Placement Cell(int row, int column, int rowSpan = 1, int columnSpan = 1)
{
    return Placement { true, column, row, columnSpan, rowSpan };
}

// A grid cell whose control is at least cx × cy dialog units, such as a picture drawn by its owner.
constexpr Placement SizedCell(int row, int column, int cx, int cy, int rowSpan = 1, int columnSpan = 1)
{
    return Placement { true, column, row, columnSpan, rowSpan, cx, cy };
}

struct DialogItem {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    Placement place;
    // Platform styles: WS_GROUP starts a radio group, ES_*, CBS_*, LBS_*,
    // LVS_*, UDS_*, DTS_*, TBS_*, SS_*, BS_DEFPUSHBUTTON, WS_DISABLED, WS_VISIBLE
    // is implied unless hidden is set.
    DWORD style = 0;
    // On a grid: the group box whose own grid holds this control (0: the dialog's).
    int group = 0;
    bool hidden = false;
};

struct DialogTemplate {
    UINT id = 0;
    std::string caption;
    // Dialog units; 0 lets the layout decide (grid templates).
    int cx = 0;
    int cy = 0;
    std::string fontName;
    int pointSize = 9;
    // A modeless dialog shows itself once made; without, OnInitDialog decides.
    bool visible = true;
    // A sizing border and the maximise box (WS_THICKFRAME | WS_MAXIMIZEBOX).
    bool resizable = false;
    // WS_CHILD makes a page inside its parent's client area (no caption, not
    // centred); DS_CONTROL and DS_SETFONT change nothing here.
    DWORD style = 0;
    std::vector<DialogItem> items;
};

} // namespace win
