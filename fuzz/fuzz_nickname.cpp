// A nickname file read as the lobby reads it, the name cut to its 20 bytes
// and written back: reading the new file must give the cut name.
#include <string>

#include "FuzzChecks.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/Error.h"
#include "lessondata/DataFiles.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/Text.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::fuzz {

namespace {

constexpr std::size_t kNicknameMaxBytes = 20;

std::string ReadNickname() {
    XmlDocument doc;
    return ReadNicknameFile(doc, TempProgramFolder());
}

}  // namespace

LEXMOOR_FUZZ_TARGET(FuzzNickname) {
    WriteDataFile(datafiles::kNickname, data, size);
    std::string nickname;
    try {
        nickname = CutToGb2312Bytes(ReadNickname(), kNicknameMaxBytes);
    } catch (const Error&) {
        return 0;
    }
    if (Gb2312Length(nickname) > kNicknameMaxBytes) {
        Finding("the cut nickname '" + nickname + "' is longer than 20 bytes");
    }
    try {
        WriteNicknameFile(TempProgramFolder(), nickname);
    } catch (const Error& error) {
        Finding("nickname '" + nickname + "' read from a file cannot be written: " + error.what());
    }
    std::string reread;
    try {
        reread = ReadNickname();
    } catch (const Error& error) {
        Finding(std::string("the written nickname file cannot be read: ") + error.what());
    }
    // White space alone reads as an empty value (it is layout to the reader),
    // so a name that the cut leaves blank comes back empty.
    const bool blank = nickname.find_first_not_of(" \t\r\n") == std::string::npos;
    if (reread != (blank ? std::string() : nickname)) {
        Finding("nickname '" + nickname + "' reads back as '" + reread + "'");
    }
    return 0;
}

}  // namespace lexmoor::fuzz
