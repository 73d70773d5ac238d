#pragma once

#include <string>

namespace lexmoor {

class XmlDocument;

// The nickname file, appDir + "data\name.xml": the lobby player's nickname.

// Loads it into doc and returns the name of its first entry, as stored.
std::string ReadNicknameFile(XmlDocument& doc, const std::string& appDir);

// Writes it with the nickname as its one entry, replacing the file atomically.
void WriteNicknameFile(const std::string& appDir, const std::string& nickname);

}  // namespace lexmoor
