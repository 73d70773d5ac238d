#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace draw {

// The vector drawings the word pictures are made from: one icon set in
// Iconify's JSON form (tools/artwork, installed by tools/artwork/install).
class ArtworkSet {
public:
    // Reads the set's icons.json; throws if it is missing or unreadable.
    explicit ArtworkSet(const QString& iconsJsonPath);

    // A stand-alone SVG document of the named drawing; throws for a name the
    // set does not hold, so a typing slip in the word list stops the run.
    QByteArray Svg(const QString& name) const;

private:
    QJsonObject icons_;
    QJsonObject aliases_;
    int defaultWidth_ = 16;
    int defaultHeight_ = 16;
};

// Where tools/artwork/install puts the set, under the repository folder.
QString DefaultArtworkPath(const QString& repo);

// Renders the SVG as large as fits into box, centred, keeping its shape.
// The picture stays sharp at any size because it is drawn from its paths.
void DrawSvg(QPainter& painter, const QRectF& box, const QByteArray& svg, qreal opacity = 1.0);

}  // namespace draw
