/*
 * Recognises SVG drawings and renders them into a picture of a given size. RenderSvgPicture
 * unpacks gzipped bytes, scans the XML for references that lead outside the drawing, and only then
 * hands the same bytes to QSvgRenderer; the scan has to come first, since the renderer might
 * follow such a reference. Failures are thrown as lexmoor::Error, and the path serves only to name
 * the picture in those messages.
 */
#include "lessons/SvgPicture.h"

#include <zlib.h>

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "base/Error.h"
#include "lessons/MakerText.h"
#include "packtools/Terminal.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;

// A drawing a parent would use is far smaller; this keeps a gzip bomb out.
constexpr qsizetype kMaxDrawingBytes = 32 * 1024 * 1024;

bool IsGzip(const QByteArray& bytes) {
    // The casts matter where char is signed: 0x8B would otherwise compare as a negative number.
    return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

QByteArray Gunzipped(const std::string& path, const QByteArray& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw Error(Say(LessonMaker::tr("Cannot unpack %1"), path));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    int status = Z_OK;
    while (status == Z_OK) {
        char chunk[65536];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the part of the chunk left unused: with 60000 of 65536 bytes left, 5536 are
        // appended.
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
        // Checked after each chunk, so the output passes the limit by one chunk at most. The
        // status only has to differ from Z_STREAM_END to end the loop and reach the error below.
        if (out.size() > kMaxDrawingBytes) status = Z_MEM_ERROR;
    }
    inflateEnd(&stream);
    // Input that is cut short ends here too: inflate then reports Z_BUF_ERROR, which stops the
    // loop.
    if (status != Z_STREAM_END) {
        throw Error(Say(LessonMaker::tr("The picture %1 is damaged or is not a picture (%2)"), path,
                        LessonMaker::tr("a broken SVGZ")));
    }
    return out;
}

// A reference that stays inside the drawing: "#id", or for a picture the
// picture's own bytes ("data:").
bool StaysInside(const QString& reference, bool dataAllowed) {
    // An empty reference counts as outside, since it starts with neither form.
    const QString trimmed = reference.trimmed();
    return trimmed.startsWith('#') ||
           (dataAllowed && trimmed.startsWith("data:", Qt::CaseInsensitive));
}

// The first url(...) in CSS text that leads outside the drawing.
std::optional<QString> OutsideUrl(const QString& text) {
    // Captures the address without its quotes, up to a quote or the closing bracket: url("a.png")
    // gives a.png and url(#g) gives #g.
    static const QRegularExpression url(R"(url\(\s*['"]?([^'")]*))",
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& match : url.globalMatch(text)) {
        // Embedded data is not accepted here, unlike in the href of an image.
        if (!StaysInside(match.captured(1), false)) return match.captured(1);
    }
    // An import can name its sheet as a plain string without url(), which the pattern would miss.
    if (text.contains("@import", Qt::CaseInsensitive)) return QString("@import");
    return std::nullopt;
}

// Reads the whole drawing as XML and fails at the first thing it would load
// from elsewhere.
void RequireSelfContained(const std::string& path, const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    const auto refuse = [&path](const QString& what) {
        throw Error(
            Say(LessonMaker::tr("The picture %1 refers to %2 outside itself; an SVG picture "
                                "must hold everything it shows (save it again with its "
                                "pictures embedded)"),
                path, packtools::TerminalText(what.left(200).toStdString())));
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD()) {
            for (const QXmlStreamEntityDeclaration& entity : reader.entityDeclarations()) {
                // An entity with a system or public identifier has its content elsewhere; one
                // defined in the drawing has neither.
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                    refuse(entity.systemId().toString());
            }
        } else if (reader.isStartElement()) {
            const bool isImage = reader.name() == QLatin1String("image");
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                const QString value = attribute.value().toString();
                // name() leaves out the prefix, so href and xlink:href are both checked, on
                // whatever element they stand.
                if (attribute.name() == QLatin1String("href") && !StaysInside(value, isImage))
                    refuse(value);
                // Attributes such as fill or style can hold a url() as well.
                if (const std::optional<QString> outside = OutsideUrl(value)) refuse(*outside);
            }
        } else if (reader.isCharacters()) {
            // The text of a style element arrives as characters.
            if (const std::optional<QString> outside = OutsideUrl(reader.text().toString()))
                refuse(*outside);
        }
    }
    // A parse error also makes atEnd() true, so the loop's end alone does not show that the whole
    // drawing was read.
    if (reader.hasError()) {
        throw Error(
            Say(LessonMaker::tr("The picture %1 is damaged or is not a picture (%2)"), path,
                Say(LessonMaker::tr("%1 on line %2"), reader.errorString(), reader.lineNumber())));
    }
}

}  // namespace

bool LooksLikeSvg(const QByteArray& bytes) {
    // Gzipped bytes are accepted without a look inside; if they hold no drawing, RenderSvgPicture
    // fails on them later.
    if (IsGzip(bytes)) return true;
    // Text that opens with markup; every picture of another kind opens with
    // its binary signature.
    QByteArray head = bytes.left(4096);
    // trimmed() does not remove a byte order mark, and the test for '<' would fail on it.
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    head = head.trimmed();
    // The second form finds a root element with a namespace prefix, such as <s:svg.
    return head.startsWith('<') && (head.contains("<svg") || head.contains(":svg"));
}

QImage RenderSvgPicture(const std::string& path, const QByteArray& bytes, QSize box,
                        QSize& drawingSize) {
    const QByteArray xml = IsGzip(bytes) ? Gunzipped(path, bytes) : bytes;
    RequireSelfContained(path, xml);
    QSvgRenderer renderer(xml);
    if (!renderer.isValid()) {
        throw Error(Say(LessonMaker::tr("The picture %1 is damaged or is not a picture (%2)"), path,
                        LessonMaker::tr("no SVG drawing")));
    }
    // The view box gives the proportions, then the drawing's own size, and the box itself when
    // neither is stated.
    QSizeF size = renderer.viewBoxF().size();
    if (size.isEmpty()) size = renderer.defaultSize();
    if (size.isEmpty()) size = box;
    drawingSize = renderer.defaultSize().isEmpty() ? size.toSize() : renderer.defaultSize();
    // A 200 x 100 view box in a 400 x 400 box becomes 400 x 200 and is drawn 100 pixels down,
    // which centres it.
    const QSizeF fitted = size.scaled(QSizeF(box), Qt::KeepAspectRatio);

    QImage canvas(box, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and transparent parts of the drawing show this white.
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF((box.width() - fitted.width()) / 2,
                                             (box.height() - fitted.height()) / 2),
                                     fitted));
    painter.end();
    return canvas;
}

}  // namespace lessonmaker
