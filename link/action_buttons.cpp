// Write, Start and Stop send their action frame at once, whatever the poll cycle is doing.
#include <string>

#include "link/frames.h"
#include "ui/main.h"

void TMainForm::Button3Click(TObject*) {
    send_string(std::string(action_write));
}

void TMainForm::Button4Click(TObject*) {
    send_string(std::string(action_start));
}

void TMainForm::Button5Click(TObject*) {
    send_string(std::string(action_stop));
}
