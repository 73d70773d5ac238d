#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/FileStamp.h"
#include "toolkit/PictureVariants.h"

namespace lexmoor {

// A picture file read and decoded for a placement, with what tells whether
// the file is still the one read.
struct PreparedPicture {
    LoadedPicture loaded;
    QByteArray digest;               // SHA-1 of the file's bytes
    std::optional<FileStamp> stamp;  // the file's, taken before it was read
};

// The pictures a control is expected to load next, read and decoded on a
// thread of their own while nobody waits: on a large screen a picture is
// decoded from a large variant, which takes longer than the rest of a click.
// What was prepared is used only while the file and the variant read are
// still as they were read (their stamps, settled); otherwise the control
// reads the file as ever. A file that fails is left for the control to fail
// on, in the ordinary way.
class PicturesAhead {
public:
    PicturesAhead();
    // A decoding under way finishes on its own; its picture is dropped.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // Reads and decodes these files (paths of this platform), which the
    // control may load next, for the placement, one after another; drops
    // what was prepared for that before.
    void prepare(const std::vector<std::string>& paths, const PicturePlacement& placement);
    // Decodes the picture the control waits to decode until it is shown (a
    // file, or built into the program: a Qt resource path), besides those.
    void prepareWaiting(const std::string& path, const PicturePlacement& placement, bool builtIn);
    // The picture prepared for the file and placement, waiting for it if it
    // is being decoded; nothing when it was not asked for, has not been
    // begun (it is dropped: the control decodes it at once), failed, or no
    // longer shows the file as it is.
    std::optional<PreparedPicture> take(const std::string& path, const PicturePlacement& placement);

private:
    struct Job;
    void start(std::shared_ptr<Job> job);
    std::vector<std::shared_ptr<Job>> jobs_;
};

}  // namespace lexmoor
