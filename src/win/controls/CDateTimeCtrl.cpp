/*
 * Shows a date and time as a row of text fields and lets keys, mouse or arrow buttons change one
 * field at a time. The state is a child object of the widget; `WindowProc`, `OnNotify` and
 * `SetTime` look it up and wrap it in a short-lived `Picker` that does the work. User edits pass
 * through `Change`, which stores the time, rebuilds the texts and tells the parent, while
 * `SetTime` rebuilds without telling. Until `Create` has made the state, messages fall through to
 * `CWnd`. Fields must be parsed and callback sizes asked for before `Refresh` lays out the cells
 * that `Paint` and `SelectAt` read.
 */
#include "win/controls/CDateTimeCtrl.h"

#include "win/controls/CSpinButtonCtrl.h"
#include "win/controls/DateTimeFields_p.h"
#include "win/controls/DateTimeMessages.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/TextMessages.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CPaintDC.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace win {
namespace {

// Client x of the first cell; the others follow it without gaps.
constexpr int kTextMargin = 3;
constexpr int kUpDownWidth = 16;

// The picker's state lives with its widget, so any object of the window reads it.
class PickerState : public QObject {
public:
    static constexpr const char* kName = "zmoPickerState";

    // The widget is the parent, so the state is deleted with it and needs no owner of its own.
    explicit PickerState(QWidget* widget)
        : QObject(widget)
    {
        setObjectName(QString::fromLatin1(kName));
    }

    // One field as it was last laid out, in client pixels. `Paint` and `SelectAt` use these
    // numbers as they stand, so whatever alters a text or the font has to run `Refresh`.
    struct Cell {
        std::string text;
        int left = 0;
        int width = 0;
        // The size a callback field's owner gave for its longest text.
        SIZE callbackSize;
    };

    // `cells[i]` belongs to `fields[i]`; loops over one index the other, so both must be replaced
    // together, as `SetFormat` does.
    std::vector<DateTimeField> fields;
    std::vector<Cell> cells;
    SYSTEMTIME time;
    // Index into `fields`, or -1 when the format has no editable field.
    int selected = -1;
    // Carried from one digit key to the next. It is cleared when the selection, format or focus
    // changes, on a step and by `SetTime`, so that a later digit starts a new number.
    TypedDigits typed;
    // Null unless the style has DTS_UPDOWN.
    std::unique_ptr<CSpinButtonCtrl> upDown;
};

PickerState* StateOf(const CWnd& wnd)
{
    QWidget* widget = WindowAccess::Widget(wnd);
    // Found by its name: without a meta-object of its own, a cast would take any child.
    QObject* state = widget != nullptr
        ? widget->findChild<QObject*>(QString::fromLatin1(PickerState::kName), Qt::FindDirectChildrenOnly)
        : nullptr;
    // The cast is unchecked and rests on the name alone, so no other direct child of the widget
    // may be called `kName`.
    return static_cast<PickerState*>(state);
}

std::string DefaultFormat(DWORD style)
{
    // On the platform this style shares a bit with DTS_UPDOWN, so all its bits are compared. A
    // plain & would take a date picker with arrows for a clock.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return "H:mm:ss";
    if (style & DTS_LONGDATEFORMAT)
        return Utf8ToCp932("yyyy'年'M'月'd'日'");
    return "yyyy/MM/dd";
}

SYSTEMTIME Now()
{
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    SYSTEMTIME time;
    time.wYear = WORD(now.date().year());
    time.wMonth = WORD(now.date().month());
    time.wDay = WORD(now.date().day());
    time.wHour = WORD(now.time().hour());
    time.wMinute = WORD(now.time().minute());
    time.wSecond = WORD(now.time().second());
    NormalizeSystemTime(time);
    return time;
}

bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    // The day of the week is left out, since it follows from the date.
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour
        && a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

// The digit of a digit key, or -1.
int DigitOfKey(UINT vk)
{
    if (vk >= '0' && vk <= '9')
        return int(vk - '0');
    // The numeric pad has key codes of its own: VK_NUMPAD0 + 7 gives 7, just as '7' does.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return int(vk - VK_NUMPAD0);
    return -1;
}

// Offered to the control first, as its reflected notice; the parent hears what the control leaves.
void AskOwner(CWnd& picker, NMHDR& header)
{
    // Taken before the send, because the check below must not rely on the window still being
    // there.
    const HWND handle = picker.GetSafeHwnd();
    header.hwndFrom = handle;
    header.idFrom = picker.GetDlgCtrlID();
    // Handlers get the address of the header and reach the whole block through it, so the header
    // has to be the block's first member. Their answers are written into the caller's block.
    if (picker.SendMessage(WM_REFLECT_BASE + WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) != 0)
        return;
    // The control's own handler may have destroyed or detached the window; the parent is asked
    // only if the handle still leads to this picker.
    if (CWnd::FromHandle(handle) == &picker)
        NotifyParent(handle, header);
}

// Holds two references and nothing else, so it is cheap to build for a single message and must not
// outlive the window or its state.
class Picker {
public:
    Picker(CWnd& wnd, PickerState& state)
        : m_wnd(wnd)
        , m_state(state)
    {
    }

    void SetFormat(const std::string& format)
    {
        m_state.fields = ParseDateTimeFormat(format);
        m_state.cells.assign(m_state.fields.size(), PickerState::Cell());
        // Starting before the first field, the search finds the first editable one, or leaves -1.
        m_state.selected = NextEditable(-1, +1);
        m_state.typed = TypedDigits();
        // Has to come before `Refresh`, which takes the cell widths from these sizes.
        QueryCallbackSizes();
        Refresh();
    }

    void QueryCallbackSizes()
    {
        for (std::size_t i = 0; i < m_state.fields.size(); ++i) {
            if (m_state.fields[i].kind != DateTimeField::Kind::Callback)
                continue;
            NMDATETIMEFORMATQUERY query;
            query.nmhdr.code = DTN_FORMATQUERY;
            // Points into the field's own text, so it holds for the length of the call only.
            query.pszFormat = m_state.fields[i].text.c_str();
            AskOwner(m_wnd, query.nmhdr);
            m_state.cells[i].callbackSize = query.szMax;
        }
    }

    // Texts and cells from the time, the window text with them.
    void Refresh()
    {
        std::string shown;
        int left = kTextMargin;
        for (std::size_t i = 0; i < m_state.fields.size(); ++i) {
            PickerState::Cell& cell = m_state.cells[i];
            cell.text = FieldText(m_state.fields[i]);
            cell.left = left;
            // A callback cell is at least as wide as its owner asked, so its neighbours do not
            // shift as the text changes. With a text of 20 pixels and an asked width of 48, a cell
            // at 3 is 48 wide and the next starts at 51.
            cell.width = std::max<int>(m_wnd.MeasureText(cell.text).cx, cell.callbackSize.cx);
            left += cell.width;
            shown += cell.text;
        }
        m_wnd.SetWindowText(shown);
        m_wnd.Invalidate(TRUE);
    }

    // A change of the user's: the parent hears of it.
    void Change(const SYSTEMTIME& time)
    {
        SYSTEMTIME next = time;
        // A time that does not exist, or one equal to the present time, ends here without a
        // repaint or a notification. Callers can therefore hand over a result without checking it.
        if (!NormalizeSystemTime(next) || SameTime(next, m_state.time))
            return;
        // Stored and shown before the parent is told, so a parent that calls `GetTime` in its
        // handler reads the new time.
        m_state.time = next;
        Refresh();
        NMDATETIMECHANGE change;
        change.hdr.code = DTN_DATETIMECHANGE;
        change.dwFlags = GDT_VALID;
        change.st = next;
        NotifyParent(m_wnd.GetSafeHwnd(), change.hdr);
    }

    void OnKey(UINT vk)
    {
        if (vk == VK_LEFT || vk == VK_RIGHT) {
            // At either end `NextEditable` gives back the same index, which `Select` ignores.
            Select(NextEditable(m_state.selected, vk == VK_LEFT ? -1 : +1));
            return;
        }
        if (m_state.selected < 0)
            return;
        const DateTimeField& field = m_state.fields[std::size_t(m_state.selected)];
        // Apart from Left and Right, a key pressed in a callback field goes to its owner, digits
        // and Up or Down included.
        if (field.kind == DateTimeField::Kind::Callback) {
            NMDATETIMEWMKEYDOWN key;
            key.nmhdr.code = DTN_WMKEYDOWN;
            key.nVirtKey = int(vk);
            key.pszFormat = field.text.c_str();
            // Filled with the present time, so an owner that leaves it alone causes no change.
            key.st = m_state.time;
            AskOwner(m_wnd, key.nmhdr);
            Change(key.st);
            return;
        }
        if (vk == VK_UP || vk == VK_ADD || vk == VK_DOWN || vk == VK_SUBTRACT) {
            Step(vk == VK_UP || vk == VK_ADD ? +1 : -1);
            return;
        }
        if (const int digit = DigitOfKey(vk); digit >= 0) {
            // Digits work on a copy; the picker's time moves only if `TypeDateTimeDigit` returns
            // true and `Change` accepts the result.
            SYSTEMTIME typed = m_state.time;
            if (TypeDateTimeDigit(field, m_state.typed, digit, typed))
                Change(typed);
        }
    }

    void Step(int delta)
    {
        if (m_state.selected < 0)
            return;
        m_state.typed = TypedDigits();
        Change(StepDateTimeField(m_state.fields[std::size_t(m_state.selected)], m_state.time, delta));
    }

    // The field under a client x: the editable one there, else the nearest before it, else after it.
    void SelectAt(int x)
    {
        int chosen = -1;
        for (std::size_t i = 0; i < m_state.cells.size(); ++i) {
            if (!m_state.fields[i].IsEditable())
                continue;
            // With editable cells at 3 to 31 and 35 to 49 and a plain one between, x = 40 picks
            // the second. x = 33 stays with the first, as the second starts after it, and x = 1
            // takes the first because nothing was chosen yet.
            if (chosen < 0 || m_state.cells[i].left <= x)
                chosen = int(i);
            // Cells run from left to right, so those after this one lie farther from x.
            if (x < m_state.cells[i].left + m_state.cells[i].width)
                break;
        }
        Select(chosen);
    }

    void Select(int index)
    {
        // A repeated click on the selected field keeps the digits typed so far, and -1 from
        // `SelectAt` leaves the selection alone.
        if (index < 0 || index == m_state.selected)
            return;
        m_state.selected = index;
        m_state.typed = TypedDigits();
        m_wnd.Invalidate(TRUE);
    }

    void Paint()
    {
        CPaintDC dc(&m_wnd);
        RECT client {};
        m_wnd.GetClientRect(&client);
        const BOOL enabled = m_wnd.IsWindowEnabled();
        dc.FillSolidRect(&client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        dc.Draw3dRect(&client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        // The former font is kept so that it can be selected again before the device context goes
        // away.
        CFont* old = m_wnd.GetFont() != nullptr ? dc.SelectObject(m_wnd.GetFont()) : nullptr;
        dc.SetBkMode(TRANSPARENT);
        const bool focused = CWnd::GetFocus() == &m_wnd;
        for (std::size_t i = 0; i < m_state.cells.size(); ++i) {
            const PickerState::Cell& cell = m_state.cells[i];
            // One pixel is left free above and below for the frame: in a client 24 high, the cell
            // fills 1 to 23.
            RECT area { cell.left, client.top + 1, cell.left + cell.width, client.bottom - 1 };
            const bool highlighted = focused && int(i) == m_state.selected;
            if (highlighted)
                dc.FillSolidRect(&area, GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(
                GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : (enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)));
            // A callback field's text stands at the right of the room its owner asked for.
            const UINT align = m_state.fields[i].kind == DateTimeField::Kind::Callback ? DT_RIGHT : DT_LEFT;
            // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX draws an & as itself,
            // not as an underline.
            dc.DrawText(cell.text, &area, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (old != nullptr)
            dc.SelectObject(old);
    }

    void PlaceUpDown()
    {
        if (!m_state.upDown)
            return;
        RECT client {};
        m_wnd.GetClientRect(&client);
        // Flush with the right edge and as high as the client: in a client 120 wide the arrows
        // start at 104.
        m_state.upDown->MoveWindow(client.right - kUpDownWidth, 0, kUpDownWidth, client.bottom);
    }

private:
    std::string FieldText(const DateTimeField& field)
    {
        if (field.kind != DateTimeField::Kind::Callback)
            return FormatDateTimeField(field, m_state.time);
        NMDATETIMEFORMAT format;
        format.nmhdr.code = DTN_FORMAT;
        format.pszFormat = field.text.c_str();
        format.st = m_state.time;
        // The owner may fill the block's buffer or point `pszDisplay` at a string of its own.
        // Either is copied before this block ends, and null counts as no text.
        format.pszDisplay = format.szDisplay;
        AskOwner(m_wnd, format.nmhdr);
        return format.pszDisplay != nullptr ? std::string(format.pszDisplay) : std::string();
    }

    int NextEditable(int from, int direction) const
    {
        // The search does not wrap. With editable fields 0, 2 and 4, going right from 2 gives 4,
        // and from 4 gives 4 again.
        for (int i = from + direction; i >= 0 && i < int(m_state.fields.size()); i += direction) {
            if (m_state.fields[std::size_t(i)].IsEditable())
                return i;
        }
        return from;
    }

    CWnd& m_wnd;
    PickerState& m_state;
};

} // namespace

BOOL CDateTimeCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    QWidget* widget = WindowAccess::NewWindowWidget(nullptr);
    if (!WindowAccess::AttachControl(*this, widget, "SysDateTimePick32", text, style, rect, parent, id))
        return FALSE;
    auto* state = new PickerState(widget);
    // Needed before `SetFormat` below, which formats this time into the cells.
    state->time = Now();
    if (style & DTS_UPDOWN) {
        state->upDown = std::make_unique<CSpinButtonCtrl>();
        // Made with an empty rectangle; `PlaceUpDown` gives it its place.
        if (!state->upDown->Create("", WS_CHILD | WS_VISIBLE, RECT {}, this, kUpDownId))
            return FALSE;
        // The up arrow gives a negative delta, as the platform's picker has it.
        state->upDown->SetRange32(1, 0);
    }
    Picker picker(*this, *state);
    picker.PlaceUpDown();
    picker.SetFormat(DefaultFormat(style));
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME& time) const
{
    const PickerState* state = StateOf(*this);
    if (state == nullptr)
        return GDT_NONE;
    // Without a state the caller's block is left as it was.
    time = state->time;
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME& time)
{
    PickerState* state = StateOf(*this);
    SYSTEMTIME next = time;
    if (state == nullptr || !NormalizeSystemTime(next))
        return FALSE;
    // Goes to `Refresh` and not through `Change`, so a time set by the program sends no
    // DTN_DATETIMECHANGE.
    state->time = next;
    state->typed = TypedDigits();
    Picker(*this, *state).Refresh();
    return TRUE;
}

BOOL CDateTimeCtrl::SetFormat(const std::string& format)
{
    // Sent as a message so that a derived class sees it in its `WindowProc`, like one from
    // outside.
    return BOOL(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format.c_str())));
}

BOOL CDateTimeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    PickerState* state = StateOf(*this);
    if (state == nullptr || wParam != kUpDownId || header->code != UDN_DELTAPOS)
        return CWnd::OnNotify(wParam, lParam, result);
    // The sign is turned round: the up arrow reports -1, which becomes a step of +1.
    Picker(*this, *state).Step(-reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
    // The arrows' own position stays where it is.
    *result = 1;
    return TRUE;
}

LRESULT CDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    PickerState* state = StateOf(*this);
    if (state == nullptr)
        return CWnd::WindowProc(message, wParam, lParam);
    Picker picker(*this, *state);
    switch (message) {
    case DTM_SETFORMAT:
        // A null pointer brings back the default format of the style.
        picker.SetFormat(lParam != 0 ? reinterpret_cast<const char*>(lParam) : DefaultFormat(GetStyle()));
        return TRUE;
    case WM_PAINT:
        picker.Paint();
        return 0;
    case WM_KEYDOWN:
        picker.OnKey(UINT(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        // Focus first: its change clears typed digits and repaints, and the highlight is drawn
        // only with focus.
        SetFocus();
        picker.SelectAt(GET_X_LPARAM(lParam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->typed = TypedDigits();
        // The highlight depends on the focus, so both gaining and losing it need a repaint.
        Invalidate(TRUE);
        return 0;
    case WM_SIZE:
        picker.PlaceUpDown();
        return 0;
    case WM_SETFONT: {
        // The base class takes the new font first, because the sizes asked for and the texts
        // measured next depend on it.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        picker.QueryCallbackSizes();
        picker.Refresh();
        return result;
    }
    case WM_GETDLGCODE:
        // Asks the dialog to leave the arrow keys to the picker and not move the focus with them.
        return DLGC_WANTARROWS;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

} // namespace win
