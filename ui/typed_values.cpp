#include "ui/typed_values.h"

#include <QLocale>

#include "poll/edit_text.h"

namespace {

// The digit grouping and decimal mark of the window's locale.
NumberMarks LocaleMarks() {
    const QLocale locale;
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

}  // namespace

TypedValues::TypedValues(GeneratorModel& model,
                         const std::array<TEdit*, parameter_table.size()>& boxes)
    : model_(model) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Box& box = boxes_[i];
        box.letter = parameter_table[i].letter;
        box.edit = boxes[i];
        box.in_force = box.edit->Text();
        box.colour = box.edit->FontColor();
        // Beneath the box, right of the group's "max".
        box.why = box.edit->Owner()->Make<TLabel>("Why" + box.edit->Name(), box.edit->Parent());
        box.why->SetPosition(box.edit->Left(), box.edit->Top() + box.edit->Height() + 2);
        box.why->SetFontColor(kRefused);
        // A text the panel writes resets the box's modified flag; one the operator types
        // sets it.
        box.edit->OnChange = [this, &box](TObject*) {
            if (box.writing) return;
            if (!box.edit->Modified()) {
                box.in_force = box.edit->Text();
                Mark(box, {});
            } else if (!box.why->Caption().empty()) {
                // Marked until the text reads as a value.
                Mark(box, Read(box).complaint);
            }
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
            if (box.edit->Modified() && box.why->Caption().empty()) PutBack(box);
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

TypedValue TypedValues::Read(const Box& box) const {
    return read_typed_value(box.letter, box.edit->Text(), model_.range(box.letter),
                            LocaleMarks());
}

void TypedValues::Take(Box& box) {
    // An untouched box already shows the value in force.
    if (!box.edit->Modified()) return;
    const TypedValue typed = Read(box);
    if (!typed.value) return Mark(box, typed.complaint);
    Mark(box, {});
    model_.Move(box.letter, *typed.value);
    // The view shows the value the model took; should it not have, the box shows it now.
    if (box.edit->Modified()) {
        box.in_force = edit_text(box.letter, *typed.value);
        PutBack(box);
    }
}

void TypedValues::Mark(Box& box, const std::string& reason) {
    box.why->SetCaption(reason);
    box.edit->SetFontColor(reason.empty() ? box.colour : kRefused);
}

void TypedValues::PutBack(Box& box) {
    Mark(box, {});
    Write(box, box.in_force);
}

void TypedValues::Write(Box& box, const std::string& text) {
    box.writing = true;
    box.edit->SetText(text);
    box.writing = false;
}
