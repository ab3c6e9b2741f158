// The main window after start: every control at its place with its text, range and tab
// order, the state FormCreate leaves, and the order in which Tab visits the controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "platform/window/application.h"
#include "platform/window/form.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

// One row of the expected layout, read only by the layout test, which finds the control by name.
// The rows for Timer1 and CP carry -1 and "" as fillers: those two are no TControl, so the test
// leaves their rows after comparing the kind.
struct Expected {
    const char* name;
    const char* kind;
    const char* parent;
    // The two pairs are skipped separately: left -1 passes over left and top, width -1 over width
    // and height. The pages skip both pairs, the labels only the size.
    int left, top, width, height;  // width and height -1: sized to the text
    // A nullptr skips the comparison, except for a combo row, where the text is compared without
    // that check and so must be given.
    const char* text;              // caption or text; nullptr where the control has none
    int min, max, position;        // sliders and progress bars
    // Compared for every control, with -1 for labels, shapes, images and pages. The numbers count
    // anew within each parent, so Button1 on the form, TBfreq on "Control" and TBpwmr on
    // "Sweeping" are all 0.
    int tab_order;                 // -1: none
};

// The layout before FormCreate changes the texts of CB and the eight parameter boxes.
const std::vector<Expected> kLayout = {
    {"Button1", "button", "MainForm", 400, 480, 75, 25, "Exit", 0, 0, 0, 0},
    {"Button2", "button", "MainForm", 400, 448, 75, 25, "Read", 0, 0, 0, 1},
    {"Button3", "button", "MainForm", 400, 416, 75, 25, "Write", 0, 0, 0, 2},
    {"Button4", "button", "MainForm", 320, 448, 75, 25, "Start", 0, 0, 0, 3},
    {"Button5", "button", "MainForm", 320, 480, 75, 25, "Stop", 0, 0, 0, 4},
    {"BO", "button", "MainForm", 104, 472, 75, 25, "Connect", 0, 0, 0, 18},
    {"CB", "combo", "MainForm", 8, 472, 89, 21, "CB", 0, 0, 0, 19},
    {"Label20", "label", "MainForm", 320, 8, -1, -1, "Phase", 0, 0, 0, -1},
    {"PBP", "bar", "MainForm", 320, 24, 150, 17, nullptr, 0, 1000, 0, 9},
    {"Ephase", "edit", "MainForm", 320, 48, 65, 21, "Ephase", 0, 0, 0, 10},
    {"Label16", "label", "MainForm", 320, 72, -1, -1, "Curent", 0, 0, 0, -1},
    {"PBC", "bar", "MainForm", 320, 88, 150, 17, nullptr, 0, 700, 0, 7},
    {"Ecurent", "edit", "MainForm", 320, 112, 65, 21, "Ecurent", 0, 0, 0, 8},
    {"Label21", "label", "MainForm", 320, 136, -1, -1, "Tracking", 0, 0, 0, -1},
    {"PBT", "bar", "MainForm", 320, 152, 150, 17, nullptr, 0, 60, 0, 11},
    {"Etracking", "edit", "MainForm", 320, 176, 65, 21, "Etracking", 0, 0, 0, 12},
    {"Label15", "label", "MainForm", 320, 200, -1, -1, "Poti", 0, 0, 0, -1},
    {"PB", "bar", "MainForm", 320, 216, 150, 17, nullptr, 0, 100, 0, 5},
    {"Epoti", "edit", "MainForm", 320, 240, 65, 21, "Epoti", 0, 0, 0, 6},
    {"Label26", "label", "MainForm", 320, 264, -1, -1, "Output voltage", 0, 0, 0, -1},
    {"PBov", "bar", "MainForm", 320, 280, 150, 17, nullptr, 0, 1000, 0, 16},
    {"Eov", "edit", "MainForm", 320, 304, 65, 21, "Eov", 0, 0, 0, 17},
    {"Lacc", "label", "MainForm", 320, 328, -1, -1, "AC current", 0, 0, 0, -1},
    {"PBacc", "bar", "MainForm", 320, 344, 150, 17, nullptr, 0, 1000, 0, 13},
    {"Eacc", "edit", "MainForm", 320, 368, 65, 21, "Eacc", 0, 0, 0, 14},
    {"Lerr", "label", "MainForm", 318, 408, -1, -1, "what", 0, 0, 0, -1},
    {"Sh", "shape", "MainForm", 320, 424, 73, 17, nullptr, 0, 0, 0, -1},
    {"Image1", "image", "MainForm", 16, 512, 449, 73, nullptr, 0, 0, 0, -1},
    {"PageControl1", "pages", "MainForm", 8, 8, 297, 441, nullptr, 0, 0, 0, 15},
    {"Control", "page", "PageControl1", -1, -1, -1, -1, "Control", 0, 0, 0, -1},
    {"Sweeping", "page", "PageControl1", -1, -1, -1, -1, "Sweeping", 0, 0, 0, -1},
    {"TabSheet1", "page", "PageControl1", -1, -1, -1, -1, "Connectors", 0, 0, 0, -1},
    // Page "Control"
    {"Label2", "label", "Control", 16, 16, -1, -1, "Frequency", 0, 0, 0, -1},
    {"TBfreq", "slider", "Control", 8, 32, 150, 33, nullptr, 21435, 40560, 21435, 0},
    {"Efreq", "edit", "Control", 160, 32, 113, 21, "Efreq", 0, 0, 0, 2},
    {"min", "label", "Control", 16, 64, -1, -1, "min", 0, 0, 0, -1},
    {"Label1", "label", "Control", 136, 64, -1, -1, "max", 0, 0, 0, -1},
    {"Label35", "label", "Control", 16, 80, -1, -1, "Ultrasonic power", 0, 0, 0, -1},
    {"TBup", "slider", "Control", 8, 96, 150, 33, nullptr, 0, 4095, 0, 6},
    {"Eup", "edit", "Control", 160, 96, 113, 21, "Eup", 0, 0, 0, 5},
    {"Label34", "label", "Control", 16, 128, -1, -1, "min", 0, 0, 0, -1},
    {"Label33", "label", "Control", 136, 128, -1, -1, "max", 0, 0, 0, -1},
    {"Label5", "label", "Control", 16, 144, -1, -1, "Power", 0, 0, 0, -1},
    {"TBpower", "slider", "Control", 8, 160, 150, 33, nullptr, 0, 100, 100, 1},
    {"Epower", "edit", "Control", 160, 160, 113, 21, "Epower", 0, 0, 0, 3},
    {"Label3", "label", "Control", 16, 192, -1, -1, "min", 0, 0, 0, -1},
    {"Label4", "label", "Control", 136, 192, -1, -1, "max", 0, 0, 0, -1},
    {"Label25", "label", "Control", 206, 352, -1, -1, "Version", 0, 0, 0, -1},
    {"Esr", "edit", "Control", 200, 368, 65, 21, "Esr", 0, 0, 0, 4},
    {"Lcpb", "label", "Control", 19, 376, -1, -1, "COM port busy", 0, 0, 0, -1},
    {"Image2", "image", "Control", 8, 240, 97, 121, nullptr, 0, 0, 0, -1},
    // Page "Sweeping"
    {"Label14", "label", "Sweeping", 16, 16, -1, -1, "Fast sweeping", 0, 0, 0, -1},
    {"TBsweep", "slider", "Sweeping", 8, 32, 150, 33, nullptr, 0, 255, 7, 1},
    {"Esweep", "edit", "Sweeping", 160, 32, 113, 21, "Esweep", 0, 0, 0, 3},
    {"Label12", "label", "Sweeping", 16, 64, -1, -1, "min", 0, 0, 0, -1},
    {"Label13", "label", "Sweeping", 136, 64, -1, -1, "max", 0, 0, 0, -1},
    {"Label19", "label", "Sweeping", 16, 80, -1, -1, "Sweeping", 0, 0, 0, -1},
    {"Tds", "slider", "Sweeping", 8, 96, 150, 33, nullptr, 0, 255, 0, 4},
    {"Eds", "edit", "Sweeping", 160, 96, 113, 21, "Eds", 0, 0, 0, 5},
    {"Label22", "label", "Sweeping", 16, 128, -1, -1, "min", 0, 0, 0, -1},
    {"Label23", "label", "Sweeping", 136, 128, -1, -1, "max", 0, 0, 0, -1},
    {"Label24", "label", "Sweeping", 16, 144, -1, -1, "Tracking range", 0, 0, 0, -1},
    {"TBtrr", "slider", "Sweeping", 8, 160, 150, 33, nullptr, 0, 30, 0, 6},
    {"Etrr", "edit", "Sweeping", 160, 160, 113, 21, "Etrr", 0, 0, 0, 7},
    {"Label17", "label", "Sweeping", 16, 192, -1, -1, "min", 0, 0, 0, -1},
    {"Label18", "label", "Sweeping", 136, 192, -1, -1, "max", 0, 0, 0, -1},
    {"Label8", "label", "Sweeping", 16, 280, -1, -1, "PWM period", 0, 0, 0, -1},
    {"TBpwmp", "slider", "Sweeping", 8, 296, 150, 33, nullptr, 1, 100, 100, 8},
    {"Epwmp", "edit", "Sweeping", 160, 296, 113, 21, "Epwmp", 0, 0, 0, 9},
    {"Label6", "label", "Sweeping", 16, 328, -1, -1, "min", 0, 0, 0, -1},
    {"Label7", "label", "Sweeping", 136, 328, -1, -1, "max", 0, 0, 0, -1},
    {"Label11", "label", "Sweeping", 16, 344, -1, -1, "PWM ratio", 0, 0, 0, -1},
    {"TBpwmr", "slider", "Sweeping", 8, 360, 150, 33, nullptr, 0, 100, 50, 0},
    {"Epwmr", "edit", "Sweeping", 160, 360, 113, 21, "Epwmr", 0, 0, 0, 2},
    {"Label9", "label", "Sweeping", 16, 392, -1, -1, "min", 0, 0, 0, -1},
    {"Label10", "label", "Sweeping", 136, 392, -1, -1, "max", 0, 0, 0, -1},
    // Page "Connectors"
    {"Image3", "image", "TabSheet1", 16, 8, 257, 401, nullptr, 0, 0, 0, -1},
    // Components without a place on the screen
    {"Timer1", "timer", "", -1, -1, -1, -1, nullptr, 0, 0, 0, -1},
    {"CP", "port", "", -1, -1, -1, -1, nullptr, 0, 0, 0, -1},
};

// Tries the types in turn and the first match wins, so a class derived from another one listed
// here has to be tried before its base. No row of kLayout has the kind "?", so a component of a
// type not listed here fails the comparison instead of passing unnoticed.
const char* KindOf(TComponent* c) {
    if (dynamic_cast<TButton*>(c)) return "button";
    if (dynamic_cast<TComboBox*>(c)) return "combo";
    if (dynamic_cast<TLabel*>(c)) return "label";
    if (dynamic_cast<TProgressBar*>(c)) return "bar";
    if (dynamic_cast<TEdit*>(c)) return "edit";
    if (dynamic_cast<TShape*>(c)) return "shape";
    if (dynamic_cast<TImage*>(c)) return "image";
    if (dynamic_cast<TPageControl*>(c)) return "pages";
    if (dynamic_cast<TTabSheet*>(c)) return "page";
    if (dynamic_cast<TTrackBar*>(c)) return "slider";
    if (dynamic_cast<TTimer*>(c)) return "timer";
    if (dynamic_cast<TComPort*>(c)) return "port";
    return "?";
}

// Only the kinds that have a branch here give their text, the others an empty string. The combo
// box has none because the layout test reads its text itself; bars, sliders, shapes and images
// have nullptr in their rows and are not asked.
std::string TextOf(TComponent* c) {
    if (auto* b = dynamic_cast<TButton*>(c)) return b->Caption();
    if (auto* l = dynamic_cast<TLabel*>(c)) return l->Caption();
    if (auto* e = dynamic_cast<TEdit*>(c)) return e->Text();
    if (auto* p = dynamic_cast<TTabSheet*>(c)) return p->Caption();
    return {};
}

// A fresh window exactly as the entry makes it, FormCreate included.
class MainWindowTest : public ::testing::Test {
  protected:
    // The window is made but not shown. The starting state can be read like this; a test that
    // needs focus, keys or the window's real size calls Show() first.
    void SetUp() override { Application->CreateForm(MainForm); }
    void Show() {
        MainForm->Show();
        // Keyboard focus belongs to the active window, so focus and Tab are only meaningful after
        // this wait. A fatal assertion in a helper returns from the helper alone; the test that
        // called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm->Widget()));
    }
    // The component whose widget (or whose focus proxy) has the keyboard focus.
    std::string Focused() const {
        // Null when no widget has the focus. Both loops then find nothing and the last line gives
        // "(none)".
        QWidget* focus = QApplication::focusWidget();
        for (TComponent* c : MainForm->Components()) {
            auto* control = dynamic_cast<TControl*>(c);
            // Timer1 and CP are components without a widget; the cast gives null for them and they
            // are passed over.
            if (!control || !focus) continue;
            // In a combo box with an edit line it is the line inside that can hold the focus, so a
            // descendant counts there. For other kinds it must not: the form's page control is an
            // ancestor of everything on its pages and would claim the focus of each control there.
            if (control->Widget() == focus || control->Widget()->focusProxy() == focus ||
                (control->Widget()->isAncestorOf(focus) && dynamic_cast<TComboBox*>(c)))
                return c->Name();
        }
        // The trend page's controls are plain widgets known by their object names.
        for (QWidget* w = focus; w; w = w->parentWidget())
            if (!w->objectName().isEmpty()) return w->objectName().toStdString();
        // Reached with a focus only if neither the widget nor any of its parents has an object
        // name.
        return focus ? "(unnamed)" : "(none)";
    }
};

// Takes each row of kLayout, finds its control by name in a form made directly, and compares what
// the row gives. The checks on single values do not end the test, so one run shows every control
// that is off; the fatal ones stand where the code after them would index or dereference something
// absent.
TEST(MainWindowLayout, EveryControlStandsWhereTheLayoutPutsIt) {
    // The layout alone, before FormCreate has changed any text.
    TMainForm form;
    // The panel's own additions come after the 79 controls of the original layout.
    // The reasons beneath the parameter boxes, in the order of parameter_table.
    const std::vector<std::string> additions = {
        "Lwhy",      "Lnote",      "Lbanner", "WhyEfreq",  "WhyEpower", "WhyEpwmp",
        "WhyEpwmr",  "WhyEsweep",  "WhyEds",  "WhyEtrr",   "WhyEup",    "Trend",
        "TrendPage", "AlarmStrip", "Alarms",  "AlarmsPage"};
    // Guards the table itself: the sum below would still come out right if a control left both the
    // form and the table.
    EXPECT_EQ(kLayout.size(), 79u);
    // 79 and 16 make 95 components. This is fatal because the loop below indexes the form's
    // components up to that count.
    ASSERT_EQ(form.Components().size(), kLayout.size() + additions.size());
    // The additions are compared by position, Lwhy at index 79 to AlarmsPage at 94, so a component
    // created earlier or between them fails here even if its name is in the list.
    for (std::size_t i = 0; i < additions.size(); ++i)
        EXPECT_EQ(form.Components()[kLayout.size() + i]->Name(), additions[i]);
    for (const Expected& e : kLayout) {
        // Puts the control's name into every failure message of this round; without it a wrong
        // coordinate would not say whose it is.
        SCOPED_TRACE(e.name);
        TComponent* c = form.FindComponent(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(KindOf(c), e.kind);
        auto* control = dynamic_cast<TControl*>(c);
        // Timer1 and CP end here, with only their presence and kind compared.
        if (!control) continue;

        // The form is recognised by its address and others by name, so the rows can say "MainForm"
        // whatever name this local form carries.
        const std::string parent = control->Parent() == &form ? "MainForm"
                                   : control->Parent()        ? control->Parent()->Name()
                                                              : "";
        EXPECT_EQ(parent, e.parent);
        if (e.left >= 0) {
            EXPECT_EQ(control->Left(), e.left);
            EXPECT_EQ(control->Top(), e.top);
        }
        if (e.width >= 0) {
            EXPECT_EQ(control->Width(), e.width);
            EXPECT_EQ(control->Height(), e.height);
        }
        // A label's row leaves the size open because its width follows the text, but the height is
        // still held to one line. The kind is wrapped in a string since comparing two char
        // pointers would compare addresses.
        if (std::string(e.kind) == "label") {
            EXPECT_EQ(control->Height(), 13) << "one line of text";
        }
        if (auto* combo = dynamic_cast<TComboBox*>(c)) {
            EXPECT_EQ(combo->Text(), e.text);
        } else if (e.text) {
            EXPECT_EQ(TextOf(c), e.text);
        }
        // The starting position counts as much as the range: TBsweep starts at 7 of 0 to 255,
        // TBpower at 100, the top of its range.
        if (auto* slider = dynamic_cast<TTrackBar*>(c)) {
            EXPECT_EQ(slider->Min(), e.min);
            EXPECT_EQ(slider->Max(), e.max);
            EXPECT_EQ(slider->Position(), e.position);
        }
        if (auto* bar = dynamic_cast<TProgressBar*>(c)) {
            EXPECT_EQ(bar->Min(), e.min);
            EXPECT_EQ(bar->Max(), e.max);
            EXPECT_EQ(bar->Position(), e.position);
        }
        EXPECT_EQ(control->TabOrder(), e.tab_order);
        // The form is not shown in this test, so this is the control's own setting and holds for
        // controls on the pages behind the front one too.
        EXPECT_TRUE(control->Visible());
    }
}

// Reads the form straight after FormCreate. Nothing in this test shows the window or waits, so the
// values are the ones the start leaves.
TEST_F(MainWindowTest, FormCreateLeavesTheStartingState) {
    EXPECT_EQ(MainForm->Caption(), "Quorvane");
    EXPECT_EQ(Control<TComboBox>("CB")->Text(), "COM1");
    // The box reads COM1, which is also the first entry of the list, yet no entry counts as
    // chosen: the text was set as text.
    EXPECT_EQ(Control<TComboBox>("CB")->ItemIndex(), -1);
    EXPECT_EQ(Control<TComboBox>("CB")->Items(),
              (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
                                        "COM8", "COM9", "COM10"}));
    // The eight parameter boxes lose the layout's text, their own name, for this one. The name is
    // added to the message because all eight share one line of code.
    for (TEdit* e : {Control<TEdit>("Efreq"), Control<TEdit>("Epower"), Control<TEdit>("Esweep"),
                     Control<TEdit>("Epwmr"), Control<TEdit>("Epwmp"), Control<TEdit>("Eds"),
                     Control<TEdit>("Etrr"), Control<TEdit>("Eup")})
        EXPECT_EQ(e->Text(), "waiting.......") << e->Name();
    // The seven readings keep the layout's text, which is their own name. The test of copying from
    // these boxes relies on that.
    for (TEdit* e : {Control<TEdit>("Esr"), Control<TEdit>("Ephase"), Control<TEdit>("Ecurent"),
                     Control<TEdit>("Etracking"), Control<TEdit>("Epoti"), Control<TEdit>("Eov"),
                     Control<TEdit>("Eacc")})
        EXPECT_EQ(e->Text(), e->Name());

    // BarColor() is an optional: one without a value compares unequal to any colour, so a bar that
    // lost its colour fails here without being read.
    EXPECT_EQ(Control<TProgressBar>("PB")->BarColor(), RGB(255, 0, 0));
    EXPECT_EQ(Control<TProgressBar>("PBP")->BarColor(), RGB(255, 128, 128));
    EXPECT_EQ(Control<TProgressBar>("PBacc")->BarColor(), RGB(0, 128, 0));
    EXPECT_EQ(Control<TProgressBar>("PBT")->BarColor(), RGB(0, 0, 0));
    // Asked with has_value() because "no colour set" differs from black, which PBT has.
    EXPECT_FALSE(Control<TProgressBar>("PBC")->BarColor().has_value())
        << "the platform's default colour";
    EXPECT_FALSE(Control<TProgressBar>("PBov")->BarColor().has_value());

    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), "what");
    EXPECT_EQ(Control<TShape>("Sh")->BrushColor(), clPurple);
    EXPECT_EQ(Control<TShape>("Sh")->PenColor(), clGray);
    EXPECT_EQ(Control<TShape>("Sh")->PenWidth(), 3);
    EXPECT_TRUE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_EQ(Control<TPageControl>("PageControl1")->ActivePage(), Control<TTabSheet>("Control"));
    EXPECT_EQ(Control<TTimer>("Timer1")->Interval(), 50);
    // The timer is already enabled while the port is still closed, so its ticks begin before any
    // Connect.
    EXPECT_TRUE(Control<TTimer>("Timer1")->Enabled());
    EXPECT_EQ(Control<TComPort>("CP")->Port(), "COM1");
    EXPECT_FALSE(Control<TComPort>("CP")->Connected());
    EXPECT_EQ(MainForm->model.step(), 0);
}

// Checks the shown window's size, place, flags and font. Minimum and maximum equal to the size are
// what keep it from being resized; the missing hints alone would not.
TEST_F(MainWindowTest, WindowIsFixedAt556By77WithoutMinimiseOrMaximise) {
    Show();
    QWidget* w = MainForm->Widget();
    // The layout's 588 and the alarm strip beneath it.
    EXPECT_EQ(w->size(), QSize(480, 640));
    EXPECT_EQ(w->minimumSize(), QSize(480, 640));
    EXPECT_EQ(w->maximumSize(), QSize(480, 640));
    // Wanted at (556, 77), and whole on its screen: the offscreen screen is too small to hold
    // it there (the placement itself is tested in tests/window).
    EXPECT_EQ(w->pos(), PlaceOnScreen({556, 77}, w->frameGeometry().size(),
                                      w->screen()->availableGeometry()));
    // Each flag is tested by itself, since the window also carries others that this test does not
    // care about.
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(w->font().family(), "MS Sans Serif");
    // The size is set in pixels, so the fixed layout does not shift with the screen's resolution.
    // For a font given in points Qt returns -1 here.
    EXPECT_EQ(w->font().pixelSize(), 11);
}

// For each of four pages, builds the expected round of names, starts on Exit and presses Tab until
// the round should be back there. The two original pages follow the tab orders of kLayout, so a
// change there has to be made here too.
TEST_F(MainWindowTest, TabVisitsTheControlsInOrderStartingAtExit) {
    Show();
    // The readings' boxes are no stops; Save set and Load set come after the window's own.
    const std::vector<std::string> common_head = {"Button1", "Button2", "Button3",
                                                  "Button4", "Button5", "PageControl1"};
    // Tab orders 0 to 6 of the page. Esr is a stop although it takes no typing, unlike the
    // readings on the form itself.
    const std::vector<std::string> control_page = {"TBfreq", "TBpower", "Efreq", "Epower",
                                                   "Esr",    "Eup",     "TBup"};
    const std::vector<std::string> sweeping_page = {
        "TBpwmr", "TBsweep", "Epwmr", "Esweep", "Tds", "Eds", "TBtrr", "Etrr", "TBpwmp", "Epwmp"};
    // Made when the page is first shown, its controls still come in the page's place. Tab
    // stops on the checked span alone, as in any group of exclusive switches.
    const std::vector<std::string> trend_page = {"span1", "pause", "record", "qt_tabwidget_tabbar",
                                                 "events"};
    // The Acknowledge buttons are off while no alarm waits for them; the page's controls come
    // last, after the port box.
    const std::vector<std::string> alarms_page = {};
    // Button1 at the end closes the round: after the last control Tab has to come back to Exit.
    const std::vector<std::string> common_tail = {"BO", "CB", "save_set", "load_set", "Button1"};

    // Goes over pointers so that the page is recognised by address; alarms_page is empty and has
    // nothing else to be known by.
    for (const auto* page : {&control_page, &sweeping_page, &trend_page, &alarms_page}) {
        Control<TPageControl>("PageControl1")
            ->SetActivePage(page == &control_page    ? Control<TTabSheet>("Control")
                            : page == &sweeping_page ? Control<TTabSheet>("Sweeping")
                            : page == &trend_page    ? Control<TTabSheet>("Trend")
                                                     : Control<TTabSheet>("Alarms"));
        // Set after the page is changed, so that each round starts from the same control wherever
        // the last one or the change of page left the focus.
        Control<TButton>("Button1")->Widget()->setFocus();
        std::vector<std::string> expected = common_head;
        expected.insert(expected.end(), page->begin(), page->end());
        // Leaves out the closing Button1, which is added last, because the alarm page's own two
        // controls come between load_set and it.
        expected.insert(expected.end(), common_tail.begin(), common_tail.end() - 1);
        if (page == &alarms_page) expected.insert(expected.end(), {"standingAlarms", "alarmHistory"});
        expected.push_back(common_tail.back());

        // The start is the first entry, so the loop begins at 1 and presses Tab once less than
        // there are names. The "Control" page has 6 + 7 + 4 + 1 = 18 names and takes 17 presses.
        std::vector<std::string> visited = {Focused()};
        for (std::size_t i = 1; i < expected.size(); ++i) {
            // The key goes to whichever widget has the focus now, so it is asked for again before
            // each press.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(Focused());
        }
        // The lists are compared whole, so a failure shows the full path that Tab took and not
        // just the first wrong stop.
        EXPECT_EQ(visited, expected);
    }
}

// Nothing here sets the focus: it falls to Button1, whose tab order on the form is 0, when the
// window is shown.
TEST_F(MainWindowTest, FocusStartsOnExit) {
    Show();
    EXPECT_EQ(Focused(), "Button1");
}

// Relies on each reading still holding its own name as text, as FormCreate leaves it, so the name
// serves as the expected text as well.
TEST_F(MainWindowTest, AReadingTakesNoTypingButItsTextIsCopied) {
    Show();
    for (const char* name : {"Ephase", "Ecurent", "Etracking", "Epoti", "Eov", "Eacc", "Esr"}) {
        SCOPED_TRACE(name);
        QWidget* box = Control<TEdit>(name)->Widget();
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), box) << "a click gives it the focus";
        // Puts the cursor at the end, where both typing and Backspace would show. A box that took
        // them would turn "Ephase" into "Ephasetype".
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "typed");
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(Control<TEdit>(name)->Text(), name);
        // Emptied for each box, so that the text read below can only come from this box's own
        // copy.
        QApplication::clipboard()->clear();
        // Copying takes the selection alone, so the whole text is selected first; a box that takes
        // no typing must still allow both keys.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), name);
    }
}

// Types a device name into the port box and confirms it, then checks that only the box's text has
// changed: not its list, not the port's name, and no connection is opened.
TEST_F(MainWindowTest, TypedTextStaysInTheBoxesThatTakeItAndChangesNothingElse) {
    Show();
    auto* combo = static_cast<QComboBox*>(Control<TComboBox>("CB")->Widget());
    // With the old text selected the typing replaces it; otherwise the name would be inserted into
    // "COM1".
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "/dev/ttyUSB0");
    // Return is the key at which an editable QComboBox by default adds its text to the list, so
    // the count of ten below means something only after it.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Control<TComboBox>("CB")->Text(), "/dev/ttyUSB0");
    EXPECT_EQ(Control<TComboBox>("CB")->Items().size(), 10u)
        << "a typed name is not added to the list";
    // Neither the typing nor Return hands the name to the port, which keeps the COM1 it had from
    // the start.
    EXPECT_EQ(Control<TComPort>("CP")->Port(), "COM1");
    EXPECT_FALSE(Control<TComPort>("CP")->Connected());
}

}  // namespace
