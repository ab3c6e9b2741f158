/*
 * Shows the poti and status replies on the form. Each of the two display functions first asks
 * accept_reply whether the bytes are the reply it expects, then cuts numbers out at fixed offsets,
 * stores them and passes them to the bars and boxes. A threshold colour is chosen from the
 * position read back from the bar, so the position has to be set before the colour.
 */
#include "poll/status_display.h"

#include <string>

#include "link/frames.h"
#include "ui/main.h"

namespace {

void ShowRunState(const RunStateLook& look) {
    MainForm->Sh->SetBrushColor(look.fill);
    MainForm->Lerr->SetCaption(look.text);
}

// The store is a reference, so the temporary list in status_display writes straight into the
// lasting values.
struct Field {
    std::size_t offset;
    std::int32_t& store;
    TProgressBar* bar;
    TEdit* edit;
    std::int32_t shown_offset = 0;       // the box shows the value moved by this; the bar does not
    TColor (*bar_color)(int) = nullptr;  // judged on the clamped position read back
};

// One three-character field of the status reply: its store, then its bar, then its box.
void ShowField(std::span<const unsigned char> reply, const Field& field) {
    const std::int32_t v = convert_field(reply, field.offset, 3);
    field.store = v;
    field.bar->SetPosition(v);
    if (field.bar_color) field.bar->SetBarColor(field.bar_color(field.bar->Position()));
    // Tracking passes -30: a reply value of 42 is stored and sent to the bar as 42, while the box
    // reads 12.
    field.edit->SetText(std::to_string(v + field.shown_offset));
}

}  // namespace

TColor poti_bar_color(int position) {
    return position < 80 ? RGB(0, 128, 64) : RGB(0, 166, 83);
}

TColor ov_bar_color(int position) {
    return position < 750 ? RGB(128, 128, 255) : RGB(255, 0, 0);
}

// The state is compared as a character, so a byte of numeric value 0 gets the default look, not
// "off".
RunStateLook run_state_look(unsigned char state) {
    switch (state) {
        case '0':
            return {RGB(255, 0, 0), "off"};
        case '1':
            return {RGB(0, 128, 0), "on"};
        case '2':
            return {RGB(255, 128, 64), "blocking"};
        case '3':
            return {RGB(255, 255, 0), "overvoltage"};
        default:
            return {clBlack, "what"};
    }
}

RunStateLook no_connection_look() {
    return {clBlack, "no connection"};
}

void poti_display(std::span<const unsigned char> reply) {
    if (!accept_reply(reply, 't')) return;
    const std::int32_t v = convert_field(reply, 4, 5);
    poti_value = v;
    MainForm->PB->SetPosition(v);
    MainForm->PB->SetBarColor(poti_bar_color(MainForm->PB->Position()));
    MainForm->Epoti->SetText(std::to_string(v));
}

void status_display(std::span<const unsigned char> reply) {
    if (!accept_reply(reply, '?')) {
        // run_state keeps the byte of the last accepted reply, so it can differ from what the
        // indicator shows now.
        ShowRunState(no_connection_look());
        return;
    }
    const TMainForm& f = *MainForm;
    for (const Field& field :
         {Field{4, phase_value, f.PBP, f.Ephase}, Field{7, current_value, f.PBC, f.Ecurent},
          Field{10, tracking_value, f.PBT, f.Etracking, -30}, Field{13, acc_value, f.PBacc, f.Eacc},
          Field{16, ov_value, f.PBov, f.Eov, 0, ov_bar_color}})
        ShowField(reply, field);
    run_state = reply_byte(reply, 19);
    ShowRunState(run_state_look(run_state));
}
