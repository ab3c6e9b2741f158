// The window's handlers: each hands its event to the poll cycle or the model in one line.
#include "ui/main.h"

void TMainForm::Timer1Timer(TObject*) {
    cycle_->Tick();
}

void TMainForm::Button2Click(TObject*) {
    cycle_->RestartReadPass();
}

void TMainForm::BOClick(TObject*) {
    cycle_->Connect(CB->Text());
}

void TMainForm::Button3Click(TObject*) {
    cycle_->Press(Action::write);
}

void TMainForm::Button4Click(TObject*) {
    cycle_->Press(Action::start);
}

void TMainForm::Button5Click(TObject*) {
    cycle_->Press(Action::stop);
}

void TMainForm::send_data(std::int8_t address, char letter, std::int32_t value) {
    cycle_->send_data(address, letter, value);
}

void TMainForm::TBfreqChange(TObject*) {
    model.Move('f', TBfreq->Position());
}
void TMainForm::TBpowerChange(TObject*) {
    model.Move('p', TBpower->Position());
}
void TMainForm::TBpwmpChange(TObject*) {
    model.Move('w', TBpwmp->Position());
}
void TMainForm::TBpwmrChange(TObject*) {
    model.Move('m', TBpwmr->Position());
}
void TMainForm::TBsweepChange(TObject*) {
    model.Move('s', TBsweep->Position());
}
void TMainForm::TdsChange(TObject*) {
    model.Move('d', Tds->Position());
}
void TMainForm::TBtrrChange(TObject*) {
    model.Move('r', TBtrr->Position());
}
void TMainForm::TBupChange(TObject*) {
    model.Move('u', TBup->Position());
}
