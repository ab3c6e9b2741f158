// The port box's list: the layout's ten names, then the serial devices present on this
// machine, looked up again each time the list opens, without touching the typed text.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "platform/serial/port_list.h"
#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

// Checks that opening the combo box rebuilds its list while the text in its edit field stays as it
// was. SetUp creates and shows the main form and fetches the Qt widget behind the control. Each
// test then opens the popup through the keyboard, waits on the event loop until it is visible, and
// compares the control's items with a list that Expected() works out at that moment.
class PortBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with combo
        // still null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm->Widget()));
        combo = static_cast<QComboBox*>(Control<TComboBox>("CB")->Widget());
    }

    // Alt+Down, the keyboard's way of opening the list.
    void OpenList() {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(WaitFor([&] { return combo->view()->isVisible(); }));
    }
    void CloseList() {
        combo->hidePopup();
        ASSERT_TRUE(WaitFor([&] { return !combo->view()->isVisible(); }));
    }

    static std::vector<std::string> Expected() {
        std::vector<std::string> items = {"COM1", "COM2", "COM3", "COM4", "COM5",
                                          "COM6", "COM7", "COM8", "COM9", "COM10"};
        // The search runs over this copy because items grows inside the loop. A reported "COM3" is
        // skipped as already listed, while a name outside the ten is appended in the order
        // reported.
        const auto ten = items;
        for (const auto& port : PresentSerialPorts())
            if (std::find(ten.begin(), ten.end(), port) == ten.end()) items.push_back(port);
        return items;
    }

    QComboBox* combo = nullptr;
};

TEST_F(PortBoxTest, OpeningTheListAddsThePresentDevicesAfterTheTenNames) {
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "/dev/pts/7");
    OpenList();
    EXPECT_EQ(Control<TComboBox>("CB")->Items(), Expected());
    EXPECT_EQ(combo->view()->model()->rowCount(), int(Expected().size()));
    EXPECT_EQ(Control<TComboBox>("CB")->Text(), "/dev/pts/7");
    // Typed text selects no item, and rebuilding the list must not select one either.
    EXPECT_EQ(Control<TComboBox>("CB")->ItemIndex(), -1);
    CloseList();
    EXPECT_EQ(Control<TComboBox>("CB")->Text(), "/dev/pts/7");
    EXPECT_EQ(Control<TComPort>("CP")->Port(), "COM1") << "the text is read by Connect only";
}

TEST_F(PortBoxTest, TheListIsLookedUpAgainEachTimeItOpens) {
    OpenList();
    CloseList();
    // The planted entry makes the comparison below fail unless the second opening fills the list
    // afresh.
    Control<TComboBox>("CB")->SetItems({"stale"});
    OpenList();
    EXPECT_EQ(Control<TComboBox>("CB")->Items(), Expected());
    EXPECT_EQ(Control<TComboBox>("CB")->Text(), "COM1");
}

}  // namespace
