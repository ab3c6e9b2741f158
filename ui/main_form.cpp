#include "ui/main.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QPushButton>

#include "alarms/alarm_panel.h"
#include "platform/serial/port_list.h"
#include "record/record_session.h"
#include "record/trend_page.h"
#include "sets/parameter_sets.h"
#include "ui/accessibility.h"
#include "ui/link_doctor_view.h"
#include "ui/plant_view.h"
#include "ui/model_view.h"
#include "ui/typed_values.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm() {
    CreateLayout();
    cycle_ = std::make_unique<PollCycle>(model, *CP, &trace_);
    view_ = std::make_unique<ModelView>(model, *CP, controls_);
    model.Observe(view_.get());
#ifndef _WIN32
    doctor_ = std::make_unique<LinkDoctorView>(*CP);
    model.Observe(doctor_.get());
#endif
    BindEvents();
    std::array<TEdit*, parameter_table.size()> boxes{};
    std::ranges::transform(controls_.parameters, boxes.begin(), &ParameterControls::box);
    typed_values_ = std::make_unique<TypedValues>(model, boxes);
    sets_ = std::make_unique<ParameterSets>(model, *this, SetButtons());
    model.Observe(sets_.get());
    model.Observe(&port_memory_);
    record_ = std::make_unique<RecordSession>(model);
    trend_ = AddTrendPage(*PageControl1, *record_);
    alarms_ = std::make_unique<AlarmPanel>(*this, kLayoutHeight, *PageControl1, model, *record_);
    // The set in force's process windows judge the runs from now on.
    sets_->OnLimits = [this](const RunLimits& limits,
                             const std::optional<ReferenceRun>& reference) {
        if (record_) record_->SetLimits(limits, reference);
    };
    // A run taken as the reference from the trend page's list is the set's from then on.
    trend_->OnReferenceTaken = [this](const std::vector<ReferencePoint>& points) {
        sets_->TakeReference(points);
    };
    plant_ = std::make_unique<PlantView>(model, *this, *CB, *record_, *trend_);
    BindKeys();
    DescribeControls();
    descriptions_ = std::make_unique<ParameterDescriptions>(model, controls_);
    model.Observe(descriptions_.get());
}

TMainForm::~TMainForm() {
    // The port is let go first, so that the next panel can have it while the record's writer
    // is given its time to finish.
    CP->Close();
    plant_.reset();
    alarms_.reset();
    record_.reset();
    model.Forget(descriptions_.get());
    model.Forget(&port_memory_);
    model.Forget(sets_.get());
    sets_.reset();
    typed_values_.reset();
#ifndef _WIN32
    model.Forget(doctor_.get());
#endif
    model.Forget(view_.get());
}

void TMainForm::BindEvents() {
    OnCreate = [this](TObject* s) { FormCreate(s); };
    BindSliders();
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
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

void TMainForm::CollectTabChain(std::vector<QWidget*>& chain) const {
    TForm::CollectTabChain(chain);
    chain.push_back(sets_->SaveButton());
    chain.push_back(sets_->LoadButton());
}

void TMainForm::FormCreate(TObject*) {
    CB->SetText("COM1");
    for (const ChannelControls& row : controls_.channels)
        if (const auto colour = channel(row.channel).bar_colour) row.bar->SetBarColor(*colour);
    model.GoToStep(0);
    view_->ShowWaiting();
}

void TMainForm::Button1Click(TObject*) {
    Close();
}
