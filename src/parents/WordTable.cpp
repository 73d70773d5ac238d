/*
 * Sets up the word table and turns a drag or a key press into the same request to move a row.
 * dropEvent and keyPressEvent both start from the current row, work out its final place and emit
 * rowMoveWanted. Neither touches the items, so the order changes only when the receiver of the
 * signal acts.
 */
#include "parents/WordTable.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "parents/Thumbnails.h"

namespace parents {

WordTable::WordTable(QWidget* parent) : QTableWidget(0, Columns, parent) {
    setObjectName("words");
    setAccessibleName("单词");
    setHorizontalHeaderLabels({"图片", "单词", "声音", "试听"});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(true);
    // With overwriting off the indicator can stand between rows, which dropEvent needs to tell
    // above from below.
    setDragDropOverwriteMode(false);
    // Tab leaves the table for the buttons; arrows move between rows.
    setTabKeyNavigation(false);
    setIconSize(kThumbnailSize);
    verticalHeader()->setDefaultSectionSize(kThumbnailSize.height() + 8);
    horizontalHeader()->setSectionResizeMode(Picture, QHeaderView::Fixed);
    setColumnWidth(Picture, kThumbnailSize.width() + 16);
    horizontalHeader()->setSectionResizeMode(Word, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(Sound, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(Hear, QHeaderView::ResizeToContents);
}

void WordTable::dropEvent(QDropEvent* event) {
    const int from = currentRow();
    if (event->source() != this || from < 0) {
        event->ignore();
        return;
    }
    int to = rowAt(event->position().toPoint().y());
    // Below the last row rowAt gives -1, taken as a drop at the end.
    if (to < 0) {
        to = rowCount() - 1;
    } else if (dropIndicatorPosition() == QAbstractItemView::BelowItem && to < from) {
        // Counted with the dragged row taken out: row 3 dropped below row 1 goes to 2.
        ++to;
    } else if (dropIndicatorPosition() == QAbstractItemView::AboveItem && to > from) {
        // Row 1 dropped above row 3 goes to 2, as row 3 moves up to fill the gap.
        --to;
    }
    // Not a move to Qt: the rows are shown again by their owner, and a move
    // would take the dragged row away as well.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (to != from) emit rowMoveWanted(from, to);
}

void WordTable::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    if (row >= 0 && event->modifiers() == Qt::AltModifier &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int to = row + (event->key() == Qt::Key_Up ? -1 : 1);
        // At either end nothing is emitted, but the key is still consumed.
        if (to >= 0 && to < rowCount()) emit rowMoveWanted(row, to);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace parents
