#include "win/controls/CComboBox.h"

#include "win/controls/ControlColor_p.h"
#include "win/controls/ControlMessages.h"
#include "win/controls/ItemSearch_p.h"
#include "win/controls/OwnerDrawCombo_p.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>

namespace win {
namespace {

constexpr const char* kSortedProperty = "zmoSorted";

// Tells the parent when the list drops down and closes.
class ComboWidget : public QComboBox {
public:
    void showPopup() override
    {
        NotifyParent(Handle(), CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        NotifyParent(Handle(), CBN_CLOSEUP);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        if (!PaintOwnerDrawnField(this, option))
            QComboBox::paintEvent(event);
    }

    // The dropped list taking the focus is no loss of it.
    void focusOutEvent(QFocusEvent* event) override
    {
        QComboBox::focusOutEvent(event);
        if (event->reason() == Qt::PopupFocusReason)
            return;
        TellEditPartLostFocus();
        if (Handle() != nullptr)
            NotifyParent(Handle(), CBN_KILLFOCUS);
    }

private:
    // The edit part loses the focus with the box, and hears which window has it now.
    void TellEditPartLostFocus()
    {
        CWnd* part = lineEdit() != nullptr ? WindowAccess::FromWidget(lineEdit()) : nullptr;
        if (part == nullptr || part == WindowAccess::FromWidget(this))
            return;
        const CWnd* now = WindowAccess::FromWidget(QApplication::focusWidget());
        part->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(now != nullptr ? now->GetSafeHwnd() : nullptr), 0);
    }

    HWND Handle() const
    {
        const CWnd* wnd = WindowAccess::FromWidget(this);
        return wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
    }
};

QString ToQt(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

} // namespace

BOOL CComboBox::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* combo = new ComboWidget;
    combo->setEditable((style & 0x3) == CBS_DROPDOWN);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setProperty(kSortedProperty, (style & CBS_SORT) != 0);
    combo->setMaxVisibleItems(20);
    if (!WindowAccess::AttachControl(*this, combo, "ComboBox", std::string(), style, rect, parent, id))
        return FALSE;
    if (QLineEdit* line = combo->lineEdit()) {
        combo->setEditText(ToQt(text));
        m_editPart = std::make_unique<CWnd>();
        WindowAccess::AttachPart(*m_editPart, line, "Edit", *this, kEditPartId);
    }
    AskControlColor(combo, WM_CTLCOLORLISTBOX);
    if (style & CBS_OWNERDRAWFIXED)
        MakeOwnerDrawn(combo);
    const HWND handle = GetSafeHwnd();
    QObject::connect(combo, &QComboBox::activated, combo, [handle] {
        NotifyParent(handle, CBN_SELCHANGE);
        NotifyParent(handle, CBN_SELENDOK);
    });
    if (QLineEdit* line = combo->lineEdit())
        QObject::connect(line, &QLineEdit::textEdited, combo, [handle] { NotifyParent(handle, CBN_EDITCHANGE); });
    return TRUE;
}

int CComboBox::AddString(const std::string& text)
{
    auto* combo = qobject_cast<QComboBox*>(WindowAccess::Widget(*this));
    if (combo == nullptr)
        return CB_ERR;
    int index = combo->count();
    if (combo->property(kSortedProperty).toBool())
        index = SortedPosition(
            combo->count(), [this](int i) { return GetLBText(i); }, text);
    return InsertString(index, text);
}

int CComboBox::InsertString(int index, const std::string& text)
{
    auto* combo = qobject_cast<QComboBox*>(WindowAccess::Widget(*this));
    if (combo == nullptr || index > combo->count())
        return CB_ERR;
    const int at = index < 0 ? combo->count() : index;
    const QSignalBlocker blocker(combo);
    const QString editText = combo->currentText();
    combo->insertItem(at, ToQt(text), QVariant::fromValue<qulonglong>(0));
    if (combo->count() == 1) {
        // The platform selects nothing on insertion.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(editText);
    }
    return at;
}

int CComboBox::DeleteString(int index)
{
    auto* combo = qobject_cast<QComboBox*>(WindowAccess::Widget(*this));
    if (combo == nullptr || index < 0 || index >= combo->count())
        return CB_ERR;
    const QSignalBlocker blocker(combo);
    combo->removeItem(index);
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (auto* combo = qobject_cast<QComboBox*>(WindowAccess::Widget(*this))) {
        const QSignalBlocker blocker(combo);
        combo->clear();
    }
}

int CComboBox::GetCount() const
{
    const auto* combo = qobject_cast<const QComboBox*>(WindowAccess::Widget(*this));
    return combo != nullptr ? combo->count() : 0;
}

int CComboBox::GetCurSel() const
{
    const auto* combo = qobject_cast<const QComboBox*>(WindowAccess::Widget(*this));
    return combo != nullptr ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    auto* combo = qobject_cast<QComboBox*>(WindowAccess::Widget(*this));
    if (combo == nullptr)
        return CB_ERR;
    const QSignalBlocker blocker(combo);
    if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    combo->setCurrentIndex(index);
    return index;
}

void CComboBox::GetLBText(int index, std::string& text) const
{
    text = GetLBText(index);
}

std::string CComboBox::GetLBText(int index) const
{
    const auto* combo = qobject_cast<const QComboBox*>(WindowAccess::Widget(*this));
    if (combo == nullptr || index < 0 || index >= combo->count())
        return std::string();
    return Utf8ToCp932(combo->itemText(index).toStdString());
}

int CComboBox::GetLBTextLen(int index) const
{
    if (index < 0 || index >= GetCount())
        return CB_ERR;
    return int(GetLBText(index).size());
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    auto* combo = qobject_cast<QComboBox*>(WindowAccess::Widget(*this));
    if (combo == nullptr || index < 0 || index >= combo->count())
        return CB_ERR;
    combo->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    const auto* combo = qobject_cast<const QComboBox*>(WindowAccess::Widget(*this));
    if (combo == nullptr || index < 0 || index >= combo->count())
        return DWORD_PTR(CB_ERR);
    return DWORD_PTR(combo->itemData(index).toULongLong());
}

int CComboBox::FindString(int start, const std::string& prefix) const
{
    return FindItem(
        GetCount(), start, [this](int i) { return GetLBText(i); }, prefix, false);
}

int CComboBox::FindStringExact(int start, const std::string& text) const
{
    return FindItem(
        GetCount(), start, [this](int i) { return GetLBText(i); }, text, true);
}

int CComboBox::SelectString(int start, const std::string& prefix)
{
    const int index = FindString(start, prefix);
    return index >= 0 ? SetCurSel(index) : CB_ERR;
}

void CComboBox::ShowDropDown(BOOL show)
{
    if (auto* combo = qobject_cast<QComboBox*>(WindowAccess::Widget(*this))) {
        if (show)
            combo->showPopup();
        else
            combo->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    const auto* combo = qobject_cast<const QComboBox*>(WindowAccess::Widget(*this));
    return combo != nullptr && combo->view()->isVisible() ? TRUE : FALSE;
}

int CComboBox::SetItemHeight(int index, UINT height)
{
    return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(index), LPARAM(height)));
}

int CComboBox::GetItemHeight(int index) const
{
    return int(const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMHEIGHT, WPARAM(index), 0));
}

void CComboBox::DrawItem(DRAWITEMSTRUCT*) { }

void CComboBox::MeasureItem(MEASUREITEMSTRUCT*) { }

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* combo = qobject_cast<QComboBox*>(WindowAccess::Widget(*this));
    switch (message) {
    case WM_REFLECT_BASE + WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_REFLECT_BASE + WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case CB_SETITEMHEIGHT:
        return combo != nullptr ? SetOwnerDrawnHeight(combo, int(wParam), int(lParam)) : CB_ERR;
    case CB_GETITEMHEIGHT:
        return combo != nullptr ? OwnerDrawnHeight(combo, int(wParam)) : CB_ERR;
    case WM_WINDOWPOSCHANGED:
        if (combo != nullptr)
            MeasureOwnerDrawnItems(combo);
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

} // namespace win
