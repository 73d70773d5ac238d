#pragma once

#include <stdexcept>
#include <string>

namespace lexmoor {

// The program's one error type. Every failure that should reach the user as
// an error box is raised as an Error; its text is what the box shows.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lexmoor
