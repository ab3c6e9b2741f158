// The window's keys and what it tells in tips and to a screen reader: every action's tip names
// its key, a page's key brings it to the front, a range is told in the operator's words and
// follows the generator's version code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTabWidget>
#include <QTest>

#include "platform/window/application.h"
#include "poll/version_table.h"
#include "tests/support/panel_control.h"
#include "ui/accessibility.h"
#include "ui/keys.h"
#include "ui/main.h"

namespace {

// Opens the panel's window anew for each test and checks its keys, tips and accessible texts on
// the real widgets. SetUp fixes the locale, then creates and shows the window and waits until it
// is active; the tests find controls by name through Control, press keys with QTest and compare
// what the widgets say. Expected numbers are grouped as in US English, so the locale has to be set
// before the texts are made.
class KeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm->Widget()));
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    static std::string Hint(const char* name) {
        return Control<TControl>(name)->Widget()->toolTip().toStdString();
    }
};

TEST_F(KeysTest, EveryActionsTipEndsWithItsKey) {
    const struct {
        const char* button;
        Act act;
        const char* key;
    } cases[] = {
        {"BO", Act::connect, "Ctrl+L"}, {"Button4", Act::start, "Ctrl+F9"},
        {"Button5", Act::stop, "F12"},  {"Button3", Act::write, "Ctrl+Shift+W"},
        {"Button2", Act::read, "F5"},   {"Button1", Act::exit, "Ctrl+Q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(KeyOf(c.act).toString().toStdString(), c.key);
        const std::string hint = Hint(c.button);
        // The tip has to close with the same key that KeyOf gives, in brackets, as in "(F5)".
        EXPECT_TRUE(hint.ends_with(std::string("(") + c.key + ")")) << hint;
    }
    // Write's tip says what it sends and that the sliders' values are not that.
    EXPECT_NE(Hint("Button3").find("write command"), std::string::npos);
    EXPECT_NE(Hint("Button3").find("sliders' values do not go with it"), std::string::npos);
}

TEST_F(KeysTest, APagesKeyBringsItToTheFrontAndItsTabNamesTheKey) {
    auto* pages = Control<TPageControl>("PageControl1");
    // The cast is not checked at run time: it holds as long as the page control's widget is a
    // QTabWidget.
    auto* tabs = static_cast<QTabWidget*>(pages->Widget());
    // Counts down so that the first page is in front at the end, which the last check relies on.
    // The test and the decrement are one step, so the unsigned index does not wrap inside the
    // loop.
    for (std::size_t i = pages->Pages().size(); i-- > 0;) {
        SCOPED_TRACE(pages->Pages()[i]->Caption());
        // Index 0 goes with Ctrl+1, since the digit keys have consecutive codes. The focus is
        // asked for anew on each turn because a change of page can move it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + int(i)),
                        Qt::ControlModifier);
        EXPECT_EQ(pages->ActivePage(), pages->Pages()[i]);
        EXPECT_TRUE(tabs->tabToolTip(int(i)).endsWith("(Ctrl+" + QString::number(i + 1) + ")"))
            << tabs->tabToolTip(int(i)).toStdString();
    }
    // A key with no page changes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePage(), pages->Pages().front());
}

TEST_F(KeysTest, ARangeIsToldInTheOperatorsWords) {
    // The pulse range 'w' counts in tens of milliseconds, so 1 to 100 is told as 10 to 1,000 ms;
    // 'r' has no unit.
    const struct {
        char letter;
        Range range;
        const char* text;
    } cases[] = {
        {'f', {21435, 40560}, "21,435 to 40,560 Hz"},
        {'p', {0, 100}, "0 to 100 %"},
        {'w', {1, 100}, "10 to 1,000 ms in steps of 10 ms"},
        {'r', {0, 30}, "0 to 30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangeText(parameter(c.letter), c.range).toStdString(), c.text) << c.letter;
}

TEST_F(KeysTest, TheFrequencysDescriptionFollowsTheVersionsRange) {
    QWidget* slider = Control<TTrackBar>("TBfreq")->Widget();
    EXPECT_EQ(slider->accessibleName().toStdString(), "Frequency");
    EXPECT_EQ(slider->accessibleDescription().toStdString(), "21,435 to 40,560 Hz");
    // Entry 3 has to be the SR014's, so a new order of the table breaks this test. No event loop
    // runs before the checks, so the texts must change within the call.
    MainForm->model.AcceptVersion("SR014", &version_table[3]);
    EXPECT_EQ(slider->accessibleDescription().toStdString(), "27,700 to 51,800 Hz");
    EXPECT_NE(slider->toolTip().indexOf("27,700 to 51,800 Hz"), -1);
    EXPECT_NE(Control<TEdit>("Efreq")->Widget()->toolTip().indexOf("27,700 to 51,800 Hz"), -1);
}

}  // namespace
