#pragma once

#include <QTableWidget>

namespace parents {

// The words of a new lesson, one row each, in the lesson's order. A row is
// moved by dragging it, or with Alt+Up and Alt+Down; the table only asks for
// the move, and its owner shows the rows again in their new order.
class WordTable : public QTableWidget {
    Q_OBJECT

public:
    enum Column { Picture, Word, Sound, Hear, Columns };

    explicit WordTable(QWidget* parent = nullptr);

signals:
    // Row `from` is to stand at `to` (both counted before the move).
    void rowMoveWanted(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace parents
