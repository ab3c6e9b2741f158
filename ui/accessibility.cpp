// The tips, and the names and descriptions a screen reader gives, of the window's controls.
// A name is the caption the operator sees beside the control; a description says the unit
// and range where there is one, and a tip what the control does, no more than is known of it.
#include "ui/accessibility.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <tuple>

#include "record/trend_page.h"

#include "ui/keys.h"
#include "ui/main.h"

namespace {

// A text of a table, found by the translation tools and translated where it is used.
#define N(text) QT_TRANSLATE_NOOP("Accessibility", text)

QString Tr(const char* text) {
    return QCoreApplication::translate("Accessibility", text);
}

QString Number(std::int64_t n) {
    return QLocale().toString(qlonglong(n));
}

QString CaptionOf(const TLabel& label) {
    return QString::fromStdString(label.Caption());
}

}  // namespace

QString RangeText(const ParameterDescription& p, Range range) {
    const QString unit = QString::fromUtf8(p.unit);
    const QString from = Number(std::int64_t(range.min) * p.scale);
    const QString to = Number(std::int64_t(range.max) * p.scale);
    if (p.scale != 1)
        return Tr("%1 to %2 %3 in steps of %4 %3").arg(from, to, unit, Number(p.scale));
    return unit.isEmpty() ? Tr("%1 to %2").arg(from, to) : Tr("%1 to %2 %3").arg(from, to, unit);
}

ParameterDescriptions::ParameterDescriptions(const GeneratorModel& model,
                                             const ViewControls& controls)
    : controls_(controls) {
    for (const ParameterControls& row : controls_.parameters)
        Describe(row, model.range(row.letter));
}

void ParameterDescriptions::RangeChanged(char letter, Range range) {
    Describe(controls_.parameter(letter), range);
}

void ParameterDescriptions::Describe(const ParameterControls& row, Range range) const {
    const QString caption = CaptionOf(*row.caption);
    const QString span = RangeText(parameter(row.letter), range);
    row.slider->SetAccessibleName(caption);
    row.slider->SetAccessibleDescription(span);
    row.slider->SetHint(Tr("%1: a move is sent to the generator at the next write step").arg(span));
    row.box->SetAccessibleName(caption);
    row.box->SetHint(Tr("Type a value, %1, and press Enter to send it at the next write step; "
                        "Escape puts back the value in force")
                         .arg(span));
}

void TMainForm::DescribeControls() {
    const struct {
        TButton* button;
        Act act;
        const char* tip;
    } buttons[] = {
        {Button1, Act::exit, N("Close the panel; nothing is sent to the generator")},
        {Button2, Act::read, N("Read the version code and the eight parameters from the "
                               "generator again")},
        {Button3, Act::write, N("Send the generator its write command. The sliders' values do not "
                              "go with it: a moved slider is sent by itself at the next write "
                              "step")},
        {Button4, Act::start, N("Send the generator its start command")},
        {Button5, Act::stop, N("Send the generator its stop command")},
        {BO, Act::connect, N("Open the serial port named in the box beside, and poll the "
                           "generator on it")},
    };
    for (const auto& b : buttons)
        b.button->SetHint(WithKey(Tr(b.tip), KeyOf(b.act)));

    CB->SetAccessibleName(Tr("Serial port"));
    CB->SetHint(Tr("The serial port of the generator: choose one or type its name or path; "
                   "Connect opens it"));

    for (const ChannelControls& row : controls_.channels) {
        const ChannelDescription& c = channel(row.channel);
        const QString caption = CaptionOf(*row.caption);
        row.caption->SetFocusControl(row.bar);
        QString span = Tr("%1 to %2").arg(Number(c.range.min), Number(c.range.max));
        row.bar->SetAccessibleName(caption);
        row.bar->SetHint(Tr("The latest reading, %1").arg(span));
        if (c.shown_offset)
            span = Tr("%1 to %2").arg(Number(c.range.min + c.shown_offset),
                                      Number(c.range.max + c.shown_offset));
        row.box->SetAccessibleName(caption);
        row.box->SetHint(
            Tr("The latest reading, %1; grey once no reply has renewed it for two seconds")
                .arg(span));
    }

    Label25->SetFocusControl(controls_.Esr);
    controls_.Esr->SetAccessibleName(CaptionOf(*Label25));
    controls_.Esr->SetHint(Tr("The version code the generator answered"));

    controls_.Lerr->SetFocusControl(controls_.Sh);
    controls_.Sh->SetAccessibleName(Tr("Run state"));
    controls_.Sh->SetAccessibleDescription(CaptionOf(*controls_.Lerr));
    controls_.Sh->SetHint(Tr("The generator's run state: green on, red off, orange blocking, "
                             "yellow overvoltage, black unknown or no connection"));

    for (auto [image, name, description] :
         {std::tuple{Image1, N("Banner"), N("The program's banner")},
          std::tuple{Image2, N("Connector photo"),
                     N("A photograph of a modular plug-in connector")},
          std::tuple{Image3, N("Wiring diagram"),
                     N("The generator's control connector and serial connector, with the "
                       "outside parts wired to their pins")}}) {
        image->SetAccessibleName(Tr(name));
        image->SetAccessibleDescription(Tr(description));
    }

    PageControl1->SetAccessibleName(Tr("Pages"));
    for (TTabSheet* page : PageControl1->Pages())
        page->SetAccessibleName(QString::fromStdString(page->Caption()));
    for (auto [name, tip] :
         {std::pair{"Control", N("Frequency, ultrasonic power and power")},
          std::pair{"Sweeping", N("Fast sweeping, sweeping, tracking range and PWM")},
          std::pair{"TabSheet1", N("How the generator's connectors are wired")},
          std::pair{TrendPage::kSheetName,
                    N("The readings of the last minutes, the events, the runs and the record")}}) {
        const auto& pages = PageControl1->Pages();
        const auto page = std::ranges::find(pages, Find<TTabSheet>(name));
        if (page != pages.end())
            (*page)->SetTabHint(WithKey(Tr(tip), PageKey(int(page - pages.begin()))));
    }
}
