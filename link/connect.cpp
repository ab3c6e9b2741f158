// Connect: opens the port named by the text of the port box.
#include <exception>

#include "ui/main.h"

void TMainForm::BOClick(TObject*) {
    try {
        CP->SetPort(CB->Text());
        CP->Open();
    } catch (const std::exception&) {
        // A port that cannot be opened shows nothing: "COM port busy" stays, and Connect may
        // be pressed again.
    }
}
