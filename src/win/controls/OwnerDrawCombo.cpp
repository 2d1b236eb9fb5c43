/*
 * Lets a window's owner draw the items of a QComboBox. MakeOwnerDrawn marks the combo with a
 * dynamic property and installs a delegate; popup items and the closed field then both come from
 * DrawnItem, which sends WM_DRAWITEM and returns the result as an image. Heights are kept as
 * further properties on the combo, where the delegate, the measuring code and the height functions
 * share them.
 */
#include "win/controls/OwnerDrawCombo_p.h"

#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace win {
namespace {

constexpr const char* kOwnerDrawnProperty = "zmoOwnerDrawn";
// One height serves all list items. While it is unset, ListItemHeight has the owner measure first.
constexpr const char* kItemHeightProperty = "zmoItemHeight";
constexpr const char* kFieldHeightProperty = "zmoFieldHeight";

CWnd* BoxWindow(const QComboBox* combo)
{
    return WindowAccess::FromWidget(combo);
}

// The parent draws, or the box itself when it has none.
void SendToOwner(CWnd* box, UINT message, UINT id, LPARAM data)
{
    CWnd* owner = box->GetParent() != nullptr ? box->GetParent() : box;
    owner->SendMessage(owner == box ? WM_REFLECT_BASE + message : message, id, data);
}

// The item drawn by the owner into an image of the rectangle's size.
QImage DrawnItem(QComboBox* combo, int index, UINT state, QSize size)
{
    CWnd* box = BoxWindow(combo);
    if (box == nullptr || size.width() <= 0 || size.height() <= 0)
        return QImage();
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    Image image(size.width(), size.height(), background);
    // Read before the message is sent, because the owner may destroy the box while handling it.
    // The lookup by handle afterwards detects that.
    const HWND handle = box->GetSafeHwnd();
    {
        CDC dc(image);
        dc.SetBkColor(background);
        if (CFont* font = box->GetFont())
            dc.SelectObject(font);
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = box->GetDlgCtrlID();
        // An index of -1, for no current item, becomes the largest UINT, and the item data below
        // is then 0.
        item.itemID = UINT(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state | (combo->isEnabled() ? 0 : ODS_DISABLED);
        item.hwndItem = handle;
        item.pDC = &dc;
        item.rcItem = RECT { 0, 0, size.width(), size.height() };
        item.itemData = index >= 0 && index < combo->count() ? DWORD_PTR(combo->itemData(index).toULongLong()) : 0;
        SendToOwner(box, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }
    if (CWnd::FromHandle(handle) == nullptr)
        return QImage();
    // This QImage merely refers to the pixels of the local image, so copy() is needed for the
    // result to outlive the function.
    return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(), image.Width() * 4,
        QImage::Format_RGB32)
        .copy();
}

// If the box has no window the measuring stores nothing, so the result is 0 and the next call
// tries again.
int ListItemHeight(QComboBox* combo)
{
    if (combo->property(kItemHeightProperty).isValid())
        return combo->property(kItemHeightProperty).toInt();
    MeasureOwnerDrawnItems(combo);
    return combo->property(kItemHeightProperty).toInt();
}

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(QComboBox* combo)
        : QStyledItemDelegate(combo)
        , m_combo(combo)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const UINT state = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
        const QImage item = DrawnItem(m_combo, index.row(), state, option.rect.size());
        if (!item.isNull())
            painter->drawImage(option.rect.topLeft(), item);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), ListItemHeight(m_combo));
    }

private:
    QComboBox* m_combo;
};

} // namespace

void MakeOwnerDrawn(QComboBox* combo)
{
    combo->setProperty(kOwnerDrawnProperty, true);
    // The combo is the delegate's parent, so the delegate does not outlive the combo it points to.
    combo->setItemDelegate(new OwnerDrawDelegate(combo));
}

// Returns false for an ordinary combo, having painted nothing, so the caller can draw it the usual
// way.
bool PaintOwnerDrawnField(QComboBox* combo, const QStyleOptionComboBox& option)
{
    if (!combo->property(kOwnerDrawnProperty).toBool())
        return false;
    QStylePainter painter(combo);
    QStyleOptionComboBox frame = option;
    // Text and icon are removed so that the style draws just the frame and arrow, and the owner
    // fills the field.
    frame.currentText.clear();
    frame.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, frame);
    const QRect field
        = combo->style()->subControlRect(QStyle::CC_ComboBox, &frame, QStyle::SC_ComboBoxEditField, combo);
    const UINT state = ODS_COMBOBOXEDIT | (combo->hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0);
    const QImage item = DrawnItem(combo, combo->currentIndex(), state, field.size());
    if (!item.isNull())
        painter.drawImage(field.topLeft(), item);
    return true;
}

void MeasureOwnerDrawnItems(QComboBox* combo)
{
    CWnd* box = BoxWindow(combo);
    if (!combo->property(kOwnerDrawnProperty).toBool() || box == nullptr)
        return;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = box->GetDlgCtrlID();
    measure.itemID = 0;
    measure.itemWidth = UINT(combo->width());
    // The font height stands if the owner does not change it.
    measure.itemHeight = UINT(combo->fontMetrics().height());
    SendToOwner(box, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // Must be stored before the layout, which asks the delegate for size hints. With the property
    // still unset, those would start another measurement.
    combo->setProperty(kItemHeightProperty, int(measure.itemHeight));
    combo->view()->doItemsLayout();
    combo->update();
}

// Index -1 sets the closed field, and any other index sets the shared height of the list items.
// Heights outside 0 to 255 give CB_ERR and change nothing.
int SetOwnerDrawnHeight(QComboBox* combo, int index, int height)
{
    if (height < 0 || height > 255)
        return CB_ERR;
    combo->setProperty(index == -1 ? kFieldHeightProperty : kItemHeightProperty, height);
    if (index != -1)
        combo->view()->doItemsLayout();
    combo->update();
    return 0;
}

// Asks no owner: a height not yet stored is answered with the font height plus 2.
int OwnerDrawnHeight(QComboBox* combo, int index)
{
    if (index == -1) {
        const QVariant field = combo->property(kFieldHeightProperty);
        return field.isValid() ? field.toInt() : combo->fontMetrics().height() + 2;
    }
    const QVariant item = combo->property(kItemHeightProperty);
    return item.isValid() ? item.toInt() : combo->fontMetrics().height() + 2;
}

} // namespace win
