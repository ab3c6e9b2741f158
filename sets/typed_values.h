#pragma once

#include <array>
#include <string>

#include <QObject>
#include <QString>

#include "sets/parameter_groups.h"

class QLineEdit;
class QTimer;

// Makes the eight parameter boxes take a typed value. Enter takes the number typed (see
// read_typed_value): inside the slider's range the slider moves to it and the parameter is
// pending, as after a move of the slider; otherwise the box says why for a moment and then
// shows the value in force again. Escape, or leaving the box for another control, puts the
// value in force back. The value in force is whatever the panel last wrote into the box.
// A dialog or another window taking the focus leaves the typing as it is.
class TypedValues : public QObject {
  public:
    explicit TypedValues(const ParameterGroups& groups);

    // How long a box shows why it did not take the number.
    static constexpr int kComplaintMs = 1500;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Box {
        ParameterGroup group{};
        QLineEdit* line = nullptr;
        QString in_force;
        QString complaint;
        QTimer* complaint_timer = nullptr;
        // Set while this object writes the box, so that its own texts are not taken for the
        // panel's.
        bool writing = false;
    };

    void Take(Box& box);
    void Complain(Box& box, const std::string& complaint);
    void PutBack(Box& box);
    void Write(Box& box, const QString& text);

    std::array<Box, 8> boxes_;
};
