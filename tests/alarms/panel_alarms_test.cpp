// The alarms of the real window on the offscreen platform, over a pseudo-terminal playing the
// generator: for each condition the alarm line, the page "Alarms", Acknowledge by mouse and by
// key, the return, and the `alarm` rows of the events record in order; a chattering condition
// makes one alarm; alarms put nothing on the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include "alarms/alarm_strip.h"
#include "record/record_rows.h"
#include "record/record_session.h"
#include "tests/poll/poll_line.h"
#include "tests/support/file_text.h"
#include "tests/support/panel_control.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

constexpr const char* kNormal = "#02?5004001200007001\r";

class PanelAlarms : public PollLine {
  protected:
    void SetUp() override {
        PollLine::SetUp();
        replies = QuietGenerator();
        replies["%05?\r"] = kNormal;
    }

    AlarmStrip* Strip() const { return Control<AlarmStrip>("AlarmStrip"); }
    QString Line() const { return Strip()->AlarmText(); }
    QTreeWidget* Standing() const {
        return Control<TWinControl>("AlarmsPage")->Widget()->findChild<QTreeWidget*>("standingAlarms");
    }
    QPushButton* Button(const char* name) const {
        return Control<TWinControl>("AlarmsPage")->Widget()->findChild<QPushButton*>(name);
    }
    // The Alarms page's standing rows as "condition | value | limit | state | times".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < Standing()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = Standing()->topLevelItem(i);
            rows.push_back((item->text(1) + " | " + item->text(2) + " | " + item->text(3) +
                            " | " + item->text(4) + " | " + item->text(7))
                               .toStdString());
        }
        return rows;
    }
    // The alarm events of the record so far, as "subject before>after".
    std::vector<std::string> AlarmEvents() const {
        std::vector<std::string> events;
        for (const ProcessEvent& e : MainForm->Record().History().events())
            if (e.kind == EventKind::alarm) events.push_back(e.subject + " " + e.before + ">" + e.after);
        return events;
    }
    bool LineSays(const QString& text) {
        return WaitFor([&] { return Line().contains(text); });
    }
};

struct ConditionCase {
    const char* name;
    std::string status;  // the status reply that raises it
    const char* caption;
    const char* word;
    const char* value_limit;
};

// The three conditions the status reply carries.
const std::vector<ConditionCase> kConditions = {
    {"blocking", "#02?5004001200007002\r", "Run state blocking", "blocking", " |  | "},
    {"overvoltage", "#02?5004001200007003\r", "Run state overvoltage", "overvoltage", " |  | "},
    {"output_voltage_high", "#02?5004001200008121\r", "Output voltage high",
     "output_voltage_high", " | 812 | 750"},
};

class StatusConditions : public PanelAlarms,
                         public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(StatusConditions, RaiseAcknowledgeReturnAndRecord) {
    const ConditionCase& c = GetParam();
    Connect();
    ASSERT_TRUE(RunUntilStep(19));
    ASSERT_TRUE(LineSays("No alarm"));

    replies["%05?\r"] = c.status;
    ASSERT_TRUE(LineSays(QString(c.caption) + ": active")) << Line().toStdString();
    ASSERT_TRUE(WaitFor([&] { return Rows().size() == 1; }));
    EXPECT_EQ(Rows()[0], std::string(c.caption) + c.value_limit + " | Active, not acknowledged | 1");

    // Acknowledging writes nothing to the generator.
    QTest::mouseClick(Button("acknowledge"), Qt::LeftButton);
    ASSERT_TRUE(LineSays(QString(c.caption) + ": acknowledged")) << Line().toStdString();
    EXPECT_EQ(Rows()[0], std::string(c.caption) + c.value_limit + " | Active, acknowledged | 1");

    replies["%05?\r"] = kNormal;
    ASSERT_TRUE(LineSays("No alarm")) << Line().toStdString();
    EXPECT_TRUE(Rows().empty());
    const std::string w = c.word;
    EXPECT_EQ(AlarmEvents(), (std::vector<std::string>{w + " normal>active",
                                                       w + " active>acknowledged",
                                                       w + " acknowledged>normal"}));
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i].sent.find("#05"), std::string::npos) << "no set frame: " << ticks[i].sent;
}

INSTANTIATE_TEST_SUITE_P(Conditions, StatusConditions, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// A generator that blocks, recovers and blocks again within 10 s makes one alarm, counted; it
// returns before it is acknowledged (F8 from the Control page), so it goes normal then.
TEST_F(PanelAlarms, ChatteringMakesOneAlarmCounted) {
    Connect();
    ASSERT_TRUE(RunUntilStep(19));
    for (int i = 0; i < 3; ++i) {
        replies["%05?\r"] = "#02?5004001200007002\r";
        ASSERT_TRUE(WaitFor([&] { return !AlarmEvents().empty() && AlarmEvents().back().ends_with(">active"); }));
        replies["%05?\r"] = kNormal;
        ASSERT_TRUE(WaitFor([&] { return AlarmEvents().back().ends_with(">returned"); }));
    }
    ASSERT_TRUE(LineSays("Run state blocking: returned (3\u00d7)")) << Line().toStdString();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0], "Run state blocking |  |  | Returned, not acknowledged | 3");
    // The list is narrower than its columns: the row's tip holds it whole, on every column.
    const QTreeWidgetItem* row = Standing()->topLevelItem(0);
    const QString tip = row->toolTip(0);
    EXPECT_TRUE(tip.contains("State: Returned, not acknowledged\nReturned: ")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Times: 3\nMessage: " + row->text(8))) << tip.toStdString();
    EXPECT_FALSE(tip.contains("Value:")) << "an empty column is left out";
    EXPECT_EQ(row->toolTip(8), tip);
    QTest::keyClick(MainForm->Widget(), Qt::Key_F8);
    ASSERT_TRUE(LineSays("No alarm"));
    EXPECT_EQ(AlarmEvents(),
              (std::vector<std::string>{"blocking normal>active", "blocking active>returned",
                                        "blocking returned>active", "blocking active>returned",
                                        "blocking returned>active", "blocking active>returned",
                                        "blocking returned>normal"}));
}

// The lost line's alarm in German: its message and the port's failure inside it both in the
// window's language, the system's reason as the system gives it.
TEST_F(PanelAlarms, TheLineLostIsSaidInTheWindowsLanguage) {
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    QCoreApplication::installTranslator(&german);
    Connect();
    ASSERT_TRUE(RunUntilStep(19));
    line.CloseFar();
    const bool raised = WaitFor([&] { return Standing()->topLevelItemCount() == 1; });
    const std::string message = raised ? Standing()->topLevelItem(0)->text(8).toStdString() : "";
    QCoreApplication::removeTranslator(&german);
    ASSERT_TRUE(raised);
    EXPECT_EQ(message.rfind("Die Verbindung zu " + line.path() + " ging verloren: Von " +
                                line.path() + " kann nicht gelesen werden: ",
                            0),
              0u)
        << message;
}

// A generator that stops answering raises no_reply after 2 s; its answer returns it. The line
// lost raises line_lost in place of it, in the events file of a recording too.
TEST_F(PanelAlarms, SilenceAndTheLineLost) {
    TempDir dir;
    const std::string record = dir.path() + "/alarms.csv";
    ASSERT_TRUE(MainForm->Record().Start(record));
    Connect();
    ASSERT_TRUE(RunUntilStep(19));
    replies["%05?\r"] = "";
    ASSERT_TRUE(LineSays("No status reply: active")) << Line().toStdString();
    EXPECT_TRUE(Strip()->RecordText().contains("Recording alarms.csv")) << Strip()->RecordText().toStdString();
    replies["%05?\r"] = kNormal;
    ASSERT_TRUE(LineSays("No status reply: returned")) << Line().toStdString();
    QTest::keyClick(MainForm->Widget(), Qt::Key_F8, Qt::ShiftModifier);
    ASSERT_TRUE(LineSays("No alarm")) << Line().toStdString();

    line.CloseFar();
    ASSERT_TRUE(LineSays("Line lost: active")) << Line().toStdString();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(Rows()[0].starts_with("Line lost |")) << Rows()[0];
    QTest::mouseClick(Button("acknowledgeAll"), Qt::LeftButton);
    ASSERT_TRUE(LineSays("Line lost: acknowledged"));
    MainForm->Record().Stop();

    const std::vector<std::string> expected = {
        "no_reply normal>active",     "no_reply active>returned", "no_reply returned>normal",
        "line_lost normal>active",    "line_lost active>acknowledged"};
    EXPECT_EQ(AlarmEvents(), expected);
    ASSERT_TRUE(WaitFor([&] {
        const std::string all = Read(record_paths(record)[1]);
        return all.find("line_lost,normal,acknowledged") != std::string::npos ||
               all.find("line_lost,active,acknowledged") != std::string::npos;
    })) << "the events file keeps the alarm rows";
    std::vector<std::string> rows;
    for (const std::string& row : Lines(record_paths(record)[1]))
        if (row.find(",alarm,") != std::string::npos) rows.push_back(row);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& e = expected[i];
        const std::string subject = e.substr(0, e.find(' '));
        const std::string before = e.substr(e.find(' ') + 1, e.find('>') - e.find(' ') - 1);
        const std::string after = e.substr(e.find('>') + 1);
        EXPECT_NE(rows[i].find(",alarm," + subject + "," + before + "," + after + ","),
                  std::string::npos)
            << rows[i];
    }
}

// The record's alarms in the window: a Start that cannot open its files, twice, and a run's
// verdict reject told through the record, which keeps the verdict before the alarm. Each is a
// fact that stands returned until acknowledged.
TEST_F(PanelAlarms, TheRecordFailingAndARunRejected) {
    const std::string nowhere = "/nonexistent-quorvane-dir/run.csv";
    ASSERT_FALSE(MainForm->Record().Start(nowhere));
    ASSERT_TRUE(LineSays("Record failing: returned")) << Line().toStdString();
    QTest::keyClick(MainForm->Widget(), Qt::Key_F8);
    ASSERT_TRUE(LineSays("No alarm")) << Line().toStdString();
    // The same reason again is a new failure; back within 10 s, it does not call again.
    ASSERT_FALSE(MainForm->Record().Start(nowhere));
    ASSERT_TRUE(WaitFor([&] { return AlarmEvents().size() == 5; }))
        << "the second failed Start is an alarm";

    MainForm->Record().Note({MainForm->Record().Clock()(), EventKind::verdict, "verdict",
                             "2024-05-01T10:00:00Z", {}, verdict_word(VerdictWord::reject),
                             "mean power 40 below 55"});
    ASSERT_TRUE(LineSays("Run rejected: returned")) << Line().toStdString();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0], "Run rejected | mean power 40 below 55 |  | Returned, not acknowledged | 1");
    QTest::mouseClick(Button("acknowledge"), Qt::LeftButton);
    ASSERT_TRUE(LineSays("No alarm")) << Line().toStdString();

    EXPECT_EQ(AlarmEvents(),
              (std::vector<std::string>{
                  "record_failing normal>active", "record_failing active>returned",
                  "record_failing returned>normal", "record_failing normal>acknowledged",
                  "record_failing acknowledged>normal", "run_rejected normal>active",
                  "run_rejected active>returned", "run_rejected returned>normal"}));
    std::vector<std::string> words;
    for (const ProcessEvent& e : MainForm->Record().History().events())
        if (e.kind == EventKind::verdict || e.subject == "run_rejected") words.push_back(e.word);
    EXPECT_EQ(words, (std::vector<std::string>{"verdict", "alarm", "alarm", "alarm"}));
}

}  // namespace
