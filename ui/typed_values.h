#pragma once

#include <array>
#include <string>

#include "platform/window/edit.h"
#include "platform/window/label.h"
#include "ui/typed_value.h"
#include "poll/generator_model.h"

// Makes the eight parameter boxes take a typed value. Enter takes the number typed (see
// read_typed_value, with the digit grouping of the window's locale): inside the parameter's
// range the model takes it as the operator's move, so the parameter is pending as after a move
// of the slider. A number refused stays in the box as typed, in red, with the reason beneath
// the box ("Why" and the box's name), until the operator corrects it (the mark goes as soon as
// the text reads as a value Enter would take), Escape puts the value in force back, or the
// panel writes the box. Escape, or leaving the box for another control, puts the value in
// force back; a refused text stays for the operator's return. The value in force is whatever
// the panel last wrote into the box. A dialog or another window taking the focus leaves the
// typing as it is.
class TypedValues {
  public:
    // The boxes in the order of parameter_table.
    TypedValues(GeneratorModel& model, const std::array<TEdit*, parameter_table.size()>& boxes);
    // Lets go of the boxes' events.
    ~TypedValues();

    // The colour of a refused number.
    static constexpr TColor kRefused = RGB(204, 0, 0);

  private:
    struct Box {
        char letter = 0;
        TEdit* edit = nullptr;
        TLabel* why = nullptr;  // the reason a typed number was refused, empty while none is
        std::string in_force;
        TColor colour = clBlack;  // the box's own text colour
        // Set while this object writes the box, so that its own texts are not taken for the
        // panel's.
        bool writing = false;
    };

    TypedValue Read(const Box& box) const;
    void Take(Box& box);
    void Mark(Box& box, const std::string& reason);
    void PutBack(Box& box);
    void Write(Box& box, const std::string& text);

    GeneratorModel& model_;
    std::array<Box, parameter_table.size()> boxes_;
};
