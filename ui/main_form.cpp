#include "ui/main.h"

#include <algorithm>
#include <utility>

#include "platform/serial/port_list.h"
#include "record/record_session.h"
#include "record/trend_page.h"
#include "sets/panel_sets.h"
#include "ui/model_view.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm() {
    CreateLayout();
    cycle_ = std::make_unique<PollCycle>(model, *CP, &trace_);
    view_ = std::make_unique<ModelView>(*this);
    model.Observe(view_.get());
    BindEvents();
    sets_ = std::make_unique<PanelSets>(model, *this, boxes_, SetButtons());
    record_ = std::make_unique<RecordSession>(model);
    trend_ = AddTrendPage(*PageControl1, *record_);
    // The set in force's process windows judge the runs from now on.
    sets_->Sets().OnLimits = [this](const RunLimits& limits,
                                    const std::optional<ReferenceRun>& reference) {
        if (record_) record_->SetLimits(limits, reference);
    };
    // A run taken as the reference from the trend page's list is the set's from then on.
    trend_->OnReferenceTaken = [this](const std::vector<ReferencePoint>& points) {
        sets_->Sets().TakeReference(points);
    };
}

TMainForm::~TMainForm() {
    // The port is let go first, so that the next panel can have it while the record's writer
    // is given its time to finish.
    CP->Close();
    record_.reset();
    sets_.reset();
    model.Forget(view_.get());
}

void TMainForm::BindEvents() {
    OnCreate = [this](TObject* s) { FormCreate(s); };
    TBfreq->OnChange = [this](TObject* s) { TBfreqChange(s); };
    TBpower->OnChange = [this](TObject* s) { TBpowerChange(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    TBpwmp->OnChange = [this](TObject* s) { TBpwmpChange(s); };
    TBpwmr->OnChange = [this](TObject* s) { TBpwmrChange(s); };
    TBsweep->OnChange = [this](TObject* s) { TBsweepChange(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Tds->OnChange = [this](TObject* s) { TdsChange(s); };
    TBtrr->OnChange = [this](TObject* s) { TBtrrChange(s); };
    TBup->OnChange = [this](TObject* s) { TBupChange(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
    Button5->OnClick = [this](TObject* s) { Button5Click(s); };
    BO->OnClick = [this](TObject* s) { BOClick(s); };
    // The layout's ten names stay first; the serial devices present follow, looked up each
    // time the list opens, so that an adapter plugged in meanwhile shows up. A port that is
    // one of the ten (COM3 on Windows) is not listed twice.
    CB->OnDropDown = [this, names = CB->Items()](TObject*) {
        auto items = names;
        for (auto& port : PresentSerialPorts())
            if (std::find(names.begin(), names.end(), port) == names.end())
                items.push_back(std::move(port));
        CB->SetItems(items);
    };
}

void TMainForm::FormCreate(TObject*) {
    CB->SetText("COM1");
    PB->SetBarColor(RGB(255, 0, 0));
    PBP->SetBarColor(RGB(255, 128, 128));
    PBacc->SetBarColor(RGB(0, 128, 0));
    PBT->SetBarColor(RGB(0, 0, 0));
    model.GoToStep(0);
    ShowWaiting();
}

void TMainForm::ShowWaiting() {
    for (TEdit* edit : {Efreq, Epower, Esweep, Epwmr, Epwmp, Eds, Etrr, Eup})
        edit->SetText("waiting.......");
}

TTrackBar* TMainForm::Slider(char letter) const {
    return sliders_[std::size_t(parameter_index(letter))];
}

TEdit* TMainForm::Box(char letter) const {
    return boxes_[std::size_t(parameter_index(letter))];
}

void TMainForm::Button1Click(TObject*) {
    Close();
}
