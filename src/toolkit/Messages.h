#pragma once

#include <QString>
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
// Both boxes fit the screen: their text is wrapped, and a text too long for
// the screen (or over kMaxBoxTextLength characters) is shortened in the
// middle, where "…" stands for what is left out.

// A box's text as shown: `text` itself while `fits` says it fits and it is
// no longer than kMaxBoxTextLength, else its start and end around "…",
// shorter each time until it fits (or is down to kMinBoxTextLength).
inline constexpr qsizetype kMaxBoxTextLength = 1000;
inline constexpr qsizetype kMinBoxTextLength = 60;
QString FitTextToHeight(const QString& text, const std::function<bool(const QString&)>& fits);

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
