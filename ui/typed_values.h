#pragma once

#include <array>
#include <string>

#include <QObject>

#include "platform/window/edit.h"
#include "poll/generator_model.h"

class QTimer;

// Makes the eight parameter boxes take a typed value. Enter takes the number typed (see
// read_typed_value): inside the parameter's range the model takes it as the operator's move,
// so the parameter is pending as after a move of the slider; otherwise the box says why for a
// moment and then shows the value in force again. Escape, or leaving the box for another control,
// puts the value in force back. The value in force is whatever the panel last wrote into the box.
// A dialog or another window taking the focus leaves the typing as it is.
class TypedValues : public QObject {
  public:
    // The boxes in the order of parameter_table.
    TypedValues(GeneratorModel& model, const std::array<TEdit*, parameter_table.size()>& boxes);
    // Lets go of the boxes' events.
    ~TypedValues() override;

    // How long a box shows why it did not take the number.
    static constexpr int kComplaintMs = 1500;

  private:
    struct Box {
        char letter = 0;
        TEdit* edit = nullptr;
        std::string in_force;
        std::string complaint;
        QTimer* complaint_timer = nullptr;
        // Set while this object writes the box, so that its own texts are not taken for the
        // panel's.
        bool writing = false;
    };

    void Take(Box& box);
    void Complain(Box& box, const std::string& complaint);
    void PutBack(Box& box);
    void Write(Box& box, const std::string& text);

    GeneratorModel& model_;
    std::array<Box, parameter_table.size()> boxes_;
};
