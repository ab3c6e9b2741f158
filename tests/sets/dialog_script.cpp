/*
 * Answers modal dialogs from a timer, because a test's own code is held up while a dialog runs its
 * event loop. Poll looks for the active modal widget every 5 ms and hands a new, visible one to
 * the next answer in the list. The functions further down build such answers, which read or fill
 * in a dialog and then end it.
 */
#include "tests/sets/dialog_script.h"

#include <utility>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

DialogScript::DialogScript(std::vector<Answer> answers) : answers_(std::move(answers)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(5);
}

void DialogScript::Poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (answers_.empty() || !dialog || dialog == last_ || !dialog->isVisible()) return;
    // A QPointer turns null when its dialog is deleted, so a later dialog at the same address
    // still counts as new.
    last_ = dialog;
    const Answer answer = answers_.front();
    // The answer is taken off the list before it runs, so Done() is already true while the last
    // one works.
    answers_.erase(answers_.begin());
    answer(dialog);
}

Answer ChooseFile(const std::string& path, QString* offered) {
    return [path, offered](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr) << dialog->metaObject()->className();
        if (offered) *offered = files->selectedFiles().value(0);
        files->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(files)->accept();  // QFileDialog::accept, reached as QDialog
    };
}

Answer Cancel() {
    return [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); };
}

Answer Compare(std::map<std::string, std::string>& seen, bool apply) {
    return [&seen, apply](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName(), "set_comparison");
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
        ASSERT_NE(box, nullptr) << dialog->metaObject()->className();
        text = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    };
}
