#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "link/frames.h"
#include "poll/generator_model.h"
#include "sets/parameter_set.h"
#include "tests/poll/poll_line.h"
#include "tests/sets/dialog_script.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

// The real window with its poll cycle against a generator on a pseudo-terminal, driven as the
// operator drives it: keys to the window with the dialogs they open answered from a script,
// values typed into the boxes, and the set frames each write step sends. The user's settings
// go to a folder of the test's own.
class SetWindow : public PollLine {
  protected:
    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        PollLine::SetUp();
    }

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Presses Ctrl and the key on the active window and answers the dialogs that open.
    void Press(Qt::Key key, std::vector<Answer> answers) {
        MainForm->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm->Widget()));
        DialogScript script(std::move(answers));
        QTest::keyClick(MainForm->Widget(), key, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] { return script.Done(); }));
    }

    // Types text over what a parameter's box shows and takes it with Enter.
    void Type(TEdit* edit, const char* text) {
        auto* box = static_cast<QLineEdit*>(edit->Widget());
        MainForm->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm->Widget()));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The set frames that the next write step sends.
    std::vector<std::string> NextWriteStep() {
        const std::size_t from = ticks.size();
        EXPECT_TRUE(RunUntilStep(15));
        std::vector<std::string> frames;
        for (const std::string& frame : FramesFrom(from))
            if (frame[0] == '#') frames.push_back(frame);
        return frames;
    }

    QTemporaryDir dir;
};

// The set frames of all eight values, in the order of the write step.
inline std::vector<std::string> SetFrames(const Values& values) {
    std::vector<std::string> frames;
    for (std::size_t i = 0; i < values.size(); ++i)
        frames.push_back(set_frame(5, parameter_letters[i], values[i]));
    return frames;
}
