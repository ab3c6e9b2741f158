/*
 * Turns eight line edits into entry boxes through one shared event filter. Enter leads to Take,
 * which reads the text and then either moves the model or has Complain show the reason; Escape,
 * and focus moving to another control, lead to PutBack. Both ways of writing a box go through
 * Write, whose flag keeps the textChanged handler from recording that text as the value in force.
 * The line edit's modified flag tells typed text from written text: setText clears it and typing
 * sets it.
 */
#include "sets/typed_values.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/window/dispatch.h"
#include "poll/edit_text.h"
#include "sets/typed_value.h"

TypedValues::TypedValues(GeneratorModel& model, const std::array<TEdit*, 8>& boxes)
    : model_(model) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The lambdas below keep this reference, which stays good because boxes_ is a fixed array
        // member whose elements never move.
        Box& box = boxes_[i];
        box.letter = parameter_table[i].letter;
        box.edit = boxes[i];
        box.line = static_cast<QLineEdit*>(boxes[i]->Widget());
        box.in_force = box.line->text();
        box.complaint_timer = new QTimer(this);
        box.complaint_timer->setSingleShot(true);
        box.complaint_timer->setInterval(kComplaintMs);
        // Typing or a panel write within the 1500 ms replaces the complaint, and the timeout then
        // leaves the box alone.
        connect(box.complaint_timer, &QTimer::timeout, this, [&box, this] {
            if (box.line->text() == box.complaint && !box.line->isModified()) PutBack(box);
        });
        // A text the panel writes resets the box's modified flag; one the operator types
        // sets it.
        connect(box.line, &QLineEdit::textChanged, this, [&box](const QString& text) {
            if (!box.writing && !box.line->isModified()) box.in_force = text;
        });
        box.line->installEventFilter(this);
    }
}

bool TypedValues::eventFilter(QObject* watched, QEvent* event) {
    for (Box& box : boxes_) {
        if (watched != box.line) continue;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Dispatch([this, &box](TObject*) { Take(box); }, box.edit);
                return true;
            }
            if (key == Qt::Key_Escape) {
                PutBack(box);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (box.line->isModified() && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason)
                PutBack(box);
        }
        return false;
    }
    return false;
}

void TypedValues::Take(Box& box) {
    // An untouched box already shows the value in force.
    if (!box.line->isModified()) return;
    const TypedValue typed =
        read_typed_value(box.letter, box.line->text().toStdString(), model_.range(box.letter));
    if (!typed.value) return Complain(box, typed.complaint);
    model_.Move(box.letter, *typed.value);
    // The view shows the value the model took; should it not have, the box shows it now.
    if (box.line->isModified()) {
        // Set by hand before PutBack writes it, since the textChanged handler skips whatever Write
        // puts in the box.
        box.in_force = QString::fromStdString(edit_text(box.letter, *typed.value));
        PutBack(box);
    }
}

void TypedValues::Complain(Box& box, const std::string& complaint) {
    box.complaint = QString::fromStdString(complaint);
    Write(box, box.complaint);
    box.complaint_timer->start();
}

void TypedValues::PutBack(Box& box) {
    box.complaint_timer->stop();
    Write(box, box.in_force);
}

void TypedValues::Write(Box& box, const QString& text) {
    // setText emits textChanged before it returns, so the flag need only cover this call.
    box.writing = true;
    box.line->setText(text);
    box.line->setCursorPosition(0);
    box.writing = false;
}
