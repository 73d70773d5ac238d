#pragma once

#include <string>
#include <vector>

#include "toolkit/Messages.h"

namespace lexmoor {

// Records the boxes that would have been shown, for as long as it lives.
class CapturingSink : public MessageSink {
public:
    CapturingSink() { SetMessageSink(this); }
    ~CapturingSink() override { SetMessageSink(nullptr); }
    CapturingSink(const CapturingSink&) = delete;
    CapturingSink& operator=(const CapturingSink&) = delete;

    void errorBox(const std::string& boxText) override { errors.push_back(boxText); }
    void messageBox(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> errors;
    std::vector<std::string> messages;
};

}  // namespace lexmoor
