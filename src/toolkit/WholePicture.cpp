#include "toolkit/WholePicture.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdint>
#include <cstdlib>

namespace lexmoor {

namespace {

// libjpeg behind one class: its failures end the decoding (a jump back out
// of the library), its warnings are counted, and nothing is printed.
class JpegDecoding {
public:
    explicit JpegDecoding(const QByteArray& bytes) : bytes_(bytes) {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = &Fail;
        errors_.manager.emit_message = &Message;
        errors_.manager.output_message = &Quiet;
        jpeg_create_decompress(&info_);
    }
    ~JpegDecoding() { jpeg_destroy_decompress(&info_); }
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;

    bool decodesWhole() {
        // Nothing with a destructor lives between here and the jump back.
        if (setjmp(errors_.escape) != 0) return false;
        jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(bytes_.constData()),
                     static_cast<unsigned long>(bytes_.size()));
        jpeg_read_header(&info_, TRUE);
        info_.scale_num = 1;
        info_.scale_denom = 8;
        info_.dct_method = JDCT_IFAST;
        info_.do_fancy_upsampling = FALSE;
        jpeg_start_decompress(&info_);
        JSAMPARRAY row =
            (*info_.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info_), JPOOL_IMAGE,
                                       info_.output_width * info_.output_components, 1);
        while (info_.output_scanline < info_.output_height) {
            if (jpeg_read_scanlines(&info_, row, 1) != 1) return false;
        }
        jpeg_finish_decompress(&info_);
        return errors_.warnings == 0;
    }

private:
    struct Errors {
        jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it is one to this
        std::jmp_buf escape;
        int warnings = 0;
    };
    static void Fail(j_common_ptr info) {
        std::longjmp(reinterpret_cast<Errors*>(info->err)->escape, 1);
    }
    static void Message(j_common_ptr info, int level) {
        if (level < 0) ++reinterpret_cast<Errors*>(info->err)->warnings;
    }
    static void Quiet(j_common_ptr) {}

    const QByteArray& bytes_;
    jpeg_decompress_struct info_{};
    Errors errors_{};
};

uint32_t LittleEndian(const QByteArray& bytes, qsizetype at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A BMP's header says where its pixels start and how they are laid out:
// uncompressed rows of a known size, or a stated size of compressed data.
bool BitmapHoldsItsRows(const QByteArray& bytes) {
    constexpr qsizetype kFileHeader = 14;
    const qsizetype size = bytes.size();
    if (size < kFileHeader + 4) return false;
    const uint32_t pixelsAt = LittleEndian(bytes, 10, 4);
    const uint32_t infoSize = LittleEndian(bytes, kFileHeader, 4);
    if (size < kFileHeader + static_cast<qsizetype>(infoSize)) return false;
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t dataSize = 0;
    if (infoSize == 12) {  // the oldest header
        width = LittleEndian(bytes, 18, 2);
        height = LittleEndian(bytes, 20, 2);
        bitsPerPixel = LittleEndian(bytes, 24, 2);
    } else if (infoSize >= 40) {
        width = static_cast<int32_t>(LittleEndian(bytes, 18, 4));
        height = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
        bitsPerPixel = LittleEndian(bytes, 28, 2);
        compression = LittleEndian(bytes, 30, 4);
        dataSize = LittleEndian(bytes, 34, 4);
    } else {
        return true;  // a header Qt's decoder refuses by itself
    }
    constexpr uint32_t kRgb = 0;
    constexpr uint32_t kBitFields = 3;
    constexpr uint32_t kAlphaBitFields = 6;
    int64_t needed = 0;
    if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
        const int64_t rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
        needed = static_cast<int64_t>(pixelsAt) + rowBytes * std::abs(height);
    } else {
        needed = static_cast<int64_t>(pixelsAt) + dataSize;  // run-length data
    }
    return size >= needed;
}

}  // namespace

bool DecodesWhole(PictureKind kind, const QByteArray& bytes) {
    if (kind == PictureKind::Jpeg) return JpegDecoding(bytes).decodesWhole();
    return BitmapHoldsItsRows(bytes);
}

}  // namespace lexmoor
