// The MQTT settings dialog as the operator has it: Ctrl+M over the window, the fields holding
// the settings in force, typed values with problems refused with every problem said and
// nothing taken, good ones taken, used and kept for the next start, the password never.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "platform/window/application.h"
#include "sets/port_memory.h"
#include "tests/plant/broker.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_support.h"
#include "ui/main.h"
#include "ui/plant_view.h"

namespace {

std::string Text(QDialog* dialog, const char* field) {
    const auto* edit = dialog->findChild<QLineEdit*>(field);
    return edit ? edit->text().toStdString() : "<no field " + std::string(field) + ">";
}

void Type(QDialog* dialog, const char* field, const std::string& text) {
    auto* edit = dialog->findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromStdString(text));
}

class MqttDialog : public ::testing::Test {
  protected:
    // The settings go to the test's own folder: each test runs in a process of its own, which
    // takes the folder from the environment at its first look.
    MqttDialog() { qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str()); }

    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
    }
    void TearDown() override { MainForm->Plant().Use({}); }

    // Ctrl+M over the window; the dialog it opens. The screenless platform gives a window
    // closed no successor: the window is made active again, as a desktop makes it.
    static QDialog* Open() {
        MainForm->Widget()->activateWindow();
        if (!QTest::qWaitForWindowActive(MainForm->Widget())) return nullptr;
        QTest::keyClick(MainForm->Widget(), Qt::Key_M, Qt::ControlModifier);
        QDialog* found = nullptr;
        WaitFor([&] {
            found = MainForm->Widget()->findChild<QDialog*>("mqtt_settings");
            return found && found->isVisible();
        });
        return found;
    }
    static void Press(QDialog* dialog, QDialogButtonBox::StandardButton which) {
        dialog->findChild<QDialogButtonBox*>()->button(which)->click();
    }
    std::string KeptFile() const {
        std::ifstream in(dir.path() + "/config/quorvane/quorvane.conf");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDir dir;
};

TEST_F(MqttDialog, RefusesTypedSettingsWithEveryProblemAndKeepsGoodOnesWithoutThePassword) {
    QPointer<QDialog> dialog = Open();
    ASSERT_TRUE(dialog) << "Ctrl+M opened no settings dialog";
    EXPECT_EQ(dialog->windowTitle(), "MQTT publishing");
    // A user who never set anything: publishing off, the defaults, the name at start shown.
    EXPECT_EQ(Text(dialog, "broker"), "");
    EXPECT_EQ(Text(dialog, "prefix"), "quorvane");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("name")->placeholderText().toStdString(),
              MainForm->Plant().DefaultName());
    for (const char* field : {"ca_file", "cert_file", "key_file", "user", "password_file"})
        EXPECT_EQ(Text(dialog, field), "") << field;
    EXPECT_EQ(dialog->findChild<QSpinBox*>("keepalive")->value(), 10);

    const std::string password = dir.path() + "/password";
    std::ofstream(password) << "pa55-w0rd-secret\n";
    ::chmod(password.c_str(), 0644);
    Type(dialog, "broker", "http://plant:1883");
    Type(dialog, "prefix", "plant/#");
    Type(dialog, "cert_file", dir.path() + "/panel.crt");
    Type(dialog, "password_file", password);
    Press(dialog, QDialogButtonBox::Ok);
    ASSERT_TRUE(dialog && dialog->isVisible()) << "settings with problems were taken";
    const auto* problems = dialog->findChild<QLabel*>("problems");
    ASSERT_TRUE(problems->isVisible());
    MqttSettings typed;
    typed.broker = "http://plant:1883";
    typed.prefix = "plant/#";
    typed.cert_file = dir.path() + "/panel.crt";
    typed.password_file = password;
    std::string every;
    for (const Message& problem : check_connection(typed, "x").problems)
        every += (every.empty() ? "" : "\n") + problem.English();
    EXPECT_EQ(problems->text().toStdString(), every);
    // The broker, the prefix, a certificate without TLS and without its key, a password
    // without a user, and its file open to others: each is said.
    EXPECT_EQ(problems->text().count('\n'), 5) << every;
    EXPECT_NE(every.find("readable by others (mode 0644)"), std::string::npos) << every;
    EXPECT_FALSE(MainForm->Plant().Settings().enabled());
    EXPECT_EQ(MainForm->Plant().Session(), nullptr);
    EXPECT_TRUE(remembered_group("mqtt").empty());

    // Mended: taken, used at once and kept.
    ::chmod(password.c_str(), 0600);
    const std::string broker = "mqtt://127.0.0.1:" + std::to_string(plant_test::FreePort());
    Type(dialog, "broker", broker);
    Type(dialog, "prefix", "plant/hall2");
    Type(dialog, "name", "bench 7");
    Type(dialog, "cert_file", "");
    Type(dialog, "user", "op");
    QSpinBox* keepalive = dialog->findChild<QSpinBox*>("keepalive");
    keepalive->selectAll();
    QTest::keyClicks(keepalive, "30");
    Press(dialog, QDialogButtonBox::Ok);
    ASSERT_TRUE(WaitFor([&] { return !dialog; }))
        << "good settings left the dialog open: " << problems->text().toStdString();
    MqttSettings good;
    good.broker = broker;
    good.prefix = "plant/hall2";
    good.name = "bench 7";
    good.user = "op";
    good.password_file = password;
    good.keepalive = 30;
    EXPECT_EQ(MainForm->Plant().Settings(), good);
    ASSERT_NE(MainForm->Plant().Session(), nullptr);
    EXPECT_EQ(from_kept(remembered_group("mqtt")), good);
    const std::string kept = KeptFile();
    EXPECT_NE(kept.find("plant/hall2"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("pa55-w0rd-secret"), std::string::npos) << kept;

    // Opened again, it holds them; Cancel changes nothing.
    dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Text(dialog, "broker"), broker);
    EXPECT_EQ(Text(dialog, "name"), "bench 7");
    EXPECT_EQ(Text(dialog, "password_file"), password);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("keepalive")->value(), 30);
    Type(dialog, "broker", "");
    Press(dialog, QDialogButtonBox::Cancel);
    ASSERT_TRUE(WaitFor([&] { return !dialog; }));
    EXPECT_EQ(MainForm->Plant().Settings(), good);
    EXPECT_EQ(from_kept(remembered_group("mqtt")), good);
}

}  // namespace
