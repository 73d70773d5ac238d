#pragma once

#include <QImage>
#include <QString>
#include <string>

namespace sample {

// Decodes a picture with the decoder its extension names, as the program's
// picture control does: a JPEG named .bmp fails here.
QImage ReadAsExtensionSays(const QString& path);

// The same, decoded straight at `size` (a JPEG at a reduced size cheaply).
QImage ReadReducedTo(const QString& path, QSize size);

// A picture's sharper variant for screens with more pixels, under Qt's name:
// "pic/cat.jpg" -> "pic/cat@2x.jpg".
QString VariantPath(const QString& path, int scale);

// The mean difference of two pictures of one size, over every channel of
// every pixel (0 to 255).
double MeanDifference(const QImage& a, const QImage& b);

// The whole file (or Qt resource) as bytes.
std::string ReadBytes(const QString& path);

// Bits per pixel of a BMP file's header; 0 when it is no BMP.
int BmpBitsPerPixel(const std::string& bytes);

// True for a baseline JPEG (start-of-frame 0), the kind every decoder reads.
bool IsBaselineJpeg(const std::string& bytes);

}  // namespace sample
