// Saving and loading sets on real sliders and boxes, with the real file dialogs, the
// comparison and the message boxes answered from inside their own event loops.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "platform/window/application.h"
#include "poll/generator_model.h"
#include "poll/version_table.h"
#include "sets/parameter_sets.h"
#include "tests/sets/dialog_script.h"
#include "tests/sets/test_panel.h"
#include "tests/support/named_pipe.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

// Drives ParameterSets on a TestPanel form through Ctrl+S, Ctrl+O and the two buttons, while
// scripted answers deal with the dialogs that open. A test prepares a set file, queues one answer
// per expected dialog, starts the save or load, then compares the slider positions, the panel's
// records and the shown texts. The model's step decides when an applied set takes effect: at once
// in the status loop, or after the read-back if a read pass is still under way. The fixture leaves
// the model at step 14, in the status loop, so tests of the waiting case first move it back.
class ParameterSetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Observing comes first, so the step and the version set next happen while the sets are
        // already registered with the model.
        model.Observe(&sets);
        model.GoToStep(14);
        model.AcceptVersion("SR014", nullptr);
        ASSERT_TRUE(panel.ShowActive());
        panel.ShowPositions();
    }

    // The model lives in the panel and so outlives the sets, which are destroyed first. Forgetting
    // them here keeps the model from holding a pointer to a destroyed observer.
    void TearDown() override { model.Forget(&sets); }

    // The folder belongs to one test's fixture and is deleted with it, so equal names in different
    // tests never meet.
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Presses Ctrl and the key on the window and answers the dialogs that open.
    void Press(Qt::Key key, std::vector<Answer> answers) {
        // As the window manager does once a dialog has closed.
        panel.form.Widget()->activateWindow();
        // A failed ASSERT in this helper leaves Press alone; the calling test carries on with its
        // next line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.form.Widget()));
        // The script has to exist before the key is pressed: a dialog runs its own event loop, so
        // the key click may not return until somebody has answered it.
        DialogScript script(std::move(answers));
        QTest::keyClick(panel.form.Widget(), key, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] { return script.Done(); }));
    }

    // Writes with write_set_file, the function under test elsewhere, and hands back the full path
    // so the call can stand inside ChooseFile. The check is an EXPECT because GoogleTest's ASSERT
    // cannot be used in a function that returns a value.
    std::string Saved(const ParameterSet& set, const char* name) const {
        std::string error;
        EXPECT_TRUE(write_set_file(Path(name), set, error)) << error;
        return Path(name);
    }

    // Clears what the panel has recorded so far, so that later checks see the next action alone.
    // The sliders keep their positions.
    void ForgetRuns() {
        panel.runs = {};
        panel.pending = {};
    }

    // The order of these members matters: sets is built from the model and the form, both inside
    // panel, so panel has to be constructed before it and destroyed after it.
    TestPanel panel;
    GeneratorModel& model = panel.model;
    ParameterSets sets{model, panel.form, {QRect(0, 0, 60, 25), QRect(64, 0, 60, 25)}};
    QTemporaryDir dir;
};

// An SR012's set: frequency, PWM period, PWM ratio, sweeping, tracking range and ultrasonic
// power differ from the panel's start; power and fast sweeping are as they stand.
const ParameterSet kSr12Set{
    "SR012", "2026-03-14T09:26:53+01:00", {36000, 100, 50, 40, 7, 3, 12, 2000}};

// A set with a parameter misspelt (so the true one is missing) and one out of its range.
std::string WriteBadSet(const std::string& path) {
    // The file is closed, and its buffer written out, when this object goes out of scope at the
    // return, before a caller can open the path.
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    std::string text = set_json(kSr12Set);
    // The 11 characters replaced are exactly "value": 12, the tracking range, and 31 is one above
    // its limit of 30. The search takes the first match, so no earlier value of the set may begin
    // with 12. Should the text not be found at all, replace throws instead of leaving a good file
    // behind.
    text.replace(text.find("\"value\": 12"), 11, "\"value\": 31");
    // The quotes belong to the search, so it matches the whole name power and not a longer name
    // that ends in it.
    text.replace(text.find("\"power\""), 7, "\"powr\"");
    file.write(text.c_str());
    return path;
}

TEST_F(ParameterSetsTest, CtrlSSavesTheSlidersAsTheyStandUnderTheOfferedName) {
    // The user's documents folder, as xdg-user-dirs names it.
    const QString documents = dir.filePath("Dokumente");
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("config")));
    QFile dirs(dir.filePath("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The entry has the form that file prescribes: the variable's name, then an absolute path in
    // double quotes.
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    // Closing flushes the entry to disk; until then it may sit in the buffer, where a reader of
    // the file would not see it.
    dirs.close();
    // The environment belongs to the whole process and keeps this value after the test, so a test
    // that depends on the folder sets the variable itself.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());

    // Two sliders are moved and six left alone, so the saved values 35000 and 80 must come from
    // the sliders and the other six from the panel's start.
    panel.groups[0].slider->SetPosition(35000);
    panel.groups[1].slider->SetPosition(80);
    const std::string path = Path("bench.json");
    QString offered;
    // The saved time has whole seconds. A save at 12:00:05.700 is written as 12:00:05, which would
    // lie before a start taken at 12:00:05.300; going back 999 ms allows for the largest fraction
    // that can be cut off.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
    Press(Qt::Key_S, {ChooseFile(path, &offered)});

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(offered.toStdString(),
              QDir(documents).filePath("SR014-" + today + ".json").toStdString());
    // Reading back with layout_ranges checks the file against the general ranges, not those of one
    // generator.
    const SetCheck check = read_set_file(path, layout_ranges());
    ASSERT_TRUE(check.set) << problem_lines(check.problems);
    EXPECT_EQ(check.set->values, (Values{35000, 80, 100, 50, 7, 0, 0, 0}));
    EXPECT_EQ(check.set->version_code, "SR014");
    const QDateTime saved =
        QDateTime::fromString(QString::fromStdString(check.set->saved_at), Qt::ISODate);
    EXPECT_LE(before, saved);
    EXPECT_LE(saved, QDateTime::currentDateTime());
    // The offset from UTC is written out: Z, or a sign, hours and minutes.
    EXPECT_TRUE(QRegularExpression("^....-..-..T..:..:..(Z|[+-]..:..)$")
                    .match(QString::fromStdString(check.set->saved_at))
                    .hasMatch())
        << check.set->saved_at;
}

TEST_F(ParameterSetsTest, TheSaveButtonSavesByMouseAndACancelledDialogWritesNothing) {
    // No documents folder: the name is offered in the home folder.
    const QString home = dir.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    // This config folder is never created, so there is no user-dirs.dirs to name a documents
    // folder, and HOME points to an empty folder.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    qputenv("HOME", home.toUtf8());
    const std::string path = Path("by mouse.json");
    QString offered;
    // The offered name is read while the dialog is still open, then the same answer cancels it.
    // The cast relies on the first dialog being the file dialog.
    DialogScript cancel({[&](QWidget* dialog) {
        offered = static_cast<QFileDialog*>(dialog)->selectedFiles().value(0);
        Cancel()(dialog);
    }});
    QTest::mouseClick(sets.SaveButton(), Qt::LeftButton);
    ASSERT_TRUE(cancel.Done());
    EXPECT_EQ(offered.toStdString(),
              QDir(home)
                  .filePath("SR014-" + QDate::currentDate().toString(Qt::ISODate) + ".json")
                  .toStdString());
    // An empty home folder shows that the offered name was not written either. Both checks come
    // before the second click, so a file found later must be that click's work.
    EXPECT_TRUE(QDir(home).isEmpty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    DialogScript choose({ChooseFile(path)});
    QTest::mouseClick(sets.SaveButton(), Qt::LeftButton);
    ASSERT_TRUE(choose.Done());
    EXPECT_TRUE(read_set_file(path, layout_ranges()).set);
}

TEST_F(ParameterSetsTest, LoadShowsTheComparisonAndApplyMovesTheSlidersAndMakesAllEightPending) {
    const std::string path = Saved(kSr12Set, "sr12.json");
    // Compare fills this map with the comparison's texts by label name; its second argument
    // chooses between applying (true) and cancelling (false).
    std::map<std::string, std::string> seen;
    Press(Qt::Key_O, {ChooseFile(path), Compare(seen, true)});

    EXPECT_EQ(seen["heading"], path + "\nsaved 2026-03-14T09:26:53+01:00 from SR012");
    EXPECT_EQ(seen["version_note"], "Saved from SR012; the generator here is SR014.");
    // Asked with count, since indexing the map with a missing name would insert an empty text and
    // hide the difference between an empty note and none.
    EXPECT_EQ(seen.count("waiting_note"), 0u);
    // The texts carry the unit, and the PWM period is shown at ten times its stored value: 100
    // reads as 1000 ms and the set's 50 as 500 ms. The mark stays empty where both sides agree,
    // here 100 % and 7.
    const std::map<std::string, std::string> expected = {
        {"now_f", "21435  Hz"}, {"set_f", "36000  Hz"}, {"mark_f", "changed"},
        {"now_p", "100 %"},     {"set_p", "100 %"},     {"mark_p", ""},
        {"now_w", "1000 ms"},   {"set_w", "500 ms"},    {"mark_w", "changed"},
        {"now_m", "50 %"},      {"set_m", "40 %"},      {"mark_m", "changed"},
        {"now_s", "7 "},        {"set_s", "7 "},        {"mark_s", ""},
        {"now_d", "0 "},        {"set_d", "3 "},        {"mark_d", "changed"},
        {"now_r", "0 "},        {"set_r", "12 "},       {"mark_r", "changed"},
        {"now_u", "0 "},        {"set_u", "2000 "},     {"mark_u", "changed"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(seen[name], text) << name;

    EXPECT_EQ(panel.Positions(), kSr12Set.values);
    EXPECT_EQ(panel.values, kSr12Set.values);
    // Two of the parameters already stood at the set's values, yet they are pending and counted as
    // moved like the rest: applying sends the whole set, not just the differences.
    EXPECT_EQ(panel.pending, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    EXPECT_EQ(panel.runs, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(ParameterSetsTest, TheLoadButtonAndCancelInTheComparisonChangeNothing) {
    const std::string path = Saved(kSr12Set, "sr12.json");
    std::map<std::string, std::string> seen;
    DialogScript script({ChooseFile(path), Compare(seen, false)});
    QTest::mouseClick(sets.LoadButton(), Qt::LeftButton);
    ASSERT_TRUE(script.Done());
    // Proves that the comparison really opened with the file's values, so the unchanged sliders
    // below are due to Cancel and not to a load that never got that far.
    EXPECT_EQ(seen["set_f"], "36000  Hz");
    EXPECT_EQ(panel.runs, (std::array<int, 8>{}));
    EXPECT_EQ(panel.Positions(), (Values{21435, 100, 100, 50, 7, 0, 0, 0}));
}

TEST_F(ParameterSetsTest, ASetFromTheSameGeneratorSaysNothingOfVersions) {
    ParameterSet same = kSr12Set;
    same.version_code = "SR014";
    std::map<std::string, std::string> seen;
    Press(Qt::Key_O, {ChooseFile(Saved(same, "same.json")), Compare(seen, false)});
    EXPECT_EQ(seen.count("version_note"), 0u);
    EXPECT_EQ(seen["heading"], Path("same.json") + "\nsaved 2026-03-14T09:26:53+01:00 from SR014");
}

// The reference run travels with the set: shown in the comparison, in force once applied,
// replaced by a run's readings with the tolerances kept, and saved with the set.
TEST_F(ParameterSetsTest, TheReferenceRunIsShownAppliedTakenOverAndSaved) {
    ParameterSet with = kSr12Set;
    with.version_code = "SR014";
    // Each point holds its time in ms and the readings of phase, current and output voltage; the
    // tolerances follow the same order, so only current has one here.
    with.reference = ReferenceRun{{{0, {500, 300, 400}}, {1500, {500, 320, 400}}},
                                  {std::nullopt, 12, std::nullopt}};
    // Holds the reference last reported through OnLimits, and is compared after each change.
    std::optional<ReferenceRun> told;
    sets.OnLimits = [&](const RunLimits&, const std::optional<ReferenceRun>& reference) {
        told = reference;
    };
    std::map<std::string, std::string> seen;
    Press(Qt::Key_O, {ChooseFile(Saved(with, "reference.json")), Compare(seen, true)});
    EXPECT_EQ(seen["reference_note"], "Reference run: 1.5 s, 2 readings; tolerance current 12");
    EXPECT_EQ(told, with.reference);

    // The new run starts at 0, ascends and has two points, as the set reader demands of a
    // reference; otherwise the saved file could not be read back below.
    const std::vector<ReferencePoint> run = {{0, {490, 310, 390}}, {900, {495, 315, 395}}};
    sets.TakeReference(run);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->points, run);
    EXPECT_EQ(told->tolerance, with.reference->tolerance) << "the tolerances in force stay";
    const std::string path = Path("saved.json");
    Press(Qt::Key_S, {ChooseFile(path)});
    const SetCheck check = read_set_file(path, layout_ranges());
    ASSERT_TRUE(check.set) << problem_lines(check.problems);
    EXPECT_EQ(check.set->reference, told);
}

TEST_F(ParameterSetsTest, ABadSetIsRefusedWithEveryProblemAndNothingChanges) {
    const std::string path = WriteBadSet(Path("bad.json"));
    std::string shown;
    // The second answer is for a message box, not a comparison: a refused file never gets as far
    // as being compared.
    Press(Qt::Key_O, {ChooseFile(path), Box(shown)});
    EXPECT_EQ(shown, path +
                         " is refused; nothing has changed.\n\n"
                         "  parameters.powr: present; allowed: only the eight parameters\n"
                         "  parameters.power: missing; allowed: a whole number in 0..100 %\n"
                         "  parameters.tracking_range.value: 31; allowed: a whole number in "
                         "0..30\n");
    // One faulty value is enough to hold back the whole set, including the parameters that were in
    // order.
    EXPECT_EQ(panel.runs, (std::array<int, 8>{}));
}

// The operator reads the problems in his language, the file's names of the fields as they are;
// the command line and its standard error output stay English (ui/command_line_test.cpp).
TEST_F(ParameterSetsTest, ARefusedSetsProblemsAreShownInTheWindowsLanguage) {
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    // Installed after the panel was built, so the expected German shows that the texts are
    // translated when the box is shown.
    QCoreApplication::installTranslator(&german);
    const std::string pipe = Path("bench.json");
    ASSERT_TRUE(MakeNamedPipe(pipe));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {WriteBadSet(Path("bad.json")),
         "  parameters.powr: vorhanden; zul\u00e4ssig: nur die acht Parameter\n"
         "  parameters.power: fehlt; zul\u00e4ssig: eine ganze Zahl im Bereich 0..100 %\n"
         "  parameters.tracking_range.value: 31; zul\u00e4ssig: eine ganze Zahl im Bereich "
         "0..30\n"},
        {pipe,
         "  file: ist eine benannte Pipe, keine Datei; zul\u00e4ssig: eine regul\u00e4re Datei\n"},
    };
    for (const auto& [path, problems] : cases) {
        std::string shown;
        Press(Qt::Key_O, {ChooseFile(path), Box(shown)});
        EXPECT_EQ(shown, path + " wird abgelehnt; nichts wurde ge\u00e4ndert.\n\n" + problems);
    }
    // The other tests compare English texts, so the translator must not stay installed.
    QCoreApplication::removeTranslator(&german);
}

// A pipe named like a set would keep the window waiting for a writer if it were read: it is
// refused before it is opened, and the window goes on.
TEST_F(ParameterSetsTest, APipeNamedLikeASetIsRefusedAndTheWindowGoesOn) {
    const std::string path = Path("bench.json");
    ASSERT_TRUE(MakeNamedPipe(path));
    std::string shown;
    Press(Qt::Key_O, {ChooseFile(path), Box(shown)});
    EXPECT_EQ(shown, path +
                         " is refused; nothing has changed.\n\n"
                         "  file: is a named pipe, not a file; allowed: a regular file\n");
    EXPECT_EQ(panel.runs, (std::array<int, 8>{}));
}

// Each of these values differs from the panel's start and from kSr12Set, so the positions tell at
// once whether the read-back or the set came last.
const Values kGenerator{30000, 60, 20, 70, 9, 1, 5, 100};

TEST_F(ParameterSetsTest, ASetAppliedDuringAReadPassWaitsForItsReadBack) {
    // Step 5 lies in the read pass, before the read-back of step 10. Values applied now would be
    // overwritten by it, which is why the set has to wait.
    model.GoToStep(5);
    std::map<std::string, std::string> seen;
    Press(Qt::Key_O, {ChooseFile(Saved(kSr12Set, "sr12.json")), Compare(seen, true)});
    EXPECT_EQ(seen.count("waiting_note"), 1u);
    EXPECT_EQ(panel.runs, (std::array<int, 8>{})) << "nothing moves before the read-back";

    // Step 10: the read-back puts the generator's values onto the sliders, then the set follows
    // it at once.
    panel.ReadPass(kGenerator);
    EXPECT_EQ(panel.Positions(), kSr12Set.values);
    EXPECT_EQ(panel.values, kSr12Set.values);
    EXPECT_EQ(panel.runs, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}))
        << "each slider moved by the set; the read-back makes no move";
    for (char letter : parameter_letters) {
        EXPECT_TRUE(model.pending(letter)) << letter;
        model.WroteParameter(letter);  // as the write step does
    }

    // Once applied it is gone: the next pass's read-back stands.
    panel.ReadPass(kGenerator);
    // Lets the event loop run for a while, so that a set wrongly applied a second time would show
    // in the positions.
    QTest::qWait(50);
    EXPECT_EQ(panel.Positions(), kGenerator);
}

TEST_F(ParameterSetsTest, ASetAppliedInTheStatusLoopMovesTheSlidersAtOnce) {
    for (int step : {11, 14, 19}) {
        SCOPED_TRACE(step);
        // Puts the generator's values back in each round; otherwise the second round would find
        // the set's values already on the sliders and prove nothing. The step is chosen after the
        // pass, so it is the one in force when Ctrl+O is pressed.
        panel.ReadPass(kGenerator);
        model.GoToStep(std::int8_t(step));
        ForgetRuns();
        std::map<std::string, std::string> seen;
        Press(Qt::Key_O, {ChooseFile(Saved(kSr12Set, "sr12.json")), Compare(seen, true)});
        EXPECT_EQ(seen.count("waiting_note"), 0u);
        EXPECT_EQ(panel.Positions(), kSr12Set.values);
    }
}

TEST_F(ParameterSetsTest, AWaitingSetThatNoLongerFitsTheGeneratorsRangeIsRefusedThen) {
    model.GoToStep(0);
    ParameterSet sr14 = kSr12Set;
    // 35000 fits the SR014 known at this moment, so the comparison opens and the set is accepted
    // to wait. It is out of range for the SR016 found later, whose frequency ends at 20000.
    sr14.values[0] = 35000;
    std::map<std::string, std::string> seen;
    Press(Qt::Key_O, {ChooseFile(Saved(sr14, "sr14.json")), Compare(seen, true)});

    // Step 3 of the first pass finds an SR16.
    model.AcceptVersion("SR016", &version_table[5]);
    std::string shown;
    DialogScript box({Box(shown)});
    // 15000 lies within the SR016's range, so the read-back reaches the slider unaltered.
    panel.ReadPass({15000, 60, 20, 70, 9, 1, 5, 100});
    ASSERT_TRUE(WaitFor([&] { return box.Done(); }));
    EXPECT_EQ(shown, Path("sr14.json") +
                         " is refused; nothing has changed.\n\n"
                         "  parameters.frequency.value: 35000; allowed: a whole number in "
                         "11000..20000 Hz\n");
    EXPECT_EQ(panel.runs, (std::array<int, 8>{})) << "nothing of the set moved";
    EXPECT_EQ(panel.Positions(), (Values{15000, 60, 20, 70, 9, 1, 5, 100})) << "the read-back's";
}

TEST_F(ParameterSetsTest, TheCommandLinesSetIsAppliedAfterTheReadPassWithNoDialog) {
    model.GoToStep(0);
    sets.ApplyAfterReadPass("start.json", kSr12Set);
    // Gives an early application time to happen before the runs are checked.
    QTest::qWait(50);
    EXPECT_EQ(panel.runs, (std::array<int, 8>{}));

    panel.ReadPass(kGenerator);
    EXPECT_EQ(panel.Positions(), kSr12Set.values);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ParameterSetsTest, TheCommandLinesSetRefusedThenIsToldOnStandardErrorAndInTheWindow) {
    ParameterSet sr14 = kSr12Set;
    sr14.values[0] = 35000;
    // The model still stands in the status loop here, yet the set waits for a read pass. Applied
    // at once, it would have been judged by the SR014's range, which 35000 fits.
    sets.ApplyAfterReadPass("/sets/sr14.json", sr14);
    model.AcceptVersion("SR016", &version_table[5]);

    std::string shown;
    DialogScript box({Box(shown)});
    ::testing::internal::CaptureStderr();
    panel.ReadPass(kGenerator);
    // The result is kept and asserted only after the capture has ended. An ASSERT placed here
    // could leave the test with standard error still captured.
    const bool answered = WaitFor([&] { return box.Done(); });
    const std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answered);
    // Qt's offscreen platform may add notes of its own after it.
    EXPECT_EQ(told.rfind("quorvane: /sets/sr14.json: refused, nothing applied:\n"
                         "  parameters.frequency.value: 35000; allowed: a whole number in "
                         "11000..20000 Hz\n",
                         0),
              0u)
        << told;
    EXPECT_NE(shown.find("parameters.frequency.value: 35000"), std::string::npos) << shown;
    // The generator's 30000 is above the SR016's range, so the slider stops at its upper end,
    // 20000; the other seven values arrive as read.
    EXPECT_EQ(panel.Positions(), (Values{20000, 60, 20, 70, 9, 1, 5, 100}))
        << "the generator's values, none of the set's";
}

TEST_F(ParameterSetsTest, TheWindowsTwoButtonsSitInTheFreeStripRightOfConnectAndTakeTheFocus) {
    Application->CreateForm(MainForm);
    QWidget* window = MainForm->Widget();
    const QRect strip(184, 472, 127, 26);
    auto* save = window->findChild<QPushButton*>("save_set");
    auto* load = window->findChild<QPushButton*>("load_set");
    ASSERT_TRUE(save && load);
    for (QPushButton* button : {save, load}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(strip.contains(button->geometry())) << button->x() << "," << button->y();
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
        // Geometry is given relative to the parent, so only the window's direct children can be
        // compared with the buttons. The pair itself is left out here and compared after the loop.
        for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == save || other == load) continue;
            EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                << other->metaObject()->className() << " at " << other->x() << "," << other->y();
        }
    }
    EXPECT_FALSE(save->geometry().intersects(load->geometry()));
}

}  // namespace
