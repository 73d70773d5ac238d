/*
 * Makes and deletes the windows behind the global form pointers. Each pointer is set before its
 * creation handler runs under guard, so a failing handler still leaves a window for the later
 * steps.
 */
#include "app/WindowSet.h"

#include "forms/Unit4.h"
#include "forms/game.h"
#include "forms/go.h"
#include "forms/main.h"
#include "toolkit/CoveredWindow.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/Messages.h"

namespace lexmoor {

void CreateWindowSet(std::unique_ptr<SoundPlayer> trainerPlayer) {
    Form1 = new TForm1;
    RunGuarded([] { Form1->FormCreate(); });
    Form2 = new TForm2(std::move(trainerPlayer));
    RunGuarded([] { Form2->FormCreate(); });
    ReleasePixelsWhileCovered(Form1, Form2);
    Form3 = new TForm3;
    RunGuarded([] { Form3->FormCreate(); });
}

void DestroyWindowSet() {
    // Not created above, so it may be null here, and deleting null does nothing.
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

}  // namespace lexmoor
