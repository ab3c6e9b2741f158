#include "ui/typed_values.h"

#include <QTimer>

#include "poll/edit_text.h"
#include "ui/typed_value.h"

TypedValues::TypedValues(GeneratorModel& model,
                         const std::array<TEdit*, parameter_table.size()>& boxes)
    : model_(model) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Box& box = boxes_[i];
        box.letter = parameter_table[i].letter;
        box.edit = boxes[i];
        box.in_force = box.edit->Text();
        box.complaint_timer = new QTimer(this);
        box.complaint_timer->setSingleShot(true);
        box.complaint_timer->setInterval(kComplaintMs);
        connect(box.complaint_timer, &QTimer::timeout, this, [&box, this] {
            if (box.edit->Text() == box.complaint && !box.edit->Modified()) PutBack(box);
        });
        // A text the panel writes resets the box's modified flag; one the operator types
        // sets it.
        box.edit->OnChange = [&box](TObject*) {
            if (!box.writing && !box.edit->Modified()) box.in_force = box.edit->Text();
        };
        box.edit->OnKeyPress = [this, &box](TObject*, char& key) {
            if (key == '\r') {
                key = 0;
                Take(box);
            } else if (key == '\x1b') {
                key = 0;
                PutBack(box);
            }
        };
        box.edit->OnExit = [this, &box](TObject*) {
            if (box.edit->Modified()) PutBack(box);
        };
    }
}

TypedValues::~TypedValues() {
    for (Box& box : boxes_) {
        box.edit->OnChange = nullptr;
        box.edit->OnKeyPress = nullptr;
        box.edit->OnExit = nullptr;
    }
}

void TypedValues::Take(Box& box) {
    // An untouched box already shows the value in force.
    if (!box.edit->Modified()) return;
    const TypedValue typed =
        read_typed_value(box.letter, box.edit->Text(), model_.range(box.letter));
    if (!typed.value) return Complain(box, typed.complaint);
    model_.Move(box.letter, *typed.value);
    // The view shows the value the model took; should it not have, the box shows it now.
    if (box.edit->Modified()) {
        box.in_force = edit_text(box.letter, *typed.value);
        PutBack(box);
    }
}

void TypedValues::Complain(Box& box, const std::string& complaint) {
    box.complaint = complaint;
    Write(box, box.complaint);
    box.complaint_timer->start();
}

void TypedValues::PutBack(Box& box) {
    box.complaint_timer->stop();
    Write(box, box.in_force);
}

void TypedValues::Write(Box& box, const std::string& text) {
    box.writing = true;
    box.edit->SetText(text);
    box.writing = false;
}
