/*
 * Plays a prepared list of answers to modal dialogs while the tested code is blocked inside them.
 * A timer looks for the active modal widget and hands each new one to the next answer in order; a
 * dialog that fails to come, or stands too long after the last answer, fails the test. The timer
 * ticks only while an event loop runs, which a modal dialog's own loop provides. The functions
 * after the script build the answers: on finding the wrong dialog they record a failure and reject
 * it, so that the blocked code goes on.
 */
#include "tests/sets/dialog_script.h"

#include <utility>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// The time for the first dialog runs from here, not from the moment the tested code starts.
DialogScript::DialogScript(std::vector<Answer> answers, std::chrono::milliseconds deadline)
    : answers_(std::move(answers)), deadline_(deadline), since_(std::chrono::steady_clock::now()) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(5);
}

void DialogScript::Poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && !dialog->isVisible()) dialog = nullptr;
    if (failed_) {
        // Whatever opens after a failure is closed, so that the test ends.
        if (dialog) {
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            else
                dialog->close();
        }
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A dialog that is still standing at the next tick equals last_, so it doesn't use up a second
    // answer.
    if (next_ < answers_.size() && dialog && dialog != last_) {
        last_ = dialog;
        since_ = now;
        // Given from an event of its own, so that this poll goes on while the answer runs:
        // a dialog that the answer opens in turn (a question before overwriting) is seen too.
        QPointer<QWidget> answered = dialog;
        // The index moves on when the call is queued, so a dialog opened by this answer already
        // gets the next one. With poll_ as the context, a call still queued when the script is
        // destroyed is dropped.
        QMetaObject::invokeMethod(
            &poll_,
            [this, answer = answers_[next_++], answered] {
                if (answered) answer(answered);
                ++given_;
                // Time spent inside the answer doesn't count against the dialog, unless another
                // dialog has taken its place in last_ and has a start time of its own.
                if (last_ == answered) since_ = std::chrono::steady_clock::now();
            },
            Qt::QueuedConnection);
        return;
    }
    if (dialog != last_) {
        // A dialog that came after the last answer, or none: its time starts now.
        last_ = dialog;
        since_ = now;
    }
    // Once all answers are used and no dialog stands, neither branch below applies, so the script
    // may idle without limit. With next_ at 2 of 3 answers, the message names answer 3 of 3.
    if (now - since_ < deadline_) return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_).count();
    if (next_ < answers_.size())
        GiveUp("answer " + std::to_string(next_ + 1) + " of " + std::to_string(answers_.size()) +
                   ": no new dialog came within " + std::to_string(ms) + " ms",
               dialog);
    else if (dialog)
        GiveUp("a dialog stood unanswered for " + std::to_string(ms) + " ms after the last answer",
               dialog);
}

// The failure is not fatal and this returns; a dialog still standing is closed by the next poll,
// which sees failed_.
void DialogScript::GiveUp(const std::string& why, QWidget* standing) {
    failed_ = true;
    ADD_FAILURE() << "dialog script: " << why << "; "
                  << (standing ? "standing: " + Describe(standing) : std::string("none stands"));
}

std::string Describe(QWidget* dialog) {
    std::string text = std::string(dialog->metaObject()->className()) + " \"" +
                       dialog->windowTitle().toStdString() + "\"";
    if (auto* files = qobject_cast<QFileDialog*>(dialog))
        text += " holding [" + files->selectedFiles().join(", ").toStdString() + "]";
    else if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += " saying \"" + box->text().toStdString() + "\"";
    return text;
}

// The answer runs later, so offered must still be alive then; it receives the first file selected
// before the path is typed, or an empty string if there is none.
Answer ChooseFile(const std::string& path, QString* offered) {
    return [path, offered](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files) {
            ADD_FAILURE() << "not a file dialog: " << Describe(dialog);
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        if (offered) *offered = files->selectedFiles().value(0);
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = files->findChild<QDialogButtonBox*>("buttonBox");
        if (!name || !buttons) {
            ADD_FAILURE() << "no file-name box or buttons in " << Describe(dialog);
            files->reject();
            return;
        }
        // The box takes the whole name, whether or not it has the keyboard focus: the dialog's
        // own selectFile() leaves a focused box as it is.
        name->setFocus(Qt::MouseFocusReason);
        name->setText(QString::fromStdString(path));
        // Both sides are cleaned, so /tmp/a/../b matches /tmp/b. The path must be absolute, as
        // selectedFiles() gives absolute names.
        const QString wanted = QDir::cleanPath(QString::fromStdString(path));
        const QStringList held = files->selectedFiles();
        if (held.size() != 1 || QDir::cleanPath(held[0]) != wanted) {
            ADD_FAILURE() << "the file dialog does not hold " << path
                          << " after it was typed: " << Describe(dialog);
            files->reject();
            return;
        }
        QPushButton* take = nullptr;
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                take = qobject_cast<QPushButton*>(button);
        if (!take || !take->isEnabled()) {
            ADD_FAILURE() << "no enabled Save or Open button for " << path << ": "
                          << Describe(dialog);
            files->reject();
            return;
        }
        take->click();
        // A question opened by the click is answered while click() is still running, so a dialog
        // visible here has not accepted the name.
        if (files->isVisible()) {
            ADD_FAILURE() << "the file dialog stayed open after " << take->text().toStdString()
                          << " was pressed for " << path << ": " << Describe(dialog);
            files->reject();
        }
    };
}

Answer Cancel() {
    return [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); };
}

// Labels without an object name are skipped. The map is held by reference and must outlive the
// answer; entries from an earlier dialog stay unless a label of the same name replaces them.
Answer Compare(std::map<std::string, std::string>& seen, bool apply) {
    return [&seen, apply](QWidget* dialog) {
        if (dialog->objectName() != "set_comparison") {
            ADD_FAILURE() << "not the set comparison: " << Describe(dialog);
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->objectName().isEmpty())
                seen[label->objectName().toStdString()] = label->text().toStdString();
        if (apply)
            dialog->findChild<QPushButton*>("apply")->click();
        else
            static_cast<QDialog*>(dialog)->reject();
    };
}

Answer Box(std::string& text) {
    return [&text](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) {
            ADD_FAILURE() << "not a message box: " << Describe(dialog);
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        // The text is taken before the click, which ends the box.
        text = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    };
}
