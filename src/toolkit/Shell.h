#pragma once

#include <string>

namespace lexmoor {

// Asks the desktop to open a web address in the user's browser. The result
// is not looked at.
void OpenWebAddress(const std::string& address);

}  // namespace lexmoor
