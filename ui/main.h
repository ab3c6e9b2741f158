#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "alarms/alarm_strip.h"
#include "link/line_trace.h"
#include "platform/serial/com_port.h"
#include "platform/window/button.h"
#include "platform/window/combo_box.h"
#include "platform/window/form.h"
#include "platform/window/image.h"
#include "platform/window/page_control.h"
#include "platform/window/timer.h"
#include "poll/generator_model.h"
#include "poll/poll_cycle.h"
#include "sets/port_memory.h"
#include "ui/view_controls.h"

class AlarmPanel;
class LinkDoctorView;
class ModelView;
class ParameterDescriptions;
struct CommandLine;
class ParameterSets;
class PlantView;
struct SetButtonPlaces;
class RecordSession;
class TrendPage;
class TypedValues;

// The panel's one window. It owns the model of the generator and the poll cycle over it; its
// handlers hand each event to the cycle in one line, and its view (ui/model_view.h) shows
// what the model tells on the controls.
class TMainForm : public TForm {
  public:
    static constexpr const char* kFormName = "MainForm";
    // The window's fixed client size: the fixed layout and the alarm strip beneath it.
    static constexpr int kClientWidth = 480, kLayoutHeight = 588;
    static constexpr int kClientHeight = kLayoutHeight + AlarmStrip::kHeight;

    TMainForm();
    ~TMainForm() override;

    // The state of the poll cycle: the step counter, the eight parameters, the status stores.
    GeneratorModel model;

    void Button1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void TBfreqChange(TObject* Sender);
    void TBpowerChange(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void TBpwmpChange(TObject* Sender);
    void TBpwmrChange(TObject* Sender);
    void TBsweepChange(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void send_data(std::int8_t address, char letter, std::int32_t value);
    void TdsChange(TObject* Sender);
    void TBtrrChange(TObject* Sender);
    void TBupChange(TObject* Sender);
    void BOClick(TObject* Sender);
    // A slider refused an act relative to a position the generator never gave.
    void SliderRefused(char letter);

    // The poll cycle over the model and the port.
    PollCycle& Cycle() { return *cycle_; }
    // The trace of the line, off until it is opened.
    LineTrace& Trace() { return trace_; }
    // The record of the process, shown on the page "Trend".
    RecordSession& Record() { return *record_; }
    // The MQTT publisher's part of the window.
    PlantView& Plant() { return *plant_; }
#ifndef _WIN32
    // What the window says of a line in trouble, from the system's files (Linux).
    LinkDoctorView& Doctor() { return *doctor_; }
#endif

    // Carries out the command line on the window once it is shown (ui/start_options.cpp).
    void CarryOut(const CommandLine& start);

    // The window's own controls, then Save set and Load set.
    void CollectTabChain(std::vector<QWidget*>& chain) const override;

  private:
    TButton* Button1;
    TTimer* Timer1;
    TButton* Button2;
    TButton* Button3;
    TButton* Button4;
    TButton* Button5;
    TComPort* CP;
    TPageControl* PageControl1;
    TTabSheet* Control;
    TTabSheet* Sweeping;
    TLabel* Label25;
    TImage* Image2;
    TTabSheet* TabSheet1;
    TImage* Image3;
    TButton* BO;
    TComboBox* CB;
    TImage* Image1;
    // The parameters' groups, the right-hand column's rows and what shows the version and the
    // line: made by the layout, shown by the view. Each control is a component of the window
    // under its layout name; everything else finds it as the operator does, by that name
    // (FindComponent).
    ViewControls controls_;

    void CreateLayout();
    void MeasurementRows();
    // The groups of the parameters on one page.
    void ParameterGroups(TTabSheet* page);
    void BindSliders();
    void BindEvents();
    // Where Save set and Load set stand.
    SetButtonPlaces SetButtons() const;
    // A key for every action and page (ui/keys.cpp).
    void BindKeys();
    // The tips, and what a screen reader says of each control (ui/accessibility.cpp).
    void DescribeControls();

    LineTrace trace_;
    std::unique_ptr<PollCycle> cycle_;
    std::unique_ptr<ModelView> view_;
#ifndef _WIN32
    std::unique_ptr<LinkDoctorView> doctor_;
#endif
    std::unique_ptr<TypedValues> typed_values_;
    // Save set and Load set, and the set waiting for a read pass's read-back.
    std::unique_ptr<ParameterSets> sets_;
    PortMemory port_memory_;
    std::unique_ptr<RecordSession> record_;
    TrendPage* trend_ = nullptr;  // a component of the window
    std::unique_ptr<PlantView> plant_;
    // The alarm line, the record's line and the page "Alarms".
    std::unique_ptr<AlarmPanel> alarms_;
    std::unique_ptr<ParameterDescriptions> descriptions_;
};

extern TMainForm* MainForm;
