// The tips, and the names and descriptions a screen reader gives, of the window's controls.
// A name is the caption the operator sees beside the control; a description says the unit
// and range where there is one, and a tip what the control does, no more than is known of it.
#include "ui/accessibility.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <tuple>

#include "alarms/alarms_page.h"
#include "record/trend_page.h"

#include "ui/keys.h"
#include "ui/main.h"

namespace {

// The context of the tips, names and descriptions. A table's texts are marked with
// QT_TRANSLATE_NOOP("Accessibility", ...) and translated where they are used.
struct Accessibility {
    // Gives the struct a static tr() that looks texts up in the context "Accessibility". The name
    // must stay the same as in the QT_TRANSLATE_NOOP marks below: under another context no
    // translation is found and the English source text is shown.
    Q_DECLARE_TR_FUNCTIONS(Accessibility)
};

// Writes a number by the default locale, which UseLanguage sets when a language is asked for. The
// cast names one overload of toString, as std::int64_t is not the same type as qlonglong on every
// platform.
QString Number(std::int64_t n) {
    return QLocale().toString(qlonglong(n));
}

QString CaptionOf(const TLabel& label) {
    return QString::fromStdString(label.Caption());
}

}  // namespace

// The range arrives in the parameter's raw steps and is told in the operator's unit, so both ends
// are multiplied by the scale.
QString RangeText(const ParameterDescription& p, Range range) {
    const QString unit = QString::fromUtf8(p.unit);
    // Widened before the product, so that a large end times its scale is not cut to a narrower
    // type. With a scale of 10, a raw range of 1 to 100 reads as 10 to 1000.
    const QString from = Number(std::int64_t(range.min) * p.scale);
    const QString to = Number(std::int64_t(range.max) * p.scale);
    // One raw step is worth p.scale units, so the scale is also the step the operator sees. The
    // four texts go into one arg() call, which fills the places in a single pass.
    if (p.scale != 1)
        return Accessibility::tr("%1 to %2 %3 in steps of %4 %3")
            .arg(from, to, unit, Number(p.scale));
    // A parameter without a unit has its own wording, or its text would end in a stray space.
    return unit.isEmpty() ? Accessibility::tr("%1 to %2").arg(from, to)
                          : Accessibility::tr("%1 to %2 %3").arg(from, to, unit);
}

// Describes each row at once from the ranges the model holds now, so the texts stand before any
// RangeChanged. The model is not kept, but the controls are held by reference and must outlive
// this object.
ParameterDescriptions::ParameterDescriptions(const GeneratorModel& model,
                                             const ViewControls& controls)
    : controls_(controls) {
    for (const ParameterControls& row : controls_.parameters)
        Describe(row, model.range(row.letter));
}

// Takes the new range from the call, not from the model, and writes the row's texts anew. A
// repeated call with the same range changes nothing.
void ParameterDescriptions::RangeChanged(char letter, Range range) {
    Describe(controls_.parameter(letter), range);
}

// Slider and box share the caption as their name and the same range text. The slider has it as a
// description as well as in its tip, the box in its tip alone.
void ParameterDescriptions::Describe(const ParameterControls& row, Range range) const {
    const QString caption = CaptionOf(*row.caption);
    const QString span = RangeText(parameter(row.letter), range);
    row.slider->SetAccessibleName(caption);
    row.slider->SetAccessibleDescription(span);
    row.slider->SetHint(
        Accessibility::tr("%1: a move is sent to the generator at the next write step").arg(span));
    row.box->SetAccessibleName(caption);
    row.box->SetHint(
        Accessibility::tr("Type a value, %1, and press Enter to send it at the next write step; "
                          "Escape puts back the value in force")
            .arg(span));
}

// Reads the captions as they stand at this call and copies them, so it belongs after the controls,
// controls_ and the pages are made and captioned. A caption changed later is not followed here.
void TMainForm::DescribeControls() {
    const struct {
        TButton* button;
        // Must pair with the button as in BindKeys: the tip takes its key from this act, and with
        // another act it would name a key that presses a different button.
        Act act;
        const char* tip;
    } buttons[] = {
        {Button1, Act::exit,
         QT_TRANSLATE_NOOP("Accessibility", "Close the panel; nothing is sent to the generator")},
        {Button2, Act::read,
         QT_TRANSLATE_NOOP("Accessibility",
                           "Read the version code and the eight parameters from the "
                           "generator again")},
        {Button3, Act::write,
         QT_TRANSLATE_NOOP("Accessibility",
                           "Send the generator its write command. The sliders' values do not "
                           "go with it: a moved slider is sent by itself at the next write "
                           "step")},
        {Button4, Act::start,
         QT_TRANSLATE_NOOP("Accessibility", "Send the generator its start command")},
        {Button5, Act::stop,
         QT_TRANSLATE_NOOP("Accessibility", "Send the generator its stop command")},
        {BO, Act::connect,
         QT_TRANSLATE_NOOP("Accessibility",
                           "Open the serial port named in the box beside, and poll the "
                           "generator on it")},
    };
    // The key shown comes from KeyOf, the same function that BindKeys binds from, so a changed key
    // changes in the tip too.
    for (const auto& b : buttons)
        b.button->SetHint(WithKey(Accessibility::tr(b.tip), KeyOf(b.act)));

    CB->SetAccessibleName(Accessibility::tr("Serial port"));
    CB->SetHint(
        Accessibility::tr("The serial port of the generator: choose one or type its name or path; "
                          "Connect opens it"));

    // A channel has two displays, a bar and a box, which bear the same caption but may tell
    // different ranges.
    for (const ChannelControls& row : controls_.channels) {
        const ChannelDescription& c = channel(row.channel);
        const QString caption = CaptionOf(*row.caption);
        row.caption->SetFocusControl(row.bar);
        // The bar's span is the channel's plain range, without shown_offset.
        QString span = Accessibility::tr("%1 to %2").arg(Number(c.range.min), Number(c.range.max));
        row.bar->SetAccessibleName(caption);
        row.bar->SetHint(Accessibility::tr("The latest reading, %1").arg(span));
        // The box shows the reading moved by the offset, so its span moves too: a range of 0 to
        // 100 with an offset of 20 gives 20 to 120. The bar's tip is already set by now and keeps
        // 0 to 100.
        if (c.shown_offset)
            span = Accessibility::tr("%1 to %2")
                       .arg(Number(c.range.min + c.shown_offset),
                            Number(c.range.max + c.shown_offset));
        row.box->SetAccessibleName(caption);
        row.box->SetHint(
            Accessibility::tr(
                "The latest reading, %1; grey once no reply has renewed it for two seconds")
                .arg(span));
    }

    Label25->SetFocusControl(controls_.Esr);
    controls_.Esr->SetAccessibleName(CaptionOf(*Label25));
    controls_.Esr->SetHint(Accessibility::tr("The version code the generator answered"));

    controls_.Lerr->SetFocusControl(controls_.Sh);
    controls_.Sh->SetAccessibleName(Accessibility::tr("Run state"));
    // The text of Lerr at this moment, copied as the description; the name beside it stays fixed.
    controls_.Sh->SetAccessibleDescription(CaptionOf(*controls_.Lerr));
    controls_.Sh->SetHint(
        Accessibility::tr("The generator's run state: green on, red off, orange blocking, "
                          "yellow overvoltage, black unknown or no connection"));

    // The pictures have no caption to read a name from, so both texts are given here. The three
    // tuples must deduce to one type, or the braced list does not compile.
    for (auto [image, name, description] :
         {std::tuple{Image1, QT_TRANSLATE_NOOP("Accessibility", "Banner"),
                     QT_TRANSLATE_NOOP("Accessibility", "The program's banner")},
          std::tuple{
              Image2, QT_TRANSLATE_NOOP("Accessibility", "Connector photo"),
              QT_TRANSLATE_NOOP("Accessibility", "A photograph of a modular plug-in connector")},
          std::tuple{
              Image3, QT_TRANSLATE_NOOP("Accessibility", "Wiring diagram"),
              QT_TRANSLATE_NOOP("Accessibility",
                                "The generator's control connector and serial connector, with the "
                                "outside parts wired to their pins")}}) {
        image->SetAccessibleName(Accessibility::tr(name));
        image->SetAccessibleDescription(Accessibility::tr(description));
    }

    PageControl1->SetAccessibleName(Accessibility::tr("Pages"));
    // Names each page by its caption, including a page that has no entry in the tip table below.
    for (TTabSheet* page : PageControl1->Pages())
        page->SetAccessibleName(QString::fromStdString(page->Caption()));
    // Sheets are found by their component names, which a translated caption leaves alone. Renaming
    // a sheet means changing its entry here.
    for (auto [name, tip] :
         {std::pair{"Control",
                    QT_TRANSLATE_NOOP("Accessibility", "Frequency, ultrasonic power and power")},
          std::pair{"Sweeping",
                    QT_TRANSLATE_NOOP("Accessibility",
                                      "Fast sweeping, sweeping, tracking range and PWM")},
          std::pair{"TabSheet1",
                    QT_TRANSLATE_NOOP("Accessibility", "How the generator's connectors are wired")},
          std::pair{TrendPage::kSheetName,
                    QT_TRANSLATE_NOOP("Accessibility",
                                      "The readings of the last minutes, the "
                                      "events, the runs and the record")},
          std::pair{AlarmsPage::kSheetName,
                    QT_TRANSLATE_NOOP("Accessibility",
                                      "The alarms that stand, acknowledging them, "
                                      "and the session's history")}}) {
        const auto& pages = PageControl1->Pages();
        // A sheet that is not among the pages gets no tip. The place found also gives the key, so
        // the order of the tabs decides it and not the order of this table: the sheet at index 0
        // is told as Ctrl+1.
        const auto page = std::ranges::find(pages, Find<TTabSheet>(name));
        // The tab's caption leads its tip: a long caption is cut short on its tab.
        if (page != pages.end())
            (*page)->SetTabHint(
                WithKey(Accessibility::tr("%1: %2").arg(QString::fromStdString((*page)->Caption()),
                                                        Accessibility::tr(tip)),
                        PageKey(int(page - pages.begin()))));
    }
}
