#pragma once
// The editor's letter board: a grid of 4 rows of 15 cells, 20 x 28 pixels each, that shows a
// puzzle text as stored (no upper-casing) and keeps a cursor. The arrow, Home/End and paging keys
// move the cursor inside the board, Shift with them (or a mouse drag) selects a block of cells;
// the block's top-left cell is the cursor. Typing is the editor's business, not the grid's.
#include "editor/boardedit.h"

#include <QWidget>

#include <string>

namespace vk {

class TBoardGrid : public QWidget {
public:
    static constexpr int CellWidth = 20;
    static constexpr int CellHeight = 28;

    explicit TBoardGrid(QWidget* parent = nullptr);

    // The text shown (60 characters); repaints later.
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // Whether cells show their characters (nothing is shown before a puzzle is).
    void setShowsText(bool on);

    // The top-left cell of the selected block.
    BoardCell cursor() const;
    // The cursor on one cell, the selection on it alone.
    void setCursor(BoardCell cell);
    // The selected block's corners: where the selection began and where it is now.
    BoardCell anchor() const { return anchor_; }
    BoardCell current() const { return current_; }

    // Top-left pixel of a cell in the widget.
    QPoint cellOrigin(BoardCell cell) const;
    // The cell under a point, clamped to the board.
    BoardCell cellAt(QPoint pos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void moveTo(BoardCell cell, bool extend);
    bool selected(BoardCell cell) const;
    QPoint boardOrigin() const;

    std::string text_;
    bool showsText_ = false;
    BoardCell anchor_;
    BoardCell current_;
};

} // namespace vk
