// The window's fixed layout: every control at its place, with its caption or text, range,
// position and tab order. Handlers are bound only once every range and position is in place,
// so applying the layout marks nothing pending.
#include <algorithm>
#include <string>

#include "platform/core/exception.h"
#include "platform/window/desktop.h"
#include "poll/descriptions.h"
#include "sets/parameter_sets.h"
#include "ui/language.h"
#include "ui/main.h"

namespace {

// The order matters, as callers fill it by position: {320, 424, 73, 17} is 73 wide and 17 high.
struct Bounds {
    int left, top, width, height;
};

// The owner makes the control and the caller just keeps a plain pointer to it. The default tab
// order of -1 serves the shape and the pictures, which have no number of their own.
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
    label->SetCaption(panel_text(caption));
    label->SetPosition(left, top);
    return label;
}

TEdit* Edit(TComponent* owner, const char* name, TWinControl* parent, Bounds b, int tab_order) {
    TEdit* edit = Place<TEdit>(owner, name, parent, b, tab_order);
    // The control's name is its first text. FormCreate replaces it in the eight parameter boxes
    // through ShowWaiting; the other boxes keep it until something else writes to them.
    edit->SetText(name);
    return edit;
}

// A picture from the program's built-in resources, drawn from the control's top-left corner.
TImage* Picture(TComponent* owner, const char* name, TWinControl* parent, Bounds b,
                const std::string& file) {
    TImage* image = Place<TImage>(owner, name, parent, b);
    // The layout is built in the window's constructor, so a picture that fails to load stops the
    // window from being made.
    if (!image->LoadFromFile(":/pictures/" + file))
        throw Exception("Cannot load the picture " + file);
    return image;
}

TButton* Button(TComponent* owner, const char* name, TWinControl* parent, int left, int top,
                const char* caption, int tab_order) {
    TButton* button = Place<TButton>(owner, name, parent, {left, top, 75, 25}, tab_order);
    button->SetCaption(panel_text(caption));
    return button;
}

// One measurement row of the right-hand column: its controls' names, place and tab order; its
// caption and its bar's range are the channel's.
struct Row {
    Channel channel;
    const char* caption_name;
    const char* bar_name;
    const char* box_name;
    // Top of the caption; the bar stands 16 below it and the box 40 below. Rows are 64 apart and a
    // box ends at 40 + 21 = 61, which leaves 3 free.
    int y0;
    // The box takes the next number, so each row uses two: 13 gives 13 and 14. The row of ov
    // starts at 16 because 15 belongs to PageControl1.
    int tab_bar;
};

// One generator parameter's group on its page: its controls' names, place, tab orders and
// handler; its caption, range and start are the parameter's.
struct Group {
    char letter;
    const char* page_name;
    const char* caption_name;
    const char* slider_name;
    const char* box_name;
    const char* min_name;
    const char* max_name;
    int y0;
    int tab_slider, tab_box;
    void (TMainForm::*change)(TObject*);
};

// Top to bottom.
constexpr Row kRows[] = {
    {Channel::phase, "Label20", "PBP", "Ephase", 8, 9},
    {Channel::current, "Label16", "PBC", "Ecurent", 72, 7},
    {Channel::tracking, "Label21", "PBT", "Etracking", 136, 11},
    {Channel::poti, "Label15", "PB", "Epoti", 200, 5},
    {Channel::ov, "Label26", "PBov", "Eov", 264, 16},
    {Channel::acc, "Lacc", "PBacc", "Eacc", 328, 13},
};

// clang-format off
constexpr Group kGroups[] = {
    // letter page    caption    slider     box       min        max        y0   tabs  handler
    {'f', "Control",  "Label2",  "TBfreq",  "Efreq",  "min",     "Label1",  16,  0, 2, &TMainForm::TBfreqChange},
    {'u', "Control",  "Label35", "TBup",    "Eup",    "Label34", "Label33", 80,  6, 5, &TMainForm::TBupChange},
    {'p', "Control",  "Label5",  "TBpower", "Epower", "Label3",  "Label4",  144, 1, 3, &TMainForm::TBpowerChange},
    {'s', "Sweeping", "Label14", "TBsweep", "Esweep", "Label12", "Label13", 16,  1, 3, &TMainForm::TBsweepChange},
    {'d', "Sweeping", "Label19", "Tds",     "Eds",    "Label22", "Label23", 80,  4, 5, &TMainForm::TdsChange},
    {'r', "Sweeping", "Label24", "TBtrr",   "Etrr",   "Label17", "Label18", 144, 6, 7, &TMainForm::TBtrrChange},
    {'w', "Sweeping", "Label8",  "TBpwmp",  "Epwmp",  "Label6",  "Label7",  280, 8, 9, &TMainForm::TBpwmpChange},
    {'m', "Sweeping", "Label11", "TBpwmr",  "Epwmr",  "Label9",  "Label10", 344, 0, 2, &TMainForm::TBpwmrChange},
};
// clang-format on

const Group& GroupOf(char letter) {
    const Group* group = std::ranges::find(kGroups, letter, &Group::letter);
    if (group == std::ranges::end(kGroups))
        throw Exception(std::string("The layout has no group for the parameter ") + letter);
    return *group;
}

}  // namespace

void TMainForm::MeasurementRows() {
    for (const Row& r : kRows) {
        const ChannelDescription& c = channel(r.channel);
        ChannelControls& row = controls_.channels[std::size_t(r.channel)];
        row.channel = r.channel;
        row.caption = Label(this, r.caption_name, this, 320, r.y0, c.caption);
        row.bar = Place<TProgressBar>(this, r.bar_name, this, {320, r.y0 + 16, 150, 17}, r.tab_bar);
        row.bar->SetRange(c.range.min, c.range.max);
        row.box = Edit(this, r.box_name, this, {320, r.y0 + 40, 65, 21}, r.tab_bar + 1);
        // A reading shows what the generator sent: it can be copied, not typed over.
        row.box->SetReadOnly(true);
        row.box->SetTabStop(false);
    }
}

void TMainForm::ParameterGroups(TTabSheet* page) {
    // Page by page, top to bottom.
    for (char letter : panel_order) {
        const Group& g = GroupOf(letter);
        if (page->Name() != g.page_name) continue;
        const ParameterDescription& p = parameter(g.letter);
        TLabel* caption = Label(this, g.caption_name, page, 16, g.y0, p.caption);
        TTrackBar* slider =
            Place<TTrackBar>(this, g.slider_name, page, {8, g.y0 + 16, 150, 33}, g.tab_slider);
        slider->SetMax(p.layout_range.max);
        slider->SetMin(p.layout_range.min);
        slider->SetPosition(p.start);
        TEdit* box = Edit(this, g.box_name, page, {160, g.y0 + 16, 113, 21}, g.tab_box);
        Label(this, g.min_name, page, 16, g.y0 + 48, QT_TRANSLATE_NOOP("Panel", "min"));
        Label(this, g.max_name, page, 136, g.y0 + 48, QT_TRANSLATE_NOOP("Panel", "max"));
        caption->SetFocusControl(slider);
        controls_.parameters[std::size_t(parameter_index(g.letter))] = {g.letter, slider, box,
                                                                        caption};
    }
}

// Once every range and position is in place.
void TMainForm::BindSliders() {
    for (const ParameterControls& row : controls_.parameters)
        row.slider->OnChange = [this, change = GroupOf(row.letter).change](TObject* s) {
            (this->*change)(s);
        };
    for (const ParameterControls& row : controls_.parameters)
        row.slider->OnRefused = [this, letter = row.letter](TObject*) { SliderRefused(letter); };
}

// The free strip right of Connect, on Connect's row.
SetButtonPlaces TMainForm::SetButtons() const {
    // BO must already be placed. At left 104 and width 75 the first button starts at 104 + 75 + 5
    // = 184.
    const QRect save(BO->Left() + BO->Width() + 5, BO->Top(), 60, BO->Height());
    // The second button is the first one moved right by 60 + 4, to 248. It ends at 308, short of
    // the Start and Stop column at 320.
    return {save, save.translated(save.width() + 4, 0)};
}

void TMainForm::CreateLayout() {
    SetCaption("Quorvane");
    SetClientSize(kClientWidth, kClientHeight);
    SetScreenPosition(556, 77);
    SetApplicationIcon(":/pictures/quorvane.svg");
    SetDesktopFileName("org.quorvane.Quorvane");

    Timer1 = Make<TTimer>("Timer1");
    Timer1->SetInterval(50);
    CP = Make<TComPort>("CP");

    Button1 = Button(this, "Button1", this, 400, 480, QT_TRANSLATE_NOOP("Panel", "Exit"), 0);
    Button2 = Button(this, "Button2", this, 400, 448, QT_TRANSLATE_NOOP("Panel", "Read"), 1);
    Button3 = Button(this, "Button3", this, 400, 416, QT_TRANSLATE_NOOP("Panel", "Write"), 2);
    Button4 = Button(this, "Button4", this, 320, 448, QT_TRANSLATE_NOOP("Panel", "Start"), 3);
    Button5 = Button(this, "Button5", this, 320, 480, QT_TRANSLATE_NOOP("Panel", "Stop"), 4);

    MeasurementRows();

    controls_.Lerr = Label(this, "Lerr", this, 318, 408, QT_TRANSLATE_NOOP("Panel", "what"));
    controls_.Lerr->SetAlignment(TAlignment::taCenter);
    controls_.Sh = Place<TShape>(this, "Sh", this, {320, 424, 73, 17});
    controls_.Sh->SetBrushColor(clPurple);
    controls_.Sh->SetPen(clGray, 3);

    BO = Button(this, "BO", this, 104, 472, QT_TRANSLATE_NOOP("Panel", "Connect"), 18);
    CB = Place<TComboBox>(this, "CB", this, {8, 472, 89, 21}, 19);
    CB->SetItems({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM10"});
    CB->SetText("CB");

    Image1 = Picture(this, "Image1", this, {16, 512, 449, 73}, "banner.svg");

    PageControl1 = Place<TPageControl>(this, "PageControl1", this, {8, 8, 297, 441}, 15);
    Control = Make<TTabSheet>("Control", PageControl1);
    Control->SetCaption(panel_text(QT_TRANSLATE_NOOP("Panel", "Control")));
    Sweeping = Make<TTabSheet>("Sweeping", PageControl1);
    Sweeping->SetCaption(panel_text(QT_TRANSLATE_NOOP("Panel", "Sweeping")));
    TabSheet1 = Make<TTabSheet>("TabSheet1", PageControl1);
    TabSheet1->SetCaption(panel_text(QT_TRANSLATE_NOOP("Panel", "Connectors")));

    ParameterGroups(Control);
    Label25 = Label(this, "Label25", Control, 206, 352, QT_TRANSLATE_NOOP("Panel", "Version"));
    controls_.Esr = Edit(this, "Esr", Control, {200, 368, 65, 21}, 4);
    controls_.Esr->SetReadOnly(true);
    controls_.Lcpb = Label(this, "Lcpb", Control, 19, 376, QT_TRANSLATE_NOOP("Panel", "COM port busy"));
    Image2 = Picture(this, "Image2", Control, {8, 240, 97, 121}, "connector_photo.svg");
    Image2->SetTransparent(true);

    ParameterGroups(Sweeping);

    Image3 = Picture(this, "Image3", TabSheet1, {16, 8, 257, 401}, "wiring_diagram.svg");
    PageControl1->SetActivePage(Control);

    // The panel's own additions, after the original layout.
    controls_.Lwhy = Label(this, "Lwhy", Control, 19, 393, "");
    // A long reason ends at the page's right edge; its tip holds the whole of it.
    controls_.Lwhy->SetElideWidth(266);
    // Beneath Connect and the buttons, on every page, over the banner's empty top: it covers
    // no control.
    controls_.Lnote = Label(this, "Lnote", this, 8, 507, "");
    controls_.Lnote->SetWrapWidth(464);
    // The banner's line beneath the program's name.
    TLabel* subtitle = Label(this, "Lbanner", this, 256, 558,
                             QT_TRANSLATE_NOOP("Panel", "ultrasonic generator panel"));
    subtitle->SetFontColor(RGB(0x55, 0x55, 0x55));
}
