#include "ContactSheet.h"

#include <QFileInfo>
#include <QImageReader>
#include <stdexcept>

#include "Canvas.h"

namespace draw {

namespace {

constexpr int kColumns = 6;
constexpr QSize kCell(310, 240);
constexpr QSize kThumb(300, 200);

}  // namespace

void WriteContactSheet(const QStringList& pictures, const QString& repo, const QString& output) {
    const int rows = (pictures.size() + kColumns - 1) / kColumns;
    QImage sheet =
        NewCanvas(QSize(kColumns * kCell.width(), rows * kCell.height()), QColor(200, 204, 210));
    QPainter painter(&sheet);
    SmoothPainting(painter);
    QFont caption("DejaVu Sans");
    caption.setPixelSize(12);
    painter.setFont(caption);
    for (int i = 0; i < pictures.size(); ++i) {
        QImageReader reader(pictures[i]);
        reader.setDecideFormatFromContent(false);
        reader.setFormat(QFileInfo(pictures[i]).suffix().toLatin1());
        const QImage picture = reader.read();
        if (picture.isNull()) {
            throw std::runtime_error("cannot read back " + pictures[i].toStdString());
        }
        const QPoint cell((i % kColumns) * kCell.width(), (i / kColumns) * kCell.height());
        // Small pictures are shown at their own size so their detail can be judged.
        QSize shown = picture.size();
        if (shown.width() > kThumb.width() || shown.height() > kThumb.height()) {
            shown.scale(kThumb, Qt::KeepAspectRatio);
        }
        const QRect target(cell + QPoint(5, 5), shown);
        painter.drawImage(target, picture);
        painter.setPen(Qt::black);
        const QString name = QString(pictures[i]).remove(repo + "/");
        painter.drawText(QRect(cell + QPoint(5, 210), QSize(300, 24)), Qt::AlignLeft,
                         QString("%1  %2x%3").arg(name).arg(picture.width()).arg(picture.height()));
    }
    painter.end();
    SaveByExtension(sheet, output);
}

}  // namespace draw
