// The script that answers the tests' dialogs: it picks the file asked for whatever has the
// keyboard focus, and nothing it waits for can hold a test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/sets/dialog_script.h"
#include "tests/support/window_support.h"

namespace {

using namespace std::chrono_literals;

// A file dialog as the panel opens one, on a folder of the test's own, with a name offered.
struct FileDialog {
    explicit FileDialog(QFileDialog::AcceptMode mode) {
        // Qt's own dialog is built of widgets, so the tests can find its fileNameEdit child. A
        // native dialog offers no such child.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        // A file to save need not exist yet, while ExistingFile lets an open dialog accept only a
        // name that is on disk. The test of the missing name rests on that.
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setDirectory(dir.path());
        dialog.selectFile(dir.filePath("SR014-offered.json"));
    }
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Declared before the dialog, so it is destroyed after it and the folder outlives the dialog
    // that shows it.
    QTemporaryDir dir;
    QFileDialog dialog;
};

TEST(DialogScriptTest, TheChosenNameIsTakenWhileTheNameBoxHasTheFocus) {
    for (auto mode : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
        SCOPED_TRACE(mode);
        FileDialog files(mode);
        const std::string path = files.Path("by mouse.json");
        // In ExistingFile mode the name must be on disk before it can be chosen. An empty file is
        // enough, as only its path is compared.
        if (mode == QFileDialog::AcceptOpen)
            QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly);
        // The name box holds the focus as the dialog opens, as it does on some machines.
        QTimer::singleShot(0,
                           [&] { files.dialog.findChild<QLineEdit*>("fileNameEdit")->setFocus(); });
        QString offered;
        // The script must exist before exec(), which does not return until the dialog closes. The
        // answer runs inside that call.
        DialogScript script({ChooseFile(path, &offered)});
        EXPECT_EQ(files.dialog.exec(), QDialog::Accepted);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(files.dialog.selectedFiles().join("|").toStdString(), path);
        if (mode == QFileDialog::AcceptSave) {
            EXPECT_EQ(offered.toStdString(), files.Path("SR014-offered.json"));
        }
    }
}

TEST(DialogScriptTest, AnOpenDialogThatCannotTakeTheNameFailsAtOnceAndIsCancelled) {
    FileDialog files(QFileDialog::AcceptOpen);
    const std::string missing = files.Path("not there.json");
    int result = -1;
    // Passes only if the block raises exactly one non-fatal failure whose message holds this text,
    // so the script's failure is the expected result here and does not fail the test.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script({ChooseFile(missing)});
            result = files.dialog.exec();
        },
        "no enabled Save or Open button for " + missing);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(DialogScriptTest, ADialogThatNeverComesFailsWithinTheDeadline) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script({Cancel()}, 300ms);
            WaitFor([&] { return script.Failed(); }, 3000);
        },
        "answer 1 of 1: no new dialog came within 300 ms; none stands");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(DialogScriptTest, ADialogLeftUnansweredIsClosedAndFailsTheTest) {
    QMessageBox box(QMessageBox::Warning, "Quorvane", "left standing", QMessageBox::Ok);
    int result = -1;
    // With no answers to give, Done() is true from the start, and the 300 ms run against a dialog
    // that no answer is meant for.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script({}, 300ms);
            result = box.exec();
        },
        "a dialog stood unanswered for 300 ms after the last answer; standing: QMessageBox "
        "\"Quorvane\" saying \"left standing\"");
    EXPECT_FALSE(box.isVisible());
    // Still -1 would mean that exec() never handed back a result.
    EXPECT_NE(result, -1);
}

}  // namespace
