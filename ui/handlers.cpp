// The window's handlers: each hands its event to the poll cycle.
#include "ui/main.h"
#include "ui/parameter_controls.h"

namespace {

void SliderMoved(TMainForm& form, PollCycle& cycle, char letter) {
    cycle.SliderMoved(letter, (form.*controls_for(letter).slider)->Position());
}

}  // namespace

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

void TMainForm::send_string(const std::string& frame) {
    cycle_->send_string(frame);
}

void TMainForm::send_data(std::int8_t address, char letter, std::int32_t value) {
    cycle_->send_data(address, letter, value);
}

void TMainForm::TBfreqChange(TObject*) {
    SliderMoved(*this, *cycle_, 'f');
}
void TMainForm::TBpowerChange(TObject*) {
    SliderMoved(*this, *cycle_, 'p');
}
void TMainForm::TBpwmpChange(TObject*) {
    SliderMoved(*this, *cycle_, 'w');
}
void TMainForm::TBpwmrChange(TObject*) {
    SliderMoved(*this, *cycle_, 'm');
}
void TMainForm::TBsweepChange(TObject*) {
    SliderMoved(*this, *cycle_, 's');
}
void TMainForm::TdsChange(TObject*) {
    SliderMoved(*this, *cycle_, 'd');
}
void TMainForm::TBtrrChange(TObject*) {
    SliderMoved(*this, *cycle_, 'r');
}
void TMainForm::TBupChange(TObject*) {
    SliderMoved(*this, *cycle_, 'u');
}
