#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "link/line_trace.h"
#include "platform/serial/com_port.h"
#include "platform/window/button.h"
#include "platform/window/combo_box.h"
#include "platform/window/edit.h"
#include "platform/window/form.h"
#include "platform/window/image.h"
#include "platform/window/label.h"
#include "platform/window/page_control.h"
#include "platform/window/progress_bar.h"
#include "platform/window/shape.h"
#include "platform/window/timer.h"
#include "platform/window/track_bar.h"
#include "poll/generator_model.h"
#include "poll/poll_cycle.h"

class ModelView;
struct CommandLine;
class PanelSets;
class PlantView;
struct SetButtonPlaces;
class RecordSession;
class TrendPage;

// The panel's one window. It owns the model of the generator and the poll cycle over it; its
// handlers hand each event to the cycle in one line, and its view (ui/model_view.h) shows
// what the model tells on the controls.
class TMainForm : public TForm {
  public:
    static constexpr const char* kFormName = "MainForm";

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

    void send_string(const std::string& frame);

    // Puts "waiting......." into the eight parameter edit boxes.
    void ShowWaiting();

    // The poll cycle over the model and the port.
    PollCycle& Cycle() { return *cycle_; }
    // The parameter sets, typed values and the remembered port.
    PanelSets& Sets() { return *sets_; }
    // The trace of the line, off until it is opened.
    LineTrace& Trace() { return trace_; }
    // The record of the process, shown on the page "Trend".
    RecordSession& Record() { return *record_; }
    // The MQTT publisher's part of the window.
    PlantView& Plant() { return *plant_; }

  private:
    // The window's own, shown by the view and placed by the layout; everything else finds a
    // control as the operator does, by its name on the window (FindComponent).
    friend class ModelView;
    friend void CarryOut(TMainForm& form, const CommandLine& start);

    TButton* Button1;
    TTimer* Timer1;
    TButton* Button2;
    TButton* Button3;
    TButton* Button4;
    TButton* Button5;
    TShape* Sh;
    TProgressBar* PB;
    TEdit* Epoti;
    TLabel* Label15;
    TProgressBar* PBC;
    TEdit* Ecurent;
    TLabel* Label16;
    TComPort* CP;
    TLabel* Label20;
    TProgressBar* PBP;
    TEdit* Ephase;
    TLabel* Label21;
    TProgressBar* PBT;
    TEdit* Etracking;
    TLabel* Lacc;
    TProgressBar* PBacc;
    TEdit* Eacc;
    TPageControl* PageControl1;
    TTabSheet* Control;
    TLabel* min;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TTrackBar* TBfreq;
    TTrackBar* TBpower;
    TEdit* Efreq;
    TEdit* Epower;
    TTabSheet* Sweeping;
    TLabel* Label9;
    TLabel* Label10;
    TLabel* Label11;
    TLabel* Label12;
    TLabel* Label13;
    TLabel* Label14;
    TLabel* Label17;
    TLabel* Label18;
    TLabel* Label19;
    TLabel* Label22;
    TLabel* Label23;
    TLabel* Label24;
    TTrackBar* TBpwmr;
    TTrackBar* TBsweep;
    TEdit* Epwmr;
    TEdit* Esweep;
    TTrackBar* Tds;
    TEdit* Eds;
    TTrackBar* TBtrr;
    TEdit* Etrr;
    TTrackBar* TBpwmp;
    TLabel* Label6;
    TLabel* Label7;
    TEdit* Epwmp;
    TLabel* Label8;
    TLabel* Lcpb;
    TLabel* Label25;
    TEdit* Esr;
    TLabel* Label26;
    TProgressBar* PBov;
    TEdit* Eov;
    TEdit* Eup;
    TTrackBar* TBup;
    TLabel* Label33;
    TLabel* Label34;
    TLabel* Label35;
    TImage* Image2;
    TTabSheet* TabSheet1;
    TImage* Image3;
    TLabel* Lerr;
    TButton* BO;
    TComboBox* CB;
    TImage* Image1;

    // The panel's own addition beneath "COM port busy": why the last Connect failed.
    TLabel* Lwhy;

    // A parameter's slider and edit box, by its letter.
    TTrackBar* Slider(char letter) const;
    TEdit* Box(char letter) const;

    void CreateLayout();
    void MeasurementRows();
    // The groups of the parameters on one page.
    void ParameterGroups(TTabSheet* TMainForm::*page);
    void BindEvents();
    // Where Save set and Load set stand.
    SetButtonPlaces SetButtons() const;

    // By the order of parameters (poll/descriptions.h).
    std::array<TTrackBar*, 8> sliders_{};
    std::array<TEdit*, 8> boxes_{};

    LineTrace trace_;
    std::unique_ptr<PollCycle> cycle_;
    std::unique_ptr<ModelView> view_;
    std::unique_ptr<PanelSets> sets_;
    std::unique_ptr<RecordSession> record_;
    TrendPage* trend_ = nullptr;  // a component of the window
    std::unique_ptr<PlantView> plant_;
};

extern TMainForm* MainForm;
