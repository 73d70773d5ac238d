#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <string>

namespace lessonmaker {

// True when the bytes are an SVG drawing, plain or gzipped.
bool LooksLikeSvg(const QByteArray& bytes);

// The drawing rendered to fit `box` without distortion, centred on white, at
// the box's own resolution. A drawing that refers to anything outside itself
// (an <image> or <use> naming a file or an address, an external entity, a
// url() that is no #id) is refused rather than rendered: what it names could
// be any file of the computer, or a pipe that never answers. Fails with a
// parent's explanation. Needs a QGuiApplication (text is drawn with fonts).
QImage RenderSvgPicture(const std::string& path, const QByteArray& bytes, QSize box,
                        QSize& drawingSize);

}  // namespace lessonmaker
