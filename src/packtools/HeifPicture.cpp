/*
 * Recognises HEIF data by its leading bytes and decodes its primary image into a QImage. Decoding
 * passes through a libheif context, an image handle, a pixel limit and the decoded image, each
 * stage needing the one before. Every libheif object goes straight into a unique_ptr with its own
 * deleter, so an early return releases what exists by then and leaves its reason in `why`.
 */
#include "packtools/HeifPicture.h"

#include <libheif/heif.h>

#include <memory>

namespace packtools {

namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleFree {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageFree {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

// A phone's photo is at most a few tens of megapixels; anything larger is
// no photo of ours, and would not fit in memory decoded.
constexpr long long kMaxPixels = 200'000'000;

}  // namespace

bool LooksLikeHeif(const QByteArray& bytes) {
    // Bytes 4 to 7 hold the box type and 8 to 11 the major brand, so fewer than 12 bytes cannot be
    // judged.
    if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp") return false;
    const QByteArray brand = bytes.mid(8, 4);
    return brand == "heic" || brand == "heix" || brand == "heim" || brand == "heis" ||
           brand == "hevc" || brand == "hevx" || brand == "mif1" || brand == "msf1";
}

QImage DecodeHeif(const QByteArray& bytes, std::string& why) {
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    // libheif keeps reading from `bytes` itself, so the array must outlive the context.
    heif_error error = heif_context_read_from_memory_without_copy(
        context.get(), bytes.constData(), static_cast<size_t>(bytes.size()), nullptr);
    heif_image_handle* rawHandle = nullptr;
    // After a failed read this is skipped: the first error is kept, the handle stays null, and the
    // one check below serves both calls.
    if (error.code == heif_error_Ok)
        error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    const std::unique_ptr<heif_image_handle, HandleFree> handle(rawHandle);
    if (error.code != heif_error_Ok) {
        why = error.message;
        return {};
    }
    // Checked before the pixels are decoded. The cast widens before multiplying: 50,000 by 50,000
    // is 2,500,000,000, more than a 32-bit int holds.
    if (static_cast<long long>(heif_image_handle_get_width(handle.get())) *
            heif_image_handle_get_height(handle.get()) >
        kMaxPixels) {
        why = "too many pixels";
        return {};
    }
    heif_image* rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                              heif_chroma_interleaved_RGBA, nullptr);
    const std::unique_ptr<heif_image, ImageFree> image(rawImage);
    if (error.code != heif_error_Ok) {
        why = error.message;
        return {};
    }
    // Rows may be padded, so QImage is given libheif's stride instead of assuming width times 4.
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0) {
        why = "no picture in the file";
        return {};
    }
    // Copied out of libheif's buffer, which goes with `image`.
    return QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
}

}  // namespace packtools
