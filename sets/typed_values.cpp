#include "sets/typed_values.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/window/dispatch.h"
#include "poll/edit_text.h"
#include "sets/typed_value.h"

TypedValues::TypedValues(const ParameterGroups& groups) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Box& box = boxes_[i];
        box.group = groups[i];
        box.line = static_cast<QLineEdit*>(groups[i].edit->Widget());
        box.in_force = box.line->text();
        box.complaint_timer = new QTimer(this);
        box.complaint_timer->setSingleShot(true);
        box.complaint_timer->setInterval(kComplaintMs);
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
                Dispatch([this, &box](TObject*) { Take(box); }, box.group.edit);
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
    const TTrackBar* slider = box.group.slider;
    const TypedValue typed = read_typed_value(box.group.letter, box.line->text().toStdString(),
                                              {slider->Min(), slider->Max()});
    if (!typed.value) return Complain(box, typed.complaint);
    take_value(box.group, *typed.value);
    // The slider's handler shows the value it took; should it not have, the box shows it now.
    if (box.line->isModified()) {
        box.in_force = QString::fromStdString(edit_text(box.group.letter, *typed.value));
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
    box.writing = true;
    box.line->setText(text);
    box.line->setCursorPosition(0);
    box.writing = false;
}
