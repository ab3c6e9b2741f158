// Typed values through real key events on real boxes and sliders: Enter takes a number inside
// the slider's range as a move of the slider; anything else stays in the box, marked, with the
// reason beneath it, until it is corrected or Escape puts the value in force back.
#include <gtest/gtest.h>

#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "ui/typed_values.h"
#include "tests/sets/test_panel.h"
#include "tests/support/window_support.h"

namespace {

QLineEdit* Line(const TestPanel& panel, std::size_t i) {
    return static_cast<QLineEdit*>(panel.groups[i].edit->Widget());
}

// Clicks into the box, deletes what it shows and types.
void Type(const TestPanel& panel, std::size_t i, const std::string& text) {
    QLineEdit* line = Line(panel, i);
    QTest::mouseClick(line, Qt::LeftButton);
    ASSERT_TRUE(line->hasFocus());
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, QString::fromStdString(text));
}

// The reason beneath a box.
std::string Why(const TestPanel& panel, std::size_t i) {
    const TEdit* box = panel.groups[i].edit;
    return box->Owner()->Find<TLabel>("Why" + box->Name())->Caption();
}

bool Marked(const TestPanel& panel, std::size_t i) {
    return panel.groups[i].edit->FontColor() == TypedValues::kRefused;
}

class TypedValuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(panel.ShowActive());
        // The read-back writes the boxes after the sets are in place, as on the window.
        panel.ShowPositions();
    }

    QLineEdit* Line(std::size_t i) const { return ::Line(panel, i); }
    void Type(std::size_t i, const std::string& text) const { ::Type(panel, i, text); }
    std::string Why(std::size_t i) const { return ::Why(panel, i); }
    bool Marked(std::size_t i) const { return ::Marked(panel, i); }

    TestPanel panel;
    TypedValues typed{panel.model, panel.Boxes()};
};

enum class Key { enter, keypad_enter, escape, tab };

struct Case {
    std::size_t index;  // f p w m s d r u
    const char* typed;
    Key key;
    int position;         // the slider's position afterwards
    bool taken;           // the handler ran: the parameter is pending
    const char* box;      // the box right after the key
    const char* why;      // the reason beneath it; a refused number stays marked
};

constexpr std::size_t f = 0, p = 1, w = 2, m = 3, r = 6, u = 7;

TEST(TypedValues, EnterTakesANumberInsideTheRangeAndKeepsAnythingElseMarkedWithTheReason) {
    const Case cases[] = {
        // Inside the range, and at either end.
        {f, "35000", Key::enter, 35000, true, "35000  Hz", ""},
        {f, "40560  Hz", Key::keypad_enter, 40560, true, "40560  Hz", ""},
        {f, "21435 Hz", Key::enter, 21435, true, "21435  Hz", ""},
        // The value in force typed again is pending all the same, as a slider's move is.
        {f, "21435", Key::enter, 21435, true, "21435  Hz", ""},
        {f, "35,000", Key::enter, 35000, true, "35000  Hz", ""},
        {p, "80 %", Key::enter, 80, true, "80 %", ""},
        {m, "50", Key::enter, 50, true, "50 %", ""},
        {w, "500 ms", Key::enter, 50, true, "500 ms", ""},
        {u, "4095", Key::enter, 4095, true, "4095 ", ""},
        // Outside the range, or no whole number: the text stays, with the reason.
        {f, "40561", Key::enter, 21435, false, "40561", "not in 21435..40560"},
        {f, "21434 Hz", Key::enter, 21435, false, "21434 Hz", "not in 21435..40560"},
        {f, "35000.5", Key::enter, 21435, false, "35000.5", "whole numbers only"},
        {r, "31", Key::enter, 0, false, "31", "not in 0..30"},
        {w, "1010 ms", Key::enter, 100, false, "1010 ms", "not in 10..1000"},
        {w, "505", Key::enter, 100, false, "505", "steps of 10 ms"},
        {p, "eighty", Key::enter, 100, false, "eighty", "not a number"},
        {p, "", Key::enter, 100, false, "", "not a number"},
        // Escape, or Tab to the next control, puts the value in force back at once.
        {p, "80", Key::escape, 100, false, "100 %", ""},
        {f, "35000", Key::tab, 21435, false, "21435  Hz", ""},
    };
    QLocale::setDefault(QLocale::c());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, parameter_table[c.index].letter) + " \"" + c.typed + "\"");
        TestPanel fresh;
        TypedValues fresh_typed{fresh.model, fresh.Boxes()};
        ASSERT_TRUE(fresh.ShowActive());
        fresh.ShowPositions();
        QLineEdit* line = Line(fresh, c.index);
        Type(fresh, c.index, c.typed);
        switch (c.key) {
            case Key::enter:
                QTest::keyClick(line, Qt::Key_Return);
                break;
            case Key::keypad_enter:
                QTest::keyClick(line, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Key::escape:
                QTest::keyClick(line, Qt::Key_Escape);
                break;
            case Key::tab:
                QTest::keyClick(line, Qt::Key_Tab);
                EXPECT_FALSE(line->hasFocus());
                break;
        }
        EXPECT_EQ(line->text().toStdString(), c.box);
        EXPECT_EQ(Why(fresh, c.index), c.why);
        EXPECT_EQ(Marked(fresh, c.index), *c.why != 0);
        EXPECT_EQ(fresh.groups[c.index].slider->Position(), c.position);
        EXPECT_EQ(fresh.pending[c.index], c.taken);
        EXPECT_EQ(fresh.runs[c.index], c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(fresh.values[c.index], c.position);
        }
        // Nothing else moved.
        for (std::size_t i = 0; i < fresh.runs.size(); ++i) {
            if (i == c.index) continue;
            EXPECT_EQ(fresh.runs[i], 0) << i;
        }
    }
}

// A spreadsheet's cell comes with its line end; pasted into the box it is taken as the number.
TEST_F(TypedValuesTest, AValuePastedWithItsLineEndIsTaken) {
    QLineEdit* line = Line(p);
    Type(p, "");
    QGuiApplication::clipboard()->setText("80\n");
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(line->text().toStdString(), "80\n");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(panel.groups[p].slider->Position(), 80);
    EXPECT_TRUE(panel.pending[p]);
    EXPECT_EQ(line->text().toStdString(), "80 %");
}

TEST_F(TypedValuesTest, ARefusedNumberGivesWayToAValueThePanelWritesMeanwhile) {
    Type(f, "99999");
    QTest::keyClick(Line(f), Qt::Key_Return);
    ASSERT_EQ(Why(f), "not in 21435..40560");
    // The read-back of a pass arrives while the refused number stands.
    panel.groups[f].slider->SetPosition(36000);
    EXPECT_EQ(Line(f)->text(), "36000  Hz");
    EXPECT_EQ(Why(f), "");
    EXPECT_FALSE(Marked(f));
}

// The mark goes as soon as the text reads as a value; Enter then takes it. Leaving the box
// meanwhile keeps the refused number for the operator's return.
TEST_F(TypedValuesTest, ARefusedNumberStaysMarkedUntilItIsCorrected) {
    Type(f, "45000");
    QTest::keyClick(Line(f), Qt::Key_Return);
    ASSERT_TRUE(Marked(f));
    QTest::mouseClick(Line(p), Qt::LeftButton);
    EXPECT_EQ(Line(f)->text(), "45000");
    EXPECT_EQ(Why(f), "not in 21435..40560");
    QTest::mouseClick(Line(f), Qt::LeftButton);
    QTest::keyClick(Line(f), Qt::Key_End);
    QTest::keyClicks(Line(f), ".5");
    EXPECT_EQ(Why(f), "whole numbers only");
    QTest::keyClick(Line(f), Qt::Key_Home);
    QTest::keyClick(Line(f), Qt::Key_Delete);
    QTest::keyClicks(Line(f), "3");
    QTest::keyClick(Line(f), Qt::Key_End);
    QTest::keyClick(Line(f), Qt::Key_Backspace);
    QTest::keyClick(Line(f), Qt::Key_Backspace);
    ASSERT_EQ(Line(f)->text(), "35000");
    EXPECT_EQ(Why(f), "");
    EXPECT_FALSE(Marked(f));
    EXPECT_EQ(panel.runs[f], 0);
    QTest::keyClick(Line(f), Qt::Key_Return);
    EXPECT_EQ(panel.groups[f].slider->Position(), 35000);
    EXPECT_TRUE(panel.pending[f]);
}

// German groups by full stops and marks decimals by a comma.
TEST_F(TypedValuesTest, TheWindowsLocaleGroupsTheDigits) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Type(f, "35.000 Hz");
    QTest::keyClick(Line(f), Qt::Key_Return);
    EXPECT_EQ(panel.groups[f].slider->Position(), 35000);
    Type(p, "80,5");
    QTest::keyClick(Line(p), Qt::Key_Return);
    EXPECT_EQ(Why(p), "whole numbers only");
    EXPECT_EQ(panel.groups[p].slider->Position(), 100);
    QLocale::setDefault(QLocale::c());
}

TEST_F(TypedValuesTest, TheValueInForceIsWhatThePanelLastWrote) {
    panel.groups[p].edit->SetText("waiting.......");
    Type(p, "80");
    QTest::keyClick(Line(p), Qt::Key_Escape);
    EXPECT_EQ(Line(p)->text(), "waiting.......");
    // A value the generator sent outside the range, shown as sent.
    panel.groups[r].edit->SetText("31 ");
    Type(r, "40");
    QTest::keyClick(Line(r), Qt::Key_Return);
    EXPECT_EQ(Why(r), "not in 0..30");
    QTest::keyClick(Line(r), Qt::Key_Escape);
    EXPECT_EQ(Line(r)->text(), "31 ");
    EXPECT_FALSE(Marked(r));
}

TEST_F(TypedValuesTest, EnterOnABoxNobodyTypedIntoChangesNothing) {
    QTest::mouseClick(Line(p), Qt::LeftButton);
    QTest::keyClick(Line(p), Qt::Key_Return);
    EXPECT_EQ(panel.runs[p], 0);
    EXPECT_EQ(Line(p)->text(), "100 %");
}

TEST_F(TypedValuesTest, AnotherWindowTakingTheFocusLeavesTheTypingForTheOperatorsReturn) {
    Type(f, "35000");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(Line(f)->text(), "35000");
    EXPECT_EQ(panel.runs[f], 0);

    panel.form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.form.Widget()));
    ASSERT_TRUE(Line(f)->hasFocus());
    QTest::keyClick(Line(f), Qt::Key_Return);
    EXPECT_EQ(panel.groups[f].slider->Position(), 35000);
    EXPECT_TRUE(panel.pending[f]);
}

TEST_F(TypedValuesTest, ClickingAnotherControlPutsTheValueInForceBack) {
    Type(w, "300");
    QTest::mouseClick(Line(p), Qt::LeftButton);
    EXPECT_EQ(Line(w)->text(), "1000 ms");
    EXPECT_EQ(panel.groups[w].slider->Position(), 100);
    EXPECT_EQ(panel.runs[w], 0);
}

}  // namespace
