/*
 * Looks up lesson titles and word pictures in the lesson pack. The titles are read once, on
 * construction, while each thumbnail call goes back to the pack's files. Failures derived from
 * std::exception end as a missing title or an empty result, so a damaged pack does not stop a
 * report.
 */
#include "report/PackLookups.h"

#include <QBuffer>
#include <QImage>
#include <vector>

#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "toolkit/PictureFile.h"

namespace recordreport {

namespace {

constexpr int kThumbnailWidth = 240;
constexpr int kThumbnailHeight = 160;
constexpr int kThumbnailQuality = 85;

}  // namespace

PackLookups::PackLookups(std::string appDir) : appDir_(std::move(appDir)) {
    std::vector<std::string> titles;
    try {
        lexmoor::XmlDocument doc;
        lexmoor::ReadCatalogueTitles(doc, appDir_,
                                     [&titles](const std::string& t) { titles.push_back(t); });
    } catch (const std::exception&) {
        // The titles before a broken entry are still worth showing.
    }
    // The index ties a title to its lesson file, so an entry that fails is skipped without
    // shifting the later ones. If two entries name the same file, emplace keeps the first title.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        try {
            titles_.emplace(lexmoor::ReadCatalogueLessonFile(appDir_, static_cast<int32_t>(i)),
                            titles[i]);
        } catch (const std::exception&) {
        }
    }
}

std::optional<QByteArray> PackLookups::thumbnail(const std::string& lessonFile, int64_t position,
                                                 const std::string& word) const {
    try {
        const auto index = static_cast<int32_t>(position);
        // A position too large for 32 bits changes in the cast and is turned away: 4294967297
        // would otherwise become 1 and match against another word's place.
        if (index != position || lexmoor::ReadWordName(appDir_, lessonFile, index) != word)
            return std::nullopt;
        const std::string path =
            lexmoor::NativePath(lexmoor::ReadWordPicture(appDir_, lessonFile, index));
        // Fits the picture within both limits: 1200x400 becomes 240x80, and a small 120x80 grows
        // to 240x160.
        const QImage picture = lexmoor::ReadPictureFile(path).image.scaled(
            kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "JPEG", kThumbnailQuality)) return std::nullopt;
        return jpeg;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace recordreport
