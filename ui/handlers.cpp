// The window's handlers: each hands its event to the poll cycle or the model in one line.
#include "ui/main.h"

#include "poll/operator_notes.h"
#include "ui/model_view.h"

void TMainForm::Timer1Timer(TObject*) {
    cycle_->Tick();
}

void TMainForm::Button2Click(TObject*) {
    cycle_->RestartReadPass();
}

void TMainForm::BOClick(TObject*) {
    // Reads the box at the moment of the click, so a name typed in counts as well as one chosen
    // from the list.
    cycle_->Connect(CB->Text());
}

void TMainForm::Button3Click(TObject*) {
    // The key bound in BindKeys clicks the button, so a key press arrives here too; the same holds
    // for the other buttons' handlers.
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
    // The event carries no value, so the position is read from the slider. The letter stands
    // twice, for the model and for the row, and both must agree, or one parameter would be moved
    // to another's position.
    model.Move('f', controls_.parameter('f').slider->Position());
}
void TMainForm::TBpowerChange(TObject*) {
    model.Move('p', controls_.parameter('p').slider->Position());
}
void TMainForm::TBpwmpChange(TObject*) {
    model.Move('w', controls_.parameter('w').slider->Position());
}
void TMainForm::TBpwmrChange(TObject*) {
    model.Move('m', controls_.parameter('m').slider->Position());
}
void TMainForm::TBsweepChange(TObject*) {
    model.Move('s', controls_.parameter('s').slider->Position());
}
void TMainForm::TdsChange(TObject*) {
    model.Move('d', controls_.parameter('d').slider->Position());
}
void TMainForm::TBtrrChange(TObject*) {
    model.Move('r', controls_.parameter('r').slider->Position());
}
void TMainForm::TBupChange(TObject*) {
    model.Move('u', controls_.parameter('u').slider->Position());
}

void TMainForm::SliderRefused(char letter) {
    // The note's text is made from the model as it is at this call.
    view_->ShowNote(refused_move_text(model, letter));
}
