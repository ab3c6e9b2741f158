#include "ui/main.h"

TMainForm* MainForm = nullptr;
std::int8_t poll_step = 0;

TMainForm::TMainForm() {
    CreateLayout();
    BindEvents();
}

void TMainForm::BindEvents() {
    OnCreate = [this](TObject* s) { FormCreate(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
    Button5->OnClick = [this](TObject* s) { Button5Click(s); };
    BO->OnClick = [this](TObject* s) { BOClick(s); };
}

void TMainForm::FormCreate(TObject*) {
    CB->SetText("COM1");
    PB->SetBarColor(RGB(255, 0, 0));
    PBP->SetBarColor(RGB(255, 128, 128));
    PBacc->SetBarColor(RGB(0, 128, 0));
    PBT->SetBarColor(RGB(0, 0, 0));
    poll_step = 0;
    ShowWaiting();
}

void TMainForm::ShowWaiting() {
    for (TEdit* edit : {Efreq, Epower, Esweep, Epwmr, Epwmp, Eds, Etrr, Eup})
        edit->SetText("waiting.......");
}

void TMainForm::Button1Click(TObject*) {
    Close();
}
