#include "parents/WordTable.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include "parents/Thumbnails.h"

namespace parents {

namespace {

// The field a word is typed in goes by the cell's name, "<file> 的单词".
class WordEditing : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) editor->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
        return editor;
    }
};

}  // namespace

WordTable::WordTable(QWidget* parent) : QTableWidget(0, Columns, parent) {
    setObjectName("words");
    setAccessibleName("单词");
    setHorizontalHeaderLabels({"图片", "单词", "声音", "试听"});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(true);
    setDragDropOverwriteMode(false);
    // Tab leaves the table for the buttons; arrows move between rows.
    setTabKeyNavigation(false);
    setIconSize(kThumbnailSize);
    verticalHeader()->setDefaultSectionSize(kThumbnailSize.height() + 8);
    // Wide enough for the thumbnail, and the sub-folder a picture came from.
    horizontalHeader()->setSectionResizeMode(Picture, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(Word, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(Sound, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(Hear, QHeaderView::ResizeToContents);
    setItemDelegateForColumn(Word, new WordEditing(this));
}

// A row chosen as a screen reader chooses it (by selecting it) becomes the
// current one, the row the keys act on: F2 types its word, Delete leaves it
// out, Alt+arrows move it.
void WordTable::selectionChanged(const QItemSelection& selected,
                                 const QItemSelection& deselected) {
    QTableWidget::selectionChanged(selected, deselected);
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.size() == 1 && rows.front().row() != currentRow()) {
        selectionModel()->setCurrentIndex(model()->index(rows.front().row(), Word),
                                          QItemSelectionModel::NoUpdate);
    }
}

void WordTable::dropEvent(QDropEvent* event) {
    const int from = currentRow();
    if (event->source() != this || from < 0) {
        event->ignore();
        return;
    }
    int to = rowAt(event->position().toPoint().y());
    if (to < 0) {
        to = rowCount() - 1;
    } else if (dropIndicatorPosition() == QAbstractItemView::BelowItem && to < from) {
        ++to;
    } else if (dropIndicatorPosition() == QAbstractItemView::AboveItem && to > from) {
        --to;
    }
    // Not a move to Qt: the rows are shown again by their owner, and a move
    // would take the dragged row away as well.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (to != from) emit rowMoveWanted(from, to);
}

void WordTable::focusInEvent(QFocusEvent* event) {
    if (!currentIndex().isValid() && rowCount() > 0) setCurrentCell(0, Word);
    QTableWidget::focusInEvent(event);
}

void WordTable::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    if (row >= 0 && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (QTableWidgetItem* picture = item(row, Picture)) picture->setCheckState(Qt::Unchecked);
        return;
    }
    if (row >= 0 && event->modifiers() == Qt::AltModifier &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int to = row + (event->key() == Qt::Key_Up ? -1 : 1);
        if (to >= 0 && to < rowCount()) emit rowMoveWanted(row, to);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace parents
