// The page "Trend" on a page control like the window's: where it goes, what the model's news
// does to it, the Record switch and its file, a record that cannot be opened, and when the
// strips are repainted.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include "platform/window/desktop.h"
#include "platform/window/form.h"
#include "platform/window/page_control.h"
#include "record/record_line.h"
#include "record/record_rows.h"
#include "record/record_session.h"
#include "record/runs_list.h"
#include "record/trend_page.h"
#include "record/trend_view.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_support.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Members go in reverse order of declaration, so session ends before the model it was built on,
// and the form would outlive both. The page on the form refers to the session, which is why its
// components are let go by hand before that.
class TrendPageTest : public ::testing::Test {
  protected:
    // Fills whatever pages points to. Tests that rebuild the form in a loop call it again, but
    // only after giving pages a new page control.
    void SetUp() override {
        form.SetClientSize(480, 588);
        pages->SetBounds(8, 8, 297, 441);
        for (const char* caption : {"Control", "Sweeping", "Connectors"})
            form.Make<TTabSheet>(caption, pages)->SetCaption(caption);
    }
    // Runs before any member is destroyed, so the page goes while session and model still exist.
    void TearDown() override { form.DestroyComponents(); }

    // The recording starts before the page is made, so the page has to pick up a state, or a
    // failure, that was already there when it came.
    TrendPage* Add(const std::optional<std::string>& record = std::nullopt) {
        if (record) session->Start(*record);
        TrendPage* page = AddTrendPage(*pages, *session);
        form.Show();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function must return the page.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        return page;
    }
    QTabWidget* Tabs() const { return static_cast<QTabWidget*>(pages->Widget()); }
    template <class T>
    T* Find(const char* name) const {
        // Searches all descendants by object name and gives null when there is none. The page's
        // own controls are missing until it has been in front once, so most tests call ShowTrend
        // first.
        return form.Widget()->findChild<T*>(name);
    }
    // Relies on the page being the last one added.
    void ShowTrend() { pages->SetActivePage(pages->Pages().back()); }
    void Status(std::int32_t current, unsigned char state) {
        // Only current and run state vary; phase 100, tracking 30 and output voltage 200 stay the
        // same in every reply.
        model.AcceptStatus({100, current, 30, 0, 200, state});
    }

    // First, so that the folder goes last, after every file in it has been let go.
    TempDir dir;
    // A form whose components can be let go before the model, as the window does.
    struct Form : TForm {
        using TComponent::DestroyComponents;
    } form;
    // Dangles after form.DestroyComponents(), so a test that goes on must assign it anew before
    // using it.
    TPageControl* pages = form.Make<TPageControl>("PageControl1", &form);
    GeneratorModel model;
    // Ended by a test as the window's end ends it.
    std::optional<RecordSession> session{std::in_place, model};
};

TEST_F(TrendPageTest, AFourthPageAfterConnectorsInTheSameWindow) {
    // Taken before the page is added, so that a window that grew to make room would be noticed.
    const QSize before = form.Widget()->size();
    Add();
    ASSERT_EQ(Tabs()->count(), 4);
    EXPECT_EQ(Tabs()->tabText(3).toStdString(), "Trend");
    EXPECT_EQ(Tabs()->tabText(2).toStdString(), "Connectors");
    EXPECT_EQ(Tabs()->currentIndex(), 0) << "the page in front stays";
    EXPECT_EQ(form.Widget()->size(), before);
    ShowTrend();
    auto* view = Find<TrendView>("trend");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // Everything fits the page's client area.
    const QRect client = Tabs()->currentWidget()->rect();
    for (const char* name :
         {"span1", "span10", "span60", "pause", "record", "recordState", "trend"}) {
        QWidget* w = Find<QWidget>(name);
        ASSERT_NE(w, nullptr) << name;
        // A control may sit inside a nested widget, so its corner is mapped to the page's
        // coordinates before the rectangles are compared.
        EXPECT_TRUE(
            client.contains(QRect(w->mapTo(Tabs()->currentWidget(), QPoint(0, 0)), w->size())))
            << name;
    }
    EXPECT_GE(view->height(), 200);
}

// The history keeps all four replies, while the run counts only the two that were on: (300 + 320)
// / 2 = 310. The reply with state off ends the run and does not enter its mean.
TEST_F(TrendPageTest, TheModelsNewsReachesTheTrendTheEventsAndTheRuns) {
    Add();
    ShowTrend();
    model.ConnectTo("/dev/ttyUSB0");
    // Frequency and power are set before the run starts; the run's tip is later expected to repeat
    // them.
    model.AcceptParameter('f', 28000);
    model.AcceptParameter('p', 80);
    model.AcceptPoti(40);
    Status(0, '0');
    model.SentAction(Action::start);
    Status(300, '1');
    Status(320, '1');
    Status(0, '0');

    EXPECT_EQ(session->History().series(Channel::current).size(), 4u);
    ASSERT_EQ(session->History().runs().size(), 1u);
    auto* events = Find<QListWidget>("events");
    auto* runs = Find<QTreeWidget>("runs");
    // The list need not be filled by the time Status returns, so the event loop gets time to run
    // before the row is read.
    ASSERT_TRUE(WaitFor([&] { return runs->topLevelItemCount() == 1; }));
    EXPECT_EQ(runs->topLevelItem(0)->text(RunsList::current).toStdString(), "310");
    // Two status replies are too few to judge: incomplete, in grey, and why in the tip.
    EXPECT_EQ(runs->topLevelItem(0)->text(RunsList::verdict).toStdString(), "incomplete");
    EXPECT_EQ(runs->topLevelItem(0)->foreground(RunsList::verdict).color(), QColor(110, 110, 110));
    EXPECT_NE(runs->topLevelItem(0)
                  ->toolTip(RunsList::verdict)
                  .toStdString()
                  .find("2 status replies < 3"),
              std::string::npos);
    EXPECT_NE(
        runs->topLevelItem(0)->toolTip(2).toStdString().find("Frequency 28000 Hz, power 80 %"),
        std::string::npos);
    // Drops the ten characters in front of the event's words, so the comparison does not depend on
    // them. An item shorter than that would make substr throw.
    std::vector<std::string> texts;
    for (int i = 0; i < events->count(); ++i)
        texts.push_back(events->item(i)->text().toStdString().substr(10));
    // Newest first, so the story reads from the bottom up. The state is "what" until the first
    // reply. A run's beginning and its verdict are each logged before the change of state that
    // goes with them, and the second reply with state on adds no line because nothing changed.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Run state on \u2192 off", "Run incomplete: 2 status replies < 3",
                         "Run state off \u2192 on", "Run begun", "Start",
                         "Run state what \u2192 off", "Connected to /dev/ttyUSB0"}));
}

// In front, the whole row of the Runs list fits the page, its widest verdict too.
TEST_F(TrendPageTest, ARunsRowFitsThePage) {
    Add();
    ShowTrend();
    model.ConnectTo("/dev/ttyUSB0");
    Status(0, '0');
    model.SentAction(Action::start);
    Status(300, '1');
    Status(0, '0');
    auto* runs = Find<QTreeWidget>("runs");
    ASSERT_TRUE(WaitFor([&] { return runs->topLevelItemCount() == 1; }));
    // A tab widget keeps its pages in an inner stack, so the tab widget is the list's grandparent.
    // The cast gives null if that nesting changes.
    auto* details = qobject_cast<QTabWidget*>(runs->parentWidget()->parentWidget());
    ASSERT_NE(details, nullptr);
    details->setCurrentWidget(runs);
    ASSERT_TRUE(WaitFor([&] { return runs->isVisible(); }));
    // The header's length is the sum of its column widths; when it is no wider than the viewport,
    // no column is cut off or needs scrolling.
    EXPECT_LE(runs->header()->length(), runs->viewport()->width());
}

TEST_F(TrendPageTest, TheRecordSwitchAsksForAFileInTheDocumentsAndShowsIt) {
    TrendPage* page = Add();
    ShowTrend();
    std::string offered;
    const std::string path = (dir / "run1.csv").string();
    // Stands in for the file dialog, which would otherwise wait for a user, and keeps the
    // suggested path for the checks below.
    page->SetFileChooser([&](const std::string& suggestion) {
        offered = suggestion;
        return std::optional(path);
    });
    auto* record = Find<QToolButton>("record");
    auto* state = Find<QLabel>("recordState");
    EXPECT_EQ(state->text().toStdString(), "Not recording");

    QTest::mouseClick(record, Qt::LeftButton);
    // The folder every dialog offers: the documents folder, or home where there is none.
    const std::string documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    EXPECT_EQ(fs::path(offered).parent_path(),
              fs::path(fs::is_directory(documents) ? documents : QDir::homePath().toStdString()));
    EXPECT_EQ(fs::path(offered).parent_path(), fs::path(documents_folder()));
    EXPECT_EQ(fs::path(offered).filename().string().substr(0, 9), "quorvane-");
    EXPECT_EQ(fs::path(offered).extension(), ".csv");
    EXPECT_TRUE(session->Recording());
    EXPECT_TRUE(record->isChecked());
    EXPECT_EQ(state->text().toStdString(), "Recording to " + path);

    // Two replies fall inside the recording and the one of 320 after it, so the file must hold the
    // header and two rows.
    Status(300, '1');
    Status(310, '1');
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_FALSE(session->Recording());
    EXPECT_FALSE(record->isChecked());
    Status(320, '1');
    // The page goes before the session it refers to is ended.
    form.DestroyComponents();
    // The stopped recording's writer finishes in the background; the session's end waits for
    // it, as the window's does.
    session.reset();

    const auto rows = Lines(path);
    ASSERT_EQ(rows.size(), 3u) << Read(path);
    // Lines gives the row without its line break, which the header has.
    EXPECT_EQ(rows[0] + "\n", sample_header());
    const auto runs = Lines(companion_path(path, "runs"));
    ASSERT_EQ(runs.size(), 2u) << "the run under way as the recording stopped\n"
                               << Read(companion_path(path, "runs"));
    // Stopping the recording closes the run in the file although the generator is still on: 2
    // replies, minimum 300, mean 305.00, maximum 310. The later 320 would have moved both mean and
    // maximum.
    EXPECT_NE(runs[1].find(",still_on,2,300,305.00,310,"), std::string::npos) << runs[1];
    EXPECT_NE(runs[1].find(",incomplete,ended still_on; 2 status replies < 3"), std::string::npos)
        << runs[1];
}

TEST_F(TrendPageTest, ACancelledQuestionRecordsNothing) {
    TrendPage* page = Add();
    ShowTrend();
    // No path stands for a cancelled dialog. The button must then come back up, or it would claim
    // a recording that does not exist.
    page->SetFileChooser([](const std::string&) { return std::nullopt; });
    auto* record = Find<QToolButton>("record");
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_FALSE(session->Recording());
    EXPECT_FALSE(record->isChecked());
    EXPECT_EQ(Find<QLabel>("recordState")->text().toStdString(), "Not recording");
}

TEST_F(TrendPageTest, ARecordThatCannotBeOpenedIsShownAndThePanelGoesOn) {
    // The folder "missing" is never created, so opening the file fails for want of a directory.
    const std::string path = (dir / "missing" / "run1.csv").string();
    // Capturing starts before Add because the session is started, and the failure reported, inside
    // it.
    testing::internal::CaptureStderr();
    Add(path);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string problem = "cannot open the record " + path + ": No such file or directory";
    EXPECT_EQ(err, "quorvane: " + problem + "\n");
    EXPECT_FALSE(session->Recording());
    EXPECT_FALSE(Tabs()->tabIcon(3).isNull()) << "marked while another page is in front";

    Status(300, '1');
    // The history goes on collecting without a record file.
    EXPECT_EQ(session->History().series(Channel::current).size(), 1u);
    ShowTrend();
    EXPECT_TRUE(Tabs()->tabIcon(3).isNull());
    EXPECT_FALSE(Find<QToolButton>("record")->isChecked());
    // The line shows the same words as standard error, with the first letter made a capital.
    EXPECT_EQ(Find<QLabel>("recordState")->text().toStdString(), "C" + problem.substr(1));
}

// The operator reads why in his language, the file and the system's words as they are;
// standard error keeps the English.
TEST_F(TrendPageTest, ARecordRefusedIsShownInTheWindowsLanguage) {
    const std::string budget = (dir / "budget.csv").string();
    // The temporary stream closes at the end of the statement, so the foreign first line is on
    // disk before the session looks at it.
    std::ofstream(budget) << "item,cost\n";
    struct Case {
        std::string path, err, shown;
    };
    const std::vector<Case> cases = {
        {budget, "it holds something else (its first line is not the record's header)",
         "sie enth\u00e4lt etwas anderes (ihre erste Zeile ist nicht die Kopfzeile der "
         "Aufzeichnung)"},
        {"/dev/null", "it is a device, not a file", "das ist ein Ger\u00e4t, keine Datei"},
    };
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    // Installed before the page is made, so that the texts it sets from the start are already
    // looked up in German.
    QCoreApplication::installTranslator(&german);
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Add(c.path);
        const std::string err = testing::internal::GetCapturedStderr();
        ShowTrend();
        EXPECT_EQ(err, "quorvane: cannot record to " + c.path + ": " + c.err + "\n");
        EXPECT_EQ(Find<QLabel>("recordState")->text().toStdString(),
                  "In " + c.path + " kann nicht aufgezeichnet werden: " + c.shown);
        // Each case gets a fresh page control with the three plain sheets, since Add would
        // otherwise put a second page beside the first. The session is kept and simply started
        // again with the next path.
        form.DestroyComponents();
        pages = form.Make<TPageControl>("PageControl1", &form);
        SetUp();
    }
    // A translator applies to the whole application; left in, it would turn the texts of later
    // tests German.
    QCoreApplication::removeTranslator(&german);
}

// The reason stays whole however long the folder: the file's name gives way first, and a
// reason too long for the line goes on to a second.
TEST_F(TrendPageTest, TheRecordLineShowsTheReasonWholeAndShortensTheFileName) {
    // A folder name of 120 characters makes the path too long for the narrow page, so something
    // has to be shortened.
    const std::string folder = (dir / std::string(120, 'a')).string();
    fs::create_directory(folder);
    struct Case {
        std::string path, reason;
    };
    std::ofstream(folder + "/budget.csv") << "item,cost\n";
    for (const Case& c : std::vector<Case>{
             {folder + "/missing/run1.csv", ": No such file or directory"},
             {folder + "/budget.csv",
              ": it holds something else (its first line is not the record's header)"},
         }) {
        SCOPED_TRACE(c.path);
        // Captured only to keep the expected message out of the test's output; its wording is
        // checked in other tests.
        testing::internal::CaptureStderr();
        Add(c.path);
        testing::internal::GetCapturedStderr();
        ShowTrend();
        auto* line = Find<RecordLine>("recordState");
        ASSERT_NE(line, nullptr);
        // Shown gives the text as it is drawn and whether it takes a second line, while text()
        // still returns the full, unshortened sentence.
        const auto [shown, wraps] = line->Shown();
        const std::string text = shown.toStdString();
        EXPECT_NE(text.find("\u2026"), std::string::npos) << text << ": the folder shortened";
        // The reason must be the very end of what is drawn, which proves that the shortening took
        // place in front of it.
        EXPECT_EQ(text.substr(text.size() - c.reason.size()), c.reason) << text;
        EXPECT_NE(line->text().toStdString().find(c.path), std::string::npos)
            << "the whole line kept";
        if (wraps) {
            // The new height comes with a later layout pass, so it is waited for.
            EXPECT_TRUE(WaitFor([&] {
                return line->height() >= 2 * line->fontMetrics().lineSpacing();
            })) << "two lines high for a reason that takes two";
        }
        EXPECT_FALSE(session->Recording());
        form.DestroyComponents();
        pages = form.Make<TPageControl>("PageControl1", &form);
        SetUp();
    }
}

// Three stages: before the page was ever in front, while it is shown, and behind another page
// again. Readings arrive in all three, and only the second may paint.
TEST_F(TrendPageTest, StripsRepaintOnceASecondOnlyWhileShown) {
    Add();
    for (int i = 0; i < 20; ++i)
        Status(300 + i, '1');
    QTest::qWait(400);
    EXPECT_EQ(session->History().series(Channel::current).size(), 20u);
    EXPECT_EQ(Find<TrendView>("trend"), nullptr)
        << "behind the Control page, the page's controls are not made yet";

    ShowTrend();
    auto* view = Find<TrendView>("trend");
    ASSERT_NE(view, nullptr);
    PaintWatch counter(view);
    // Readings that change, one every 25 ms for two seconds and more.
    int shown = counter.paints;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 80; ++i) {
        Status(300 + i, '1');
        QTest::qWait(25);
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(counter.paints - shown, 1);
    // Whole seconds are counted and two more allowed for the parts of a second at either end:
    // after 2.3 s at most 2 + 2 = 4 paints, far from one for each of the 80 readings.
    EXPECT_LE(counter.paints - shown, int(elapsed / 1s) + 2)
        << "80 readings in " << elapsed / 1ms << " ms";

    // Behind another page, readings come in and nothing is painted.
    pages->SetActivePage(pages->Pages().front());
    // Lets paints still pending from the change of page happen before the count is taken as the
    // new base.
    QTest::qWait(100);
    shown = counter.paints;
    // 60 readings at 25 ms take at least 1.5 s, longer than the one-second pace, so a repaint that
    // went on behind the page would be caught.
    for (int i = 0; i < 60; ++i) {
        Status(400 + i, '1');
        QTest::qWait(25);
    }
    EXPECT_EQ(counter.paints, shown);
}

TEST_F(TrendPageTest, PauseFreezesThePictureWhileCollectingGoesOn) {
    Add();
    ShowTrend();
    auto* pause = Find<QToolButton>("pause");
    auto* view = Find<TrendView>("trend");
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_TRUE(view->Frozen());
    // Two equal readings still count as two, so the history neither stops during the pause nor
    // merges repeats.
    Status(300, '1');
    Status(300, '1');
    EXPECT_EQ(session->History().series(Channel::current).size(), 2u);
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_FALSE(view->Frozen());

    QTest::mouseClick(Find<QToolButton>("span60"), Qt::LeftButton);
    EXPECT_EQ(view->Span(), std::chrono::minutes(60));
    // Choosing one span releases the others.
    EXPECT_FALSE(Find<QToolButton>("span1")->isChecked());
}

}  // namespace
