#pragma once

namespace lexmoor {

// The home window's close query, run for the system rather than for someone
// at the screen: at shut-down or log-off nobody may be there to answer an
// error box, so when the progress file cannot be saved the error goes to
// standard error and the old file stays as it was. True when it was saved.
bool RunCloseQueryForTheSystem();

// The system asks the program to end (SIGTERM, SIGINT, SIGHUP, the session
// manager's quit request): the close query as above, then the event loop
// ends, with exit status 1 when the progress could not be saved.
void EndRunForTheSystem();

}  // namespace lexmoor
