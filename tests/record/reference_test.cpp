// A reference taken from a recorded run: a later run with a known shift has exactly its
// status replies outside the band counted and judged by the share; the Runs list offers a
// whole run to be taken, with a confirmation; the band is drawn behind the strips while a run
// goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include <QAction>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include "platform/window/form.h"
#include "platform/window/page_control.h"
#include "record/process_observer.h"
#include "record/record_session.h"
#include "record/runs_list.h"
#include "record/trend_history.h"
#include "record/trend_page.h"
#include "record/trend_view.h"
#include "tests/support/window_support.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The observer and the history on a clock the test moves: status replies every 100 ms.
struct Recorded : ProcessSink {
    Recorded() {
        observer.AddSink(&history);
        observer.AddSink(this);
    }
    void Status(std::int32_t current, unsigned char state) {
        observer.StatusAccepted({500, current, 30, 0, 400, state});
        now.wall += 100ms;
        now.mono += 100ms;
    }
    // A run of these currents, off before and after.
    void Run(const std::vector<std::int32_t>& currents) {
        Status(0, '0');
        for (std::int32_t c : currents)
            Status(c, '1');
        Status(0, '0');
    }
    void OnRun(const RunSummary& r) override { runs.push_back(r); }

    Stamp now{system_clock::time_point(1'777'000'000s), steady_clock::time_point(500s)};
    GeneratorModel model;
    ProcessObserver observer{model, [this] { return now; }};
    TrendHistory history;
    std::vector<RunSummary> runs;
};

TEST(Reference, ALaterRunHasExactlyItsRepliesOutsideTheBandCounted) {
    Recorded r;
    r.Run(std::vector<std::int32_t>(11, 300));  // 0 to 1000 ms at 300
    ASSERT_EQ(r.runs.size(), 1u);
    const auto points = r.history.ReferenceOf(r.runs[0]);
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 11u);
    EXPECT_EQ(points->front(), (ReferencePoint{0, {500, 300, 400}}));
    EXPECT_EQ(points->back(), (ReferencePoint{1000, {500, 300, 400}}));

    ReferenceRun reference{*points, {std::nullopt, 10, std::nullopt}};
    RunLimits limits{};
    limits[std::size_t(limit_index("reference_outside"))] = Limit{{{}, 5}, {{}, 20}};
    r.observer.SetLimits(limits, reference);
    // Five replies at the reference, five 15 above it (beyond the tolerance of 10), one
    // at its edge, and four after its end.
    std::vector<std::int32_t> later(5, 300);
    later.insert(later.end(), 5, 315);
    later.push_back(310);
    later.insert(later.end(), 4, 300);
    r.Run(later);
    ASSERT_EQ(r.runs.size(), 2u);
    const RunSummary& run = r.runs[1];
    EXPECT_EQ(run.band_replies, 15);
    EXPECT_EQ(run.band_outside, 9);
    ASSERT_TRUE(run.verdict);
    EXPECT_EQ(run.verdict->word, VerdictWord::reject);
    EXPECT_EQ(broken_text(*run.verdict), "reference_outside 60 > 20");

    // The reference again: none outside, a pass.
    r.Run(std::vector<std::int32_t>(11, 305));
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[2].band_outside, 0);
    EXPECT_EQ(r.runs[2].verdict->word, VerdictWord::pass);
    // Without a reference the share is not read, and a limit on it cannot judge the run.
    r.observer.SetLimits(limits, std::nullopt);
    r.Run(std::vector<std::int32_t>(11, 305));
    EXPECT_EQ(r.runs[3].verdict->word, VerdictWord::incomplete);
    EXPECT_EQ(broken_text(*r.runs[3].verdict), "reference_outside not read");
}

class ReferencePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.SetClientSize(480, 588);
        pages->SetBounds(8, 8, 297, 441);
        page = AddTrendPage(*pages, session);
        page->OnReferenceTaken = [this](const std::vector<ReferencePoint>& points) {
            taken = points;
        };
        page->SetConfirmation([this](const QString& question) {
            asked = question.toStdString();
            return answer;
        });
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        pages->SetActivePage(pages->Pages().back());
    }
    void TearDown() override { form.DestroyComponents(); }
    // Apart in time, as replies on a line are.
    void Status(std::int32_t current, unsigned char state) {
        model.AcceptStatus({500, current, 30, 0, 400, state});
        QTest::qWait(2);
    }
    RunsList* List() const { return form.Widget()->findChild<RunsList*>("runs"); }

    struct Form : TForm {
        using TComponent::DestroyComponents;
    } form;
    TPageControl* pages = form.Make<TPageControl>("PageControl1", &form);
    GeneratorModel model;
    RecordSession session{model};
    TrendPage* page = nullptr;
    std::optional<std::vector<ReferencePoint>> taken;
    std::string asked;
    bool answer = false;
};

TEST_F(ReferencePageTest, AWholeRunIsTakenAsTheReferenceOnceTheOperatorConfirms) {
    Status(0, '0');
    for (std::int32_t c : {300, 310, 320, 330})
        Status(c, '1');
    Status(0, '0');
    // A run cut by the line's loss is no whole run.
    Status(300, '1');
    model.ConnectTo("/dev/ttyUSB0");
    RunsList* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return list->topLevelItemCount() == 2; }));
    QAction* take = list->TakeReference();
    EXPECT_FALSE(take->isEnabled()) << "no row chosen";
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_FALSE(take->isEnabled()) << "a run cut short";
    list->setCurrentItem(list->topLevelItem(1));
    ASSERT_TRUE(take->isEnabled());

    take->trigger();
    EXPECT_NE(asked.find("as the reference?"), std::string::npos) << asked;
    EXPECT_FALSE(taken) << "declined";
    answer = true;
    take->trigger();
    ASSERT_TRUE(taken);
    ASSERT_EQ(taken->size(), 4u);
    EXPECT_EQ(taken->front().ms, 0);
    EXPECT_EQ(taken->front().values, (std::array<std::int32_t, 3>{500, 300, 400}));
    EXPECT_EQ(taken->back().values, (std::array<std::int32_t, 3>{500, 330, 400}));
}

TEST(ReferenceBand, DrawnBehindTheStripsWhileARunGoesOn) {
    const Stamp now{system_clock::time_point(1'777'000'000s), steady_clock::time_point(10'000s)};
    TrendHistory history;
    TrendView view{history, [&] { return now; }};
    view.resize(281, 250);
    // current 350 of 700 about a reference of 350 ± 70: a band a tenth of the strip each side.
    ReferenceRun reference{{{0, {500, 350, 200}}, {60'000, {500, 350, 200}}},
                           {std::nullopt, 70, std::nullopt}};
    history.SetReference(reference);
    RunSummary run;
    run.start = {now.wall - 30s, now.mono - 30s};
    const auto picture = [&] {
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        view.render(&image);
        return image;
    };
    const QRect plot = view.PlotRect(2);  // the current's strip
    const int x_before = plot.left() + plot.width() / 4, x_in = plot.left() + plot.width() * 3 / 4;
    const auto banded_rows = [&](const QImage& image, int x) {
        const QColor ground = image.pixelColor(x, plot.top() + 3);
        int rows = 0;
        for (int y = plot.top() + 1; y < plot.bottom(); ++y)
            rows += image.pixelColor(x, y) != ground;
        return rows;
    };
    EXPECT_EQ(banded_rows(picture(), x_in), 0) << "no run under way";
    history.OnRunBegun(run);
    const QImage image = picture();
    EXPECT_EQ(banded_rows(image, x_before), 0) << "before the run's start";
    EXPECT_NEAR(banded_rows(image, x_in), plot.height() / 5, 3);
    // The other strips have no tolerance here, or no reference channel.
    const QRect phase = view.PlotRect(1);
    EXPECT_EQ(image.pixelColor(x_in, phase.center().y()), image.pixelColor(x_in, phase.top() + 3));
}

}  // namespace
