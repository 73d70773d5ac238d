#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace draw {

// Pictures for words no drawing in the artwork set shows. Each one fills box,
// the area of the word picture the subject stands in.

// A splash of paint in the colour, outlined so that white and black show on
// any background.
void DrawColourSplash(QPainter& painter, const QRectF& box, const QColor& colour);

// One geometric shape, always in the same blue, so only its outline differs
// from one picture to the next. Throws for a shape it cannot draw.
void DrawShape(QPainter& painter, const QRectF& box, const QString& shape);

// The numeral beside that many dots, in rows of five so they can be counted.
void DrawNumber(QPainter& painter, const QRectF& box, int number);

}  // namespace draw
