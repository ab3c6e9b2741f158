// The window's fixed layout: every control at its place, with its caption or text, range,
// position and tab order. Handlers are bound only once every range and position is in place,
// so applying the layout marks nothing pending.
#include <string>

#include "platform/core/exception.h"
#include "platform/window/desktop.h"
#include "ui/main.h"

namespace {

struct Bounds {
    int left, top, width, height;
};

template <class T>
T* Place(TComponent* owner, const char* name, TWinControl* parent, Bounds b, int tab_order = -1) {
    T* control = owner->Make<T>(name, parent);
    control->SetBounds(b.left, b.top, b.width, b.height);
    control->SetTabOrder(tab_order);
    return control;
}

TLabel* Label(TComponent* owner, const char* name, TWinControl* parent, int left, int top,
              const char* caption) {
    TLabel* label = owner->Make<TLabel>(name, parent);
    label->SetCaption(caption);
    label->SetPosition(left, top);
    return label;
}

TEdit* Edit(TComponent* owner, const char* name, TWinControl* parent, Bounds b, int tab_order) {
    TEdit* edit = Place<TEdit>(owner, name, parent, b, tab_order);
    edit->SetText(name);
    return edit;
}

// A picture from the program's built-in resources, drawn from the control's top-left corner.
TImage* Picture(TComponent* owner, const char* name, TWinControl* parent, Bounds b,
                const std::string& file) {
    TImage* image = Place<TImage>(owner, name, parent, b);
    if (!image->LoadFromFile(":/pictures/" + file))
        throw Exception("Cannot load the picture " + file);
    return image;
}

TButton* Button(TComponent* owner, const char* name, TWinControl* parent, int left, int top,
                const char* caption, int tab_order) {
    TButton* button = Place<TButton>(owner, name, parent, {left, top, 75, 25}, tab_order);
    button->SetCaption(caption);
    return button;
}

// One measurement row of the right-hand column.
struct Row {
    TLabel*& caption;
    const char* caption_name;
    const char* caption_text;
    TProgressBar*& bar;
    const char* bar_name;
    int bar_max;
    TEdit*& edit;
    const char* edit_name;
    int y0;
    int tab_bar;
};

void MeasurementRow(TComponent* owner, TWinControl* parent, const Row& r) {
    r.caption = Label(owner, r.caption_name, parent, 320, r.y0, r.caption_text);
    r.bar = Place<TProgressBar>(owner, r.bar_name, parent, {320, r.y0 + 16, 150, 17}, r.tab_bar);
    r.bar->SetRange(0, r.bar_max);
    r.edit = Edit(owner, r.edit_name, parent, {320, r.y0 + 40, 65, 21}, r.tab_bar + 1);
}

// One generator parameter on its page: caption, slider, edit box and the "min"/"max" words.
struct Group {
    TLabel*& caption;
    const char* caption_name;
    const char* caption_text;
    TTrackBar*& slider;
    const char* slider_name;
    int range_min, range_max, position;
    TEdit*& edit;
    const char* edit_name;
    TLabel*& min_label;
    const char* min_name;
    TLabel*& max_label;
    const char* max_name;
    int y0;
    int tab_slider, tab_edit;
};

void ParameterGroup(TComponent* owner, TWinControl* page, const Group& g) {
    g.caption = Label(owner, g.caption_name, page, 16, g.y0, g.caption_text);
    g.slider = Place<TTrackBar>(owner, g.slider_name, page, {8, g.y0 + 16, 150, 33}, g.tab_slider);
    g.slider->SetMax(g.range_max);
    g.slider->SetMin(g.range_min);
    g.slider->SetPosition(g.position);
    g.edit = Edit(owner, g.edit_name, page, {160, g.y0 + 16, 113, 21}, g.tab_edit);
    g.min_label = Label(owner, g.min_name, page, 16, g.y0 + 48, "min");
    g.max_label = Label(owner, g.max_name, page, 136, g.y0 + 48, "max");
}

}  // namespace

void TMainForm::CreateLayout() {
    SetCaption("Quorvane");
    SetClientSize(480, 588);
    SetScreenPosition(556, 77);
    SetApplicationIcon(":/pictures/quorvane.svg");
    SetDesktopFileName("org.quorvane.Quorvane");

    Timer1 = Make<TTimer>("Timer1");
    Timer1->SetInterval(50);
    CP = Make<TComPort>("CP");

    Button1 = Button(this, "Button1", this, 400, 480, "Exit", 0);
    Button2 = Button(this, "Button2", this, 400, 448, "Read", 1);
    Button3 = Button(this, "Button3", this, 400, 416, "Write", 2);
    Button4 = Button(this, "Button4", this, 320, 448, "Start", 3);
    Button5 = Button(this, "Button5", this, 320, 480, "Stop", 4);

    MeasurementRow(this, this,
                   {Label20, "Label20", "Phase", PBP, "PBP", 1000, Ephase, "Ephase", 8, 9});
    MeasurementRow(this, this,
                   {Label16, "Label16", "Curent", PBC, "PBC", 700, Ecurent, "Ecurent", 72, 7});
    MeasurementRow(
        this, this,
        {Label21, "Label21", "Tracking", PBT, "PBT", 60, Etracking, "Etracking", 136, 11});
    MeasurementRow(this, this, {Label15, "Label15", "Poti", PB, "PB", 100, Epoti, "Epoti", 200, 5});
    MeasurementRow(this, this,
                   {Label26, "Label26", "Output voltage", PBov, "PBov", 1000, Eov, "Eov", 264, 16});
    MeasurementRow(this, this,
                   {Lacc, "Lacc", "AC current", PBacc, "PBacc", 1000, Eacc, "Eacc", 328, 13});

    Lerr = Label(this, "Lerr", this, 318, 408, "what");
    Lerr->SetAlignment(TAlignment::taCenter);
    Sh = Place<TShape>(this, "Sh", this, {320, 424, 73, 17});
    Sh->SetBrushColor(clPurple);
    Sh->SetPen(clGray, 3);

    BO = Button(this, "BO", this, 104, 472, "Connect", 18);
    CB = Place<TComboBox>(this, "CB", this, {8, 472, 89, 21}, 19);
    CB->SetItems({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM10"});
    CB->SetText("CB");

    Image1 = Picture(this, "Image1", this, {16, 512, 449, 73}, "banner.svg");

    PageControl1 = Place<TPageControl>(this, "PageControl1", this, {8, 8, 297, 441}, 15);
    Control = Make<TTabSheet>("Control", PageControl1);
    Control->SetCaption("Control");
    Sweeping = Make<TTabSheet>("Sweeping", PageControl1);
    Sweeping->SetCaption("Sweeping");
    TabSheet1 = Make<TTabSheet>("TabSheet1", PageControl1);
    TabSheet1->SetCaption("Connectors");

    ParameterGroup(this, Control,
                   {Label2, "Label2", "Frequency", TBfreq, "TBfreq", 21435, 40560, 21435, Efreq,
                    "Efreq", min, "min", Label1, "Label1", 16, 0, 2});
    ParameterGroup(this, Control,
                   {Label35, "Label35", "Ultrasonic power", TBup, "TBup", 0, 4095, 0, Eup, "Eup",
                    Label34, "Label34", Label33, "Label33", 80, 6, 5});
    ParameterGroup(this, Control,
                   {Label5, "Label5", "Power", TBpower, "TBpower", 0, 100, 100, Epower, "Epower",
                    Label3, "Label3", Label4, "Label4", 144, 1, 3});
    Label25 = Label(this, "Label25", Control, 206, 352, "Version");
    Esr = Edit(this, "Esr", Control, {200, 368, 65, 21}, 4);
    Lcpb = Label(this, "Lcpb", Control, 19, 376, "COM port busy");
    Image2 = Picture(this, "Image2", Control, {8, 240, 97, 121}, "connector_photo.svg");
    Image2->SetTransparent(true);

    ParameterGroup(this, Sweeping,
                   {Label14, "Label14", "Fast sweeping", TBsweep, "TBsweep", 0, 255, 7, Esweep,
                    "Esweep", Label12, "Label12", Label13, "Label13", 16, 1, 3});
    ParameterGroup(this, Sweeping,
                   {Label19, "Label19", "Sweeping", Tds, "Tds", 0, 255, 0, Eds, "Eds", Label22,
                    "Label22", Label23, "Label23", 80, 4, 5});
    ParameterGroup(this, Sweeping,
                   {Label24, "Label24", "Tracking range", TBtrr, "TBtrr", 0, 30, 0, Etrr, "Etrr",
                    Label17, "Label17", Label18, "Label18", 144, 6, 7});
    ParameterGroup(this, Sweeping,
                   {Label8, "Label8", "PWM period", TBpwmp, "TBpwmp", 1, 100, 100, Epwmp, "Epwmp",
                    Label6, "Label6", Label7, "Label7", 280, 8, 9});
    ParameterGroup(this, Sweeping,
                   {Label11, "Label11", "PWM ratio", TBpwmr, "TBpwmr", 0, 100, 50, Epwmr, "Epwmr",
                    Label9, "Label9", Label10, "Label10", 344, 0, 2});

    Image3 = Picture(this, "Image3", TabSheet1, {16, 8, 257, 401}, "wiring_diagram.svg");
    PageControl1->SetActivePage(Control);

    // The panel's own additions, after the original layout.
    Lwhy = Label(this, "Lwhy", Control, 19, 393, "");
}
