/*
 * Draws the letter board centred in the widget and turns keys and the mouse into cursor and
 * selection changes. The selection is stored as two corners, anchor_ and current_. moveTo clamps a
 * target cell onto the board and sets current_; it moves anchor_ with it unless the selection is
 * being extended. The block is always the rectangle between the two corners, and cursor() is its
 * top-left cell. The key and mouse handlers only work out a target and call moveTo. Painting reads
 * the corners, the focus and text_ afresh each time, so every change just schedules a repaint.
 */
#include "editor/boardgrid.h"

#include "components/formparts.h"
#include "puzzles/puzzlefile.h"
#include "platform/text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace vk {

namespace {

constexpr int Line = 1; // grid lines between the cells
// There is one grid line before every cell plus one closing line. For example, 15 columns of 20
// pixels give 15·21 + 1 = 316 pixels.
constexpr int BoardWidth = PuzzleColumns * (TBoardGrid::CellWidth + Line) + Line;
constexpr int BoardHeight = PuzzleRows * (TBoardGrid::CellHeight + Line) + Line;

const QColor Ground(0x1C, 0x24, 0x48);      // the board's frame
const QColor GridLine(0x0C, 0x10, 0x24);
const QColor CellFace(0xF4, 0xF1, 0xE6);
const QColor Letter(0x14, 0x1E, 0x50);
const QColor BlockFace(0xB8, 0xCC, 0xF0);    // a selected cell
const QColor CursorFace(0xFF, 0xD2, 0x3C);   // the cursor while the board has the focus
const QColor CursorIdle(0xF0, 0xE2, 0xA8);   // the cursor while it has not

} // namespace

// The text starts as all blanks so that paintEvent can index every cell before setText is called.
// WA_OpaquePaintEvent fits because paintEvent fills the whole rect first. StrongFocus lets both
// Tab and a click give the board the keys.
TBoardGrid::TBoardGrid(QWidget* parent) : QWidget(parent), text_(PuzzleTextLength, ' ')
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoardGrid::setText(const std::string& text)
{
    text_ = text;
    // The text is padded or cut to PuzzleTextLength, because paintEvent indexes every cell without
    // checking.
    text_.resize(PuzzleTextLength, ' ');
    update();
}

void TBoardGrid::setShowsText(bool on)
{
    showsText_ = on;
    update();
}

BoardCell TBoardGrid::cursor() const
{
    // The minimum is taken per coordinate. Anchor {5,1} and current {2,3} give {2,1}, a cell that
    // neither corner holds.
    return {std::min(anchor_.column, current_.column), std::min(anchor_.row, current_.row)};
}

void TBoardGrid::setCursor(BoardCell cell)
{
    moveTo(cell, false);
}

QPoint TBoardGrid::boardOrigin() const
{
    // The spare space is halved in integers. If the widget is smaller than the board, the origin
    // goes negative and the board is cut off on both sides.
    return {(width() - BoardWidth) / 2, (height() - BoardHeight) / 2};
}

QPoint TBoardGrid::cellOrigin(BoardCell cell) const
{
    return boardOrigin() + QPoint(Line + cell.column * (CellWidth + Line), Line + cell.row * (CellHeight + Line));
}

BoardCell TBoardGrid::cellAt(QPoint pos) const
{
    const QPoint inBoard = pos - boardOrigin();
    // Division truncates toward zero, so a point on a grid line maps to the cell after it.
    // Clamping keeps points outside the board on the nearest edge cell, which a drag past the edge
    // relies on.
    return {std::clamp(inBoard.x() / (CellWidth + Line), 0, PuzzleColumns - 1),
            std::clamp(inBoard.y() / (CellHeight + Line), 0, PuzzleRows - 1)};
}

bool TBoardGrid::selected(BoardCell cell) const
{
    return cell.column >= std::min(anchor_.column, current_.column)
           && cell.column <= std::max(anchor_.column, current_.column)
           && cell.row >= std::min(anchor_.row, current_.row) && cell.row <= std::max(anchor_.row, current_.row);
}

void TBoardGrid::moveTo(BoardCell cell, bool extend)
{
    // Clamping here lets the key handler step past the edges freely: Left on column 0 gives -1,
    // which lands back on 0.
    cell.column = std::clamp(cell.column, 0, PuzzleColumns - 1);
    cell.row = std::clamp(cell.row, 0, PuzzleRows - 1);
    current_ = cell;
    // Without extend both corners meet, so the block shrinks to the single cell.
    if (!extend)
        anchor_ = cell;
    update();
}

void TBoardGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole widget is filled first, as WA_OpaquePaintEvent requires. The board area is then
    // filled in the grid-line colour, so the one-pixel gaps left between the cell faces show as
    // lines.
    painter.fillRect(rect(), Ground);
    const QPoint origin = boardOrigin();
    painter.fillRect(QRect(origin, QSize(BoardWidth, BoardHeight)), GridLine);
    painter.setFont(formFont(QStringLiteral("Arial"), 14, true).toFont());
    const QFontMetrics metrics(painter.font());
    const BoardCell cursorCell = cursor();
    for (int r = 0; r < PuzzleRows; ++r) {
        for (int c = 0; c < PuzzleColumns; ++c) {
            const BoardCell cell{c, r};
            const QRect box(cellOrigin(cell), QSize(CellWidth, CellHeight));
            QColor face = CellFace;
            // The cursor colour wins over the block colour. The cursor is dimmer while the board
            // lacks focus, which is why the focus events repaint.
            if (cell == cursorCell)
                face = hasFocus() ? CursorFace : CursorIdle;
            else if (selected(cell))
                face = BlockFace;
            painter.fillRect(box, face);
            if (!showsText_)
                continue;
            // The byte is cast to unsigned char before ansiToUnicode, so values above 127 do not
            // turn negative.
            const QString character(QChar(ansiToUnicode(static_cast<unsigned char>(text_[static_cast<std::size_t>(c + PuzzleColumns * r)]))));
            const int x = box.left() + box.width() / 2 - metrics.horizontalAdvance(character) / 2;
            const int y = box.top() + box.height() / 2 - metrics.height() / 2;
            painter.setPen(Letter);
            painter.drawText(QRect(x, y, metrics.horizontalAdvance(character) + 1, metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, character);
        }
    }
}

void TBoardGrid::keyPressEvent(QKeyEvent* event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The target starts from current_, the moving corner, rather than from cursor(), so Shift with
    // the arrows grows or shrinks the block at its far end.
    BoardCell target = current_;
    switch (event->key()) {
    case Qt::Key_Left: --target.column; break;
    case Qt::Key_Right: ++target.column; break;
    case Qt::Key_Up: --target.row; break;
    case Qt::Key_Down: ++target.row; break;
    case Qt::Key_Home:
        target.column = 0;
        if (ctrl)
            target.row = 0;
        break;
    case Qt::Key_End:
        target.column = PuzzleColumns - 1;
        if (ctrl)
            target.row = PuzzleRows - 1;
        break;
    case Qt::Key_PageUp: target.row = 0; break;
    case Qt::Key_PageDown: target.row = PuzzleRows - 1; break;
    // Any other key goes to QWidget, which ignores it, so the event passes on to the parent.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    moveTo(target, extend);
    event->accept();
}

void TBoardGrid::mousePressEvent(QMouseEvent* event)
{
    // The board takes focus for any mouse button, but only the left button moves the cursor.
    // Shift-click extends the block from the existing anchor.
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton)
        moveTo(cellAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TBoardGrid::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() reports the buttons held down during the move, which is how a drag is recognised;
    // a drag always extends the block.
    if (event->buttons() & Qt::LeftButton)
        moveTo(cellAt(event->position().toPoint()), true);
}

void TBoardGrid::focusInEvent(QFocusEvent* event)
{
    // The board repaints so the cursor switches to its focused colour.
    QWidget::focusInEvent(event);
    update();
}

void TBoardGrid::focusOutEvent(QFocusEvent* event)
{
    // The board repaints so the cursor switches to its idle colour.
    QWidget::focusOutEvent(event);
    update();
}

} // namespace vk
