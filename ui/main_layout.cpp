// The window's fixed layout: every control at its place, with its caption or text, range,
// position and tab order. Handlers are bound only once every range and position is in place,
// so applying the layout marks nothing pending.
#include <algorithm>
#include <string>

#include "platform/core/exception.h"
#include "platform/window/desktop.h"
#include "poll/descriptions.h"
#include "sets/parameter_sets.h"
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
    // Labels get a position but no size and no tab order, so they do not go through Place.
    TLabel* label = owner->Make<TLabel>(name, parent);
    label->SetCaption(caption);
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
    // One size for every button made here. SetButtons works out its strip from the size and place
    // of BO.
    TButton* button = Place<TButton>(owner, name, parent, {left, top, 75, 25}, tab_order);
    button->SetCaption(caption);
    return button;
}

// One measurement row of the right-hand column: its controls' names, place and tab order; its
// caption and its bar's range are the channel's.
struct Row {
    Channel channel;
    // Pointers to members let one loop fill a different field of the form for each row. The name
    // beside each is the one the control is found by at run time, so the two have to agree.
    TLabel* TMainForm::*caption;
    const char* caption_name;
    TProgressBar* TMainForm::*bar;
    const char* bar_name;
    TEdit* TMainForm::*edit;
    const char* edit_name;
    // Top of the caption; the bar stands 16 below it and the box 40 below. Rows are 64 apart and a
    // box ends at 40 + 21 = 61, which leaves 3 free.
    int y0;
    // The box takes the next number, so each row uses two: 13 gives 13 and 14. The row of ov
    // starts at 16 because 15 belongs to PageControl1.
    int tab_bar;
};

// One generator parameter's group on its page: its controls' names, place and tab orders; its
// caption, range and start are the parameter's.
struct Group {
    // The key by which the loop over panel_order finds this group, so it must be unique in the
    // table.
    char letter;
    TTabSheet* TMainForm::*page;
    TLabel* TMainForm::*caption;
    const char* caption_name;
    TTrackBar* TMainForm::*slider;
    const char* slider_name;
    TEdit* TMainForm::*edit;
    const char* edit_name;
    TLabel* TMainForm::*min_label;
    const char* min_name;
    TLabel* TMainForm::*max_label;
    const char* max_name;
    // Top of the caption; slider and box stand 16 below it, the min and max labels 48 below.
    int y0;
    // Tab numbers start afresh on each page. The groups on Control leave out 4, which CreateLayout
    // gives to Esr; those on Sweeping use 0 to 9 without a gap.
    int tab_slider, tab_edit;
};

}  // namespace

// Builds the right-hand column directly on the window, so these rows stay visible whichever page
// is open.
void TMainForm::MeasurementRows() {
    // Top to bottom.
    static constexpr Row rows[] = {
        {Channel::phase, &TMainForm::Label20, "Label20", &TMainForm::PBP, "PBP", &TMainForm::Ephase,
         "Ephase", 8, 9},
        {Channel::current, &TMainForm::Label16, "Label16", &TMainForm::PBC, "PBC",
         &TMainForm::Ecurent, "Ecurent", 72, 7},
        {Channel::tracking, &TMainForm::Label21, "Label21", &TMainForm::PBT, "PBT",
         &TMainForm::Etracking, "Etracking", 136, 11},
        {Channel::poti, &TMainForm::Label15, "Label15", &TMainForm::PB, "PB", &TMainForm::Epoti,
         "Epoti", 200, 5},
        {Channel::ov, &TMainForm::Label26, "Label26", &TMainForm::PBov, "PBov", &TMainForm::Eov,
         "Eov", 264, 16},
        {Channel::acc, &TMainForm::Lacc, "Lacc", &TMainForm::PBacc, "PBacc", &TMainForm::Eacc,
         "Eacc", 328, 13},
    };
    for (const Row& r : rows) {
        const ChannelDescription& c = channel(r.channel);
        this->*r.caption = Label(this, r.caption_name, this, 320, r.y0, c.caption);
        TProgressBar* bar =
            Place<TProgressBar>(this, r.bar_name, this, {320, r.y0 + 16, 150, 17}, r.tab_bar);
        // The limits come from the channel's description, so a changed range needs no change in
        // the table above.
        bar->SetRange(c.range.min, c.range.max);
        this->*r.bar = bar;
        this->*r.edit = Edit(this, r.edit_name, this, {320, r.y0 + 40, 65, 21}, r.tab_bar + 1);
    }
}

// Runs once for each page that holds parameters and builds just the groups of that page. The page
// must have been made before the call, since it becomes the parent of the controls.
void TMainForm::ParameterGroups(TTabSheet* TMainForm::*on) {
    static constexpr Group groups[] = {
        {'f', &TMainForm::Control, &TMainForm::Label2, "Label2", &TMainForm::TBfreq, "TBfreq",
         &TMainForm::Efreq, "Efreq", &TMainForm::min, "min", &TMainForm::Label1, "Label1", 16, 0,
         2},
        {'u', &TMainForm::Control, &TMainForm::Label35, "Label35", &TMainForm::TBup, "TBup",
         &TMainForm::Eup, "Eup", &TMainForm::Label34, "Label34", &TMainForm::Label33, "Label33", 80,
         6, 5},
        {'p', &TMainForm::Control, &TMainForm::Label5, "Label5", &TMainForm::TBpower, "TBpower",
         &TMainForm::Epower, "Epower", &TMainForm::Label3, "Label3", &TMainForm::Label4, "Label4",
         144, 1, 3},
        {'s', &TMainForm::Sweeping, &TMainForm::Label14, "Label14", &TMainForm::TBsweep, "TBsweep",
         &TMainForm::Esweep, "Esweep", &TMainForm::Label12, "Label12", &TMainForm::Label13,
         "Label13", 16, 1, 3},
        {'d', &TMainForm::Sweeping, &TMainForm::Label19, "Label19", &TMainForm::Tds, "Tds",
         &TMainForm::Eds, "Eds", &TMainForm::Label22, "Label22", &TMainForm::Label23, "Label23", 80,
         4, 5},
        {'r', &TMainForm::Sweeping, &TMainForm::Label24, "Label24", &TMainForm::TBtrr, "TBtrr",
         &TMainForm::Etrr, "Etrr", &TMainForm::Label17, "Label17", &TMainForm::Label18, "Label18",
         144, 6, 7},
        {'w', &TMainForm::Sweeping, &TMainForm::Label8, "Label8", &TMainForm::TBpwmp, "TBpwmp",
         &TMainForm::Epwmp, "Epwmp", &TMainForm::Label6, "Label6", &TMainForm::Label7, "Label7",
         280, 8, 9},
        {'m', &TMainForm::Sweeping, &TMainForm::Label11, "Label11", &TMainForm::TBpwmr, "TBpwmr",
         &TMainForm::Epwmr, "Epwmr", &TMainForm::Label9, "Label9", &TMainForm::Label10, "Label10",
         344, 0, 2},
    };
    // Page by page, top to bottom.
    for (char letter : panel_order) {
        // The result is used directly, so every letter in panel_order needs a row in groups.
        const Group& g = *std::ranges::find(groups, letter, &Group::letter);
        // Compares which member of the form is meant, not the page object it points to.
        if (g.page != on) continue;
        const ParameterDescription& p = parameter(g.letter);
        TTabSheet* page = this->*g.page;
        this->*g.caption = Label(this, g.caption_name, page, 16, g.y0, p.caption);
        TTrackBar* slider =
            Place<TTrackBar>(this, g.slider_name, page, {8, g.y0 + 16, 150, 33}, g.tab_slider);
        // The range goes in before the position, so that the start value is set against the
        // parameter's own limits.
        slider->SetMax(p.layout_range.max);
        slider->SetMin(p.layout_range.min);
        slider->SetPosition(p.start);
        this->*g.slider = slider;
        this->*g.edit = Edit(this, g.edit_name, page, {160, g.y0 + 16, 113, 21}, g.tab_edit);
        this->*g.min_label = Label(this, g.min_name, page, 16, g.y0 + 48, "min");
        this->*g.max_label = Label(this, g.max_name, page, 136, g.y0 + 48, "max");
        // The arrays follow the parameter order, not the panel order of this loop. Slider and Box
        // look up by the same index, and the constructor hands boxes_ to PanelSets after the
        // layout is done.
        const auto i = std::size_t(parameter_index(g.letter));
        sliders_[i] = slider;
        boxes_[i] = this->*g.edit;
    }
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

// Runs first in the constructor, because the poll cycle, the view and the event bindings all use
// controls made here. Within it a parent has to be made before its children.
void TMainForm::CreateLayout() {
    SetCaption("Quorvane");
    SetClientSize(480, 588);
    SetScreenPosition(556, 77);
    SetApplicationIcon(":/pictures/quorvane.svg");
    SetDesktopFileName("org.quorvane.Quorvane");

    Timer1 = Make<TTimer>("Timer1");
    // In milliseconds. The timer has no handler until BindEvents gives it one.
    Timer1->SetInterval(50);
    // The constructor passes this port to PollCycle by reference right after the layout, so it has
    // to exist by then.
    CP = Make<TComPort>("CP");

    // The five buttons take tab numbers 0 to 4, and the measurement rows carry on from 5.
    Button1 = Button(this, "Button1", this, 400, 480, "Exit", 0);
    Button2 = Button(this, "Button2", this, 400, 448, "Read", 1);
    Button3 = Button(this, "Button3", this, 400, 416, "Write", 2);
    Button4 = Button(this, "Button4", this, 320, 448, "Start", 3);
    Button5 = Button(this, "Button5", this, 320, 480, "Stop", 4);

    MeasurementRows();

    Lerr = Label(this, "Lerr", this, 318, 408, "what");
    Lerr->SetAlignment(TAlignment::taCenter);
    Sh = Place<TShape>(this, "Sh", this, {320, 424, 73, 17});
    Sh->SetBrushColor(clPurple);
    Sh->SetPen(clGray, 3);

    // 18 and 19 close the window's tab order, after the 16 and 17 of the last measurement pair.
    BO = Button(this, "BO", this, 104, 472, "Connect", 18);
    CB = Place<TComboBox>(this, "CB", this, {8, 472, 89, 21}, 19);
    // BindEvents copies this list when it binds the drop-down and puts the devices found after it,
    // so the names must be in place before then.
    CB->SetItems({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM10"});
    // Stands only until FormCreate puts COM1 into the box.
    CB->SetText("CB");

    Image1 = Picture(this, "Image1", this, {16, 512, 449, 73}, "banner.svg");

    PageControl1 = Place<TPageControl>(this, "PageControl1", this, {8, 8, 297, 441}, 15);
    // All three pages are made before anything is put on them, as ParameterGroups and the labels
    // below use them as parents.
    Control = Make<TTabSheet>("Control", PageControl1);
    Control->SetCaption("Control");
    Sweeping = Make<TTabSheet>("Sweeping", PageControl1);
    Sweeping->SetCaption("Sweeping");
    TabSheet1 = Make<TTabSheet>("TabSheet1", PageControl1);
    TabSheet1->SetCaption("Connectors");

    ParameterGroups(&TMainForm::Control);
    Label25 = Label(this, "Label25", Control, 206, 352, "Version");
    // Takes tab number 4, between Epower with 3 and Eup with 5.
    Esr = Edit(this, "Esr", Control, {200, 368, 65, 21}, 4);
    Lcpb = Label(this, "Lcpb", Control, 19, 376, "COM port busy");
    Image2 = Picture(this, "Image2", Control, {8, 240, 97, 121}, "connector_photo.svg");
    Image2->SetTransparent(true);

    ParameterGroups(&TMainForm::Sweeping);

    Image3 = Picture(this, "Image3", TabSheet1, {16, 8, 257, 401}, "wiring_diagram.svg");
    // Chosen once the pages are filled, so the window opens on the page with frequency and power.
    PageControl1->SetActivePage(Control);

    // The panel's own additions, after the original layout.
    Lwhy = Label(this, "Lwhy", Control, 19, 393, "");
}
