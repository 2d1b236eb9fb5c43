#pragma once
// What the Mollier chart's two lists of points share, the operating points
// of a channel set and the points of the reference cycle: a numbered list of
// at most twelve points, the last column marking a throttling point, and
// the buttons that add, change, delete and move them on the dialog's own
// copy. A throttling point takes the enthalpy of the point before it, so it
// cannot come first.

#include "objects/mollier/MolRecords.h"
#include "ui/controls/PictureButton.h"
#include "win/controls/CListCtrl.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

constexpr int IDC_MOL_POINT_LIST = 4300;
constexpr int IDC_MOL_POINT_ADD = 4301;
constexpr int IDC_MOL_POINT_CHANGE = 4302;
constexpr int IDC_MOL_POINT_DELETE = 4303;
constexpr int IDC_MOL_POINT_UP = 4304;
constexpr int IDC_MOL_POINT_DOWN = 4305;
constexpr int IDC_MOL_POINT_PICTURE = 4315;

// The notes both lists show under their points, beside a picture of the cycle.
inline constexpr char kMolPointOrderNote[]
    = "＜メモ＞登録するデータは、左回りでデータ線を描画するように登録してください。";
inline constexpr char kMolThrottlingNote[] = "＊絞り膨張は、直前プロット点の エンタルピーを参照します。";

bool IsThrottlingPoint(const MolChannelInfo& point);
bool IsThrottlingPoint(const MolBaseInfo& point);

template <typename Point> class MolPointListDlg : public win::CDialog {
public:
    static constexpr int kMaxPoints = 12;

    // The template's list of the width given, its five buttons and the picture beside it, and the notes under it.
    static void AddListControls(std::vector<win::DialogItem>& items, int listWidth, int noteWidth);

    // "%02u" of each row's number into its first cell.
    virtual void Renumber();
    // Ascending.
    virtual std::vector<int> GetSelectedRows() const;
    virtual void AppendRow(const Point& point);
    virtual void InsertRow(int row, const Point& point);
    virtual void UpdateRow(int row, const Point& point);
    virtual void DeleteRow(int row);
    // Update clear: a new row at the position (at the end for one outside the list); set: the row's cells again.
    virtual void SetRow(BOOL update, const Point& point, int row);

    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    struct Column {
        const char* heading;
        // The column is as wide as this text and a margin.
        const char* sample;
        int format;
    };

    // The template has the list, the five buttons and the picture control; the picture is the bitmap resource.
    MolPointListDlg(const win::DialogTemplate& dialogTemplate, UINT pictureId, win::CWnd* parent);

    virtual std::vector<Point>& Points() = 0;
    // The cells between the number and the throttling mark.
    virtual std::vector<std::string> PointCells(const Point& point) = 0;
    // The point dialog on the point at the index, or on a new one for -1; true after OK, with the point.
    virtual bool EditPoint(int index, Point& point) = 0;

    // The platform makes the first column of a list left-aligned, so the columns come after a dummy one that
    // then goes.
    void MakeColumns(const std::vector<Column>& columns);
    void AppendRows();
    // FALSE, with the warning, when the first point is a throttling point.
    BOOL CheckFirstPoint();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    win::CListCtrl m_list;

private:
    PictureButton m_picture;

    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    // The point of each row of the list with its neighbour at the offset, the selection moving with it.
    void SwapWithNeighbour(int row, int offset);
    void Select(int row, bool selected);
};

extern template class MolPointListDlg<MolChannelInfo>;
extern template class MolPointListDlg<MolBaseInfo>;
