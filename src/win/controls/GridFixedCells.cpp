/*
 * Keeps a table's fixed cells in place with three more table views on the same model, laid over
 * its viewport. SetFixedCells attaches one FixedCells object to the table as a named child, and
 * later calls find it again by that name. Changes of row or column count copy the section sizes
 * and lay the views out anew, a resized section does so where it matters, and each layout ends by
 * matching scroll positions. The table needs its model before the first call, because the views
 * and connections take it then.
 */
#include "win/controls/GridFixedCells_p.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>

namespace win {
namespace {

// Every cell of a fixed view is a header section with the cell's text.
class HeaderCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionHeader header;
        header.rect = option.rect;
        header.palette = option.palette;
        header.fontMetrics = option.fontMetrics;
        // Set afresh and not taken from the option, so a cell never looks selected or focused.
        header.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
        header.position = QStyleOptionHeader::Middle;
        header.text = index.data().toString();
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        header.textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        // Whatever the style changes on the painter must not carry over to the next cell.
        painter->save();
        style->drawControl(QStyle::CE_Header, &header, painter, widget);
        painter->restore();
    }
};

// Shows the table's cells where the table puts them; it never scrolls of its own accord.
class FixedView : public QTableView {
public:
    // As a child of the table the view is a sibling of the viewport, so it can lie over it without
    // scrolling along. It stays hidden until Layout finds it an extent.
    explicit FixedView(QTableView* table)
        : QTableView(table)
        , m_table(table)
    {
        setModel(table->model());
        setItemDelegate(new HeaderCellDelegate(this));
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll modes must match the table's, because Align copies bar values and these count
        // rows or pixels depending on the mode.
        setHorizontalScrollMode(table->horizontalScrollMode());
        setVerticalScrollMode(table->verticalScrollMode());
        setShowGrid(table->showGrid());
        hide();
    }

    void scrollTo(const QModelIndex&, ScrollHint) override { }

protected:
    // A wheel turn over the fixed cells scrolls the table, whose bars then move the views through
    // Follow.
    void wheelEvent(QWheelEvent* event) override { QApplication::sendEvent(m_table->viewport(), event); }

private:
    QTableView* m_table;
};

class FixedCells : public QObject {
public:
    // The class has no Q_OBJECT, so this name is what tells the object apart in Find; no other
    // direct child of the table may use it.
    static constexpr const char* kName = "zmoFixedCells";

    explicit FixedCells(QTableView* table)
        : QObject(table)
        , m_table(table)
        , m_left(new FixedView(table))
        , m_top(new FixedView(table))
        , m_corner(new FixedView(table))
    {
        setObjectName(kName);
        // The viewport's size limits the views, so each resize of it needs a new layout.
        table->viewport()->installEventFilter(this);
        connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Follow(); });
        connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Follow(); });
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { ResizeColumn(column, width); });
        connect(table->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) { ResizeRow(row, height); });
        QAbstractItemModel* model = table->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { Update(); });
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] { Update(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { Update(); });
        connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { Update(); });
    }

    void SetCounts(int rows, int columns)
    {
        // Negative counts become 0. A count beyond the model's is kept as given and limited only
        // in Layout, so it takes full effect once enough rows or columns are inserted.
        m_rows = std::max(rows, 0);
        m_columns = std::max(columns, 0);
        Update();
    }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Layout();
        return QObject::eventFilter(watched, event);
    }

private:
    FixedView* Views(int i) const { return i == 0 ? m_left : i == 1 ? m_top : m_corner; }

    // Each view has headers of its own, so every width and height is copied before Layout.
    void Update()
    {
        for (int i = 0; i < 3; ++i) {
            FixedView* view = Views(i);
            for (int column = 0; column < m_table->model()->columnCount(); ++column)
                view->setColumnWidth(column, m_table->columnWidth(column));
            for (int row = 0; row < m_table->model()->rowCount(); ++row)
                view->setRowHeight(row, m_table->rowHeight(row));
        }
        Layout();
    }

    void ResizeColumn(int column, int width)
    {
        // Hidden views get the width too, so they are right when shown later. The layout depends
        // only on the fixed columns: with 2 of them, resizing column 5 moves no view.
        for (int i = 0; i < 3; ++i)
            Views(i)->setColumnWidth(column, width);
        if (column < m_columns)
            Layout();
    }

    void ResizeRow(int row, int height)
    {
        for (int i = 0; i < 3; ++i)
            Views(i)->setRowHeight(row, height);
        if (row < m_rows)
            Layout();
    }

    void Layout()
    {
        // In the table's coordinates, which the views share as its children; the table's own
        // headers lie outside this area.
        const QRect area = m_table->viewport()->geometry();
        int height = 0;
        for (int row = 0; row < std::min(m_rows, m_table->model()->rowCount()); ++row)
            height += m_table->rowHeight(row);
        int width = 0;
        for (int column = 0; column < std::min(m_columns, m_table->model()->columnCount()); ++column)
            width += m_table->columnWidth(column);
        // Fixed cells larger than the viewport are cut off at its edge.
        height = std::min(height, area.height());
        width = std::min(width, area.width());
        m_left->setGeometry(area.x(), area.y(), width, area.height());
        m_top->setGeometry(area.x(), area.y(), area.width(), height);
        m_corner->setGeometry(area.x(), area.y(), width, height);
        m_left->setVisible(width > 0);
        m_top->setVisible(height > 0);
        m_corner->setVisible(width > 0 && height > 0);
        m_left->raise();
        m_top->raise();
        // The corner goes on top because the left view scrolls up and down and the top view
        // sideways, so both would show the wrong cells there. The corner itself is never scrolled.
        m_corner->raise();
        Follow();
    }

    // The top rows scroll sideways with the table, the left columns up and down.
    void Follow()
    {
        Align(m_top->horizontalScrollBar(), m_table->horizontalScrollBar());
        Align(m_left->verticalScrollBar(), m_table->verticalScrollBar());
    }

    static void Align(QScrollBar* follower, const QScrollBar* leader)
    {
        // The range comes first, since setValue limits the value to it: a follower still at 0 to 0
        // could not take a leader's 12.
        follower->setRange(leader->minimum(), leader->maximum());
        follower->setValue(leader->value());
    }

    QTableView* m_table;
    FixedView* m_left;
    FixedView* m_top;
    FixedView* m_corner;
    int m_rows = 0;
    int m_columns = 0;
};

FixedCells* Find(const QTableView* table)
{
    return table != nullptr ? table->findChild<FixedCells*>(FixedCells::kName, Qt::FindDirectChildrenOnly) : nullptr;
}

// The table scrolls by whole rows and columns: a line under the fixed ones comes out just below them.
void Uncover(QScrollBar* bar, int line, int fixed)
{
    // With 2 fixed rows and the bar at 5, row 6 would be second from the top and covered; the bar
    // goes to 4 and the row comes out third. Fixed lines themselves are skipped, and the bar only
    // ever moves back.
    if (line >= fixed && line - bar->value() < fixed)
        bar->setValue(line - fixed);
}

} // namespace

void SetFixedCells(QTableView* table, int rows, int columns)
{
    FixedCells* cells = Find(table);
    // The table owns the new object. Counts of 0 later hide the views but keep the object and its
    // connections.
    if (cells == nullptr)
        cells = new FixedCells(table);
    cells->SetCounts(rows, columns);
}

int FixedRowCount(const QTableView* table)
{
    const FixedCells* cells = Find(table);
    return cells != nullptr ? cells->Rows() : 0;
}

int FixedColumnCount(const QTableView* table)
{
    const FixedCells* cells = Find(table);
    return cells != nullptr ? cells->Columns() : 0;
}

void KeepOutOfFixedCells(QTableView* table, int row, int column)
{
    // This brings in no cell from beyond the lower or right edge, so the table's own scrolling to
    // the cell has to come first.
    Uncover(table->verticalScrollBar(), row, FixedRowCount(table));
    Uncover(table->horizontalScrollBar(), column, FixedColumnCount(table));
}

} // namespace win
