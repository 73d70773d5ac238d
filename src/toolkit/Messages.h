#pragma once

#include <functional>
#include <string>

namespace lexmoor {

// The error box text: the error's text with a full stop appended, unless it
// ends in a full stop or a character that sorts before it.
std::string ErrorBoxText(const std::string& errorText);

// The standard error message box: modal, error icon, OK.
void ShowErrorBox(const std::string& errorText);
// The plain message box: modal, no icon, OK.
void ShowMessage(const std::string& text);

// Where boxes go. Tests install a sink that records them instead of showing
// them; nullptr brings the real boxes back.
struct MessageSink {
    virtual ~MessageSink() = default;
    virtual void errorBox(const std::string& boxText) = 0;
    virtual void messageBox(const std::string& text) = 0;
};
void SetMessageSink(MessageSink* sink);

// The one guard every creation and event handler runs through: an error ends
// the handler where it happened, keeps what it changed, and is shown in the
// standard error box.
void RunGuarded(const std::function<void()>& handler);

}  // namespace lexmoor
