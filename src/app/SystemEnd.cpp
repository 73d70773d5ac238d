/*
 * Runs the home window's close query with nobody there to answer, and turns its outcome into the
 * exit status of the event loop.
 */
#include "app/SystemEnd.h"

#include <exception>
#include <iostream>

#include "forms/Recording.h"
#include "forms/main.h"
#include "toolkit/EndRequests.h"
#include "toolkit/Messages.h"

namespace lexmoor {

bool RunCloseQueryForTheSystem() {
    bool canClose = false;
    try {
        // Form1 must exist by now: main installs the end requests only after the window set is
        // made.
        Form1->FormCloseQuery(canClose);
    } catch (const std::exception& error) {
        std::cerr << "Lexmoor: the progress was not saved: " << ErrorBoxText(error.what())
                  << std::endl;
        return false;
    }
    return canClose;
}

void EndRunForTheSystem() {
    NoteRunEndedBySystem();
    EndEventLoop(RunCloseQueryForTheSystem() ? 0 : 1);
}

}  // namespace lexmoor
