/*
 * Turns entries of an icon set's JSON into stand-alone SVG documents and paints them. The set is
 * loaded once, on construction; looking up a drawing afterwards only reads it. The bytes a lookup
 * returns are what the painting function takes, together with a painter and a box. Problems are
 * reported as std::runtime_error.
 */
#include "Artwork.h"

#include <QFile>
#include <QJsonDocument>
#include <QSvgRenderer>
#include <stdexcept>

namespace draw {

namespace {

QJsonObject ReadJsonObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString() +
                                 " (run tools/artwork/install first)");
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse error leaves the document null, so this one test covers broken JSON as well as JSON
    // whose root is not an object.
    if (!document.isObject()) {
        throw std::runtime_error(path.toStdString() + ": " + error.errorString().toStdString());
    }
    return document.object();
}

}  // namespace

ArtworkSet::ArtworkSet(const QString& iconsJsonPath) {
    const QJsonObject set = ReadJsonObject(iconsJsonPath);
    icons_ = set.value("icons").toObject();
    aliases_ = set.value("aliases").toObject();
    defaultWidth_ = set.value("width").toInt(16);
    defaultHeight_ = set.value("height").toInt(16);
    // A missing "icons" key reads as an empty object, so it is caught here too.
    if (icons_.isEmpty()) {
        throw std::runtime_error(iconsJsonPath.toStdString() + " holds no icons");
    }
}

QByteArray ArtworkSet::Svg(const QString& name) const {
    // An alias is its parent drawing, mirrored; the set has no deeper chains.
    QString drawing = name;
    bool mirrored = false;
    if (!icons_.contains(name) && aliases_.contains(name)) {
        const QJsonObject alias = aliases_.value(name).toObject();
        drawing = alias.value("parent").toString();
        mirrored = alias.value("hFlip").toBool();
    }
    // Also reached by an alias whose parent is not itself an icon. The message gives the name
    // asked for, not the parent's.
    if (!icons_.contains(drawing)) {
        throw std::runtime_error("the artwork has no drawing named " + name.toStdString());
    }
    const QJsonObject icon = icons_.value(drawing).toObject();
    const int width = icon.value("width").toInt(defaultWidth_);
    const int height = icon.value("height").toInt(defaultHeight_);
    const int left = icon.value("left").toInt(0);
    const int top = icon.value("top").toInt(0);
    QString body = icon.value("body").toString();
    // Maps x to 2 * left + width - x, which flips the drawing within its own view box: with left 4
    // and width 16, the edges 4 and 20 change places.
    if (mirrored) {
        body = QString("<g transform=\"translate(%1 0) scale(-1 1)\">%2</g>")
                   .arg(2 * left + width)
                   .arg(body);
    }
    // The body goes in last, so a percent sign followed by a digit inside it is not taken for a
    // place marker.
    return QString(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "viewBox=\"%1 %2 %3 %4\" width=\"%3\" height=\"%4\">%5</svg>")
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(body)
        .toUtf8();
}

QString DefaultArtworkPath(const QString& repo) {
    return repo + "/tools/artwork/node_modules/@iconify-json/fluent-emoji-flat/icons.json";
}

void DrawSvg(QPainter& painter, const QRectF& box, const QByteArray& svg, qreal opacity) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) throw std::runtime_error("Qt SVG cannot read a drawing");
    // A 32x32 drawing in a 100x60 box becomes 60x60, with 20 free on the left and right.
    QSizeF size = renderer.viewBoxF().size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    // Saved and restored so that the opacity does not carry over to what the caller paints next.
    painter.save();
    painter.setOpacity(opacity);
    renderer.render(&painter, target);
    painter.restore();
}

}  // namespace draw
