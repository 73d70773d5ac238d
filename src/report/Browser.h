#pragma once

#include <string>

namespace recordreport {

// Hands the page to xdg-open, which shows it in the user's browser. Fails
// with an Error when xdg-open cannot be started or says it could not show
// the page. Where no browser runs yet, xdg-open may run as long as the browser
// it starts: once it has run a few seconds without failing it is taken to
// show the page, and left running.
void OpenInBrowser(const std::string& page);

}  // namespace recordreport
