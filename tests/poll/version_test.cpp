// The version reply of step 3: the code in Esr, the frequency range of each known generator,
// the hidden AC current row, and the order in which these happen on the real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <QEvent>
#include <QObject>
#include <QTest>

#include "platform/window/application.h"
#include "poll/status_display.h"
#include "poll/version.h"
#include "poll/version_table.h"
#include "tests/poll/reply_buffer.h"
#include "ui/main.h"

namespace {

using namespace std::string_view_literals;

struct Range {
    int min, max;
    bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Range& r) {
    return out << r.min << ".." << r.max;
}

// The six known generators by the byte that selects them, with the range each must end in.
struct Known {
    const char* name;
    char byte7;
    Range range;
};
const std::vector<Known> kKnown = {
    {"SR10", '0', {21435, 40560}}, {"SR11", '1', {17460, 28520}}, {"SR12", '2', {24000, 45000}},
    {"SR14", '4', {27700, 51800}}, {"SR15", '5', {30000, 50000}}, {"SR16", '6', {11000, 20000}},
};

std::string VersionReply(char byte5, char byte7) {
    return std::string("#02SR") + byte5 + '1' + byte7 + "\r";
}

TEST(VersionTable, BytesSixAndSevenChooseTheRow) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.name);
        const VersionRow* row = match_version_row(reply_buffer(VersionReply('0', k.byte7)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->name), k.name);
        EXPECT_EQ((Range{row->minimum, row->maximum}), k.range);
        EXPECT_EQ(match_version_row(reply_buffer(VersionReply('9', k.byte7))), row)
            << "byte 5 takes no part";
    }
    // Byte 5 zero ends the version code, but bytes 6 and 7 still choose.
    EXPECT_STREQ(match_version_row(reply_buffer("#02SR\0"sv
                                                "16"sv))
                     ->name,
                 "SR16");
    for (std::string_view reply :
         {"#02SR013"sv, "#02SR017"sv, "#02SR01/"sv, "#02SR01:"sv, "#02SR020"sv, "#02SR126"sv,
          "#02SR0 6"sv, "#02SR006"sv, "#02SR01"sv, "#02SR"sv}) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(match_version_row(reply_buffer(reply)), nullptr);
    }
}

TEST(VersionTable, SixteenSetsItsMinimumFirstTheOthersTheirMaximum) {
    for (const VersionRow& row : version_table) {
        SCOPED_TRACE(row.name);
        const bool sixteen = std::string_view(row.name) == "SR16";
        const std::array<VersionAction, 3> expected =
            sixteen ? std::array{VersionAction::hide_ac_current_row, VersionAction::set_minimum,
                                 VersionAction::set_maximum}
                    : std::array{VersionAction::set_maximum, VersionAction::set_minimum,
                                 VersionAction::hide_ac_current_row};
        EXPECT_EQ(row.actions, expected);
    }
}

// Records, in order, the frequency handler's runs (with the slider's range and Esr's text at
// that moment) and the hiding of the AC current row's three controls.
class EventLog : public QObject {
  public:
    EventLog() {
        TMainForm& f = *MainForm;
        handler_ = f.TBfreq->OnChange;
        f.TBfreq->OnChange = [this, &f](TObject* sender) {
            entries.push_back("change " + std::to_string(f.TBfreq->Position()) + " in " +
                              std::to_string(f.TBfreq->Min()) + ".." +
                              std::to_string(f.TBfreq->Max()) + " Esr " + f.Esr->Text());
            handler_(sender);
        };
        for (TControl* c : {static_cast<TControl*>(f.PBacc), static_cast<TControl*>(f.Eacc),
                            static_cast<TControl*>(f.Lacc)})
            c->Widget()->installEventFilter(this);
        names_ = {
            {f.PBacc->Widget(), "PBacc"}, {f.Eacc->Widget(), "Eacc"}, {f.Lacc->Widget(), "Lacc"}};
    }

    ~EventLog() override { MainForm->TBfreq->OnChange = handler_; }

    std::vector<std::string> entries;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) entries.push_back("hide " + names_[watched]);
        return false;
    }

  private:
    TNotifyEvent handler_;
    std::map<QObject*, std::string> names_;
};

class VersionWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    }

    static Range FreqRange() { return {MainForm->TBfreq->Min(), MainForm->TBfreq->Max()}; }
    // "shown" or "hidden" when the three controls agree, as held and as the widgets are.
    static std::string AcRow() {
        const TMainForm& f = *MainForm;
        int shown = 0;
        for (const TControl* c :
             {static_cast<const TControl*>(f.Lacc), static_cast<const TControl*>(f.PBacc),
              static_cast<const TControl*>(f.Eacc)})
            shown += int(c->Visible()) + int(c->Widget()->isVisible());
        return shown == 6 ? "shown" : shown == 0 ? "hidden" : "mixed";
    }
    static void Step3(std::string_view reply) { version_handling(reply_buffer(reply)); }
};

// What one version reply does to a window fresh from start.
struct FromStart {
    std::string_view reply;
    std::string code;
    Range range;
    std::vector<std::string> log;
    std::int32_t freq_value;
    bool freq_pending;
};

const std::vector<std::string> kHide = {"hide PBacc", "hide Eacc", "hide Lacc"};
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const FromStart kFromStart[] = {
    {"#02SR010\r", "SR010", {21435, 40560}, kHide, 0, false},
    {"#02SR111\r", "SR111", {17460, 28520}, kHide, 0, false},
    {"#02SR212\r",
     "SR212",
     {24000, 45000},
     Then({"change 24000 in 24000..45000 Esr Esr"}, kHide),
     24000,
     true},
    {"#02SR014",
     "SR014",
     {27700, 51800},
     Then({"change 27700 in 27700..51800 Esr Esr"}, kHide),
     27700,
     true},
    {"#02SRA15\r",
     "SRA15",
     {30000, 50000},
     Then({"change 30000 in 30000..50000 Esr Esr"}, kHide),
     30000,
     true},
    {"#02SR016\r",
     "SR016",
     {11000, 20000},
     Then(kHide, {"change 20000 in 11000..20000 Esr Esr"}),
     20000,
     true},
    {"#02SR\0"sv
     "16\r"sv,
     "SR",
     {11000, 20000},
     Then(kHide, {"change 20000 in 11000..20000 Esr Esr"}),
     20000,
     true},
};

void PrintTo(const FromStart& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.reply));
}

class VersionFromStart : public VersionWindow, public ::testing::WithParamInterface<FromStart> {};

TEST_P(VersionFromStart, RowRunsInItsOrderAndTheCodeIsShownAfterIt) {
    const FromStart& c = GetParam();
    EventLog log;
    Step3(c.reply);
    EXPECT_EQ(log.entries, c.log);
    EXPECT_EQ(FreqRange(), c.range);
    EXPECT_EQ(AcRow(), "hidden");
    EXPECT_EQ(MainForm->Esr->Text(), c.code);
    EXPECT_EQ(freq_value, c.freq_value);
    EXPECT_EQ(freq_pending, c.freq_pending);
    EXPECT_EQ(MainForm->Efreq->Text(), c.freq_pending ? std::to_string(c.freq_value) + "  Hz"
                                                      : std::string("waiting......."));
}

INSTANTIATE_TEST_SUITE_P(KnownCodes, VersionFromStart, ::testing::ValuesIn(kFromStart),
                         [](const auto& info) {
                             return "SR1" + std::string(1, info.param.reply[7]) +
                                    (info.param.reply[5] == 0 ? "_byte5_zero" : "");
                         });

TEST_F(VersionWindow, ReplyThatIsNotAcceptedShowsUnknownAndChangesNothingElse) {
    const std::vector<std::string_view> rejected = {""sv,           "#02SX116\r"sv,  "#02sr116\r"sv,
                                                    "#03SR116\r"sv, "#02S"sv,        "x#02SR116"sv,
                                                    "\0#02SR116"sv, "#02f21435\r"sv, "#02R S116"sv};
    auto expect_unchanged = [&](Range range, const std::string& row) {
        for (std::string_view reply : rejected) {
            SCOPED_TRACE(reply);
            EventLog log;
            Step3(reply);
            EXPECT_EQ(MainForm->Esr->Text(), "Unknown");
            EXPECT_EQ(FreqRange(), range);
            EXPECT_EQ(AcRow(), row);
            EXPECT_TRUE(log.entries.empty());
            MainForm->Esr->SetText("Esr");
        }
    };
    expect_unchanged({21435, 40560}, "shown");
    Step3("#02SR014\r");
    expect_unchanged({27700, 51800}, "hidden");
}

TEST_F(VersionWindow, AcceptedCodeWithoutARowIsShownAndChangesNothingElse) {
    for (auto [reply, code] :
         std::vector<std::pair<std::string_view, std::string>>{{"#02SR\r", "SR\r"},
                                                               {"#02SR", "SR"},
                                                               {"#02SR113\r", "SR113"},
                                                               {"#02SR117\r", "SR117"},
                                                               {"#02SR120\r", "SR120"},
                                                               {"#02SR020", "SR020"},
                                                               {"#02SR0 6", "SR0 6"},
                                                               {"#02SR01", "SR01"},
                                                               {"#02SR1\0"sv
                                                                "6"sv,
                                                                "SR1"}}) {
        SCOPED_TRACE(reply);
        EventLog log;
        Step3(reply);
        EXPECT_EQ(MainForm->Esr->Text(), code);
        EXPECT_EQ(FreqRange(), (Range{21435, 40560}));
        EXPECT_EQ(AcRow(), "shown");
        EXPECT_TRUE(log.entries.empty());
    }
    EXPECT_FALSE(freq_pending);
}

TEST_F(VersionWindow, SameGeneratorAgainOnlyRewritesTheCode) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.name);
        const std::string reply = VersionReply('0', k.byte7);
        Step3(reply);
        freq_pending = false;
        EventLog log;
        Step3(reply);
        EXPECT_TRUE(log.entries.empty());
        EXPECT_FALSE(freq_pending);
        EXPECT_EQ(FreqRange(), k.range);
        EXPECT_EQ(MainForm->Esr->Text(), "SR01" + std::string(1, k.byte7));
    }
}

TEST_F(VersionWindow, EveryChangeOfGeneratorEndsInTheNewRowsOwnRange) {
    for (const Known& from : kKnown) {
        for (const Known& to : kKnown) {
            SCOPED_TRACE(std::string(from.name) + " then " + to.name);
            Step3(VersionReply('0', from.byte7));
            ASSERT_EQ(FreqRange(), from.range);
            const int before = MainForm->TBfreq->Position();
            EventLog log;
            Step3(VersionReply('0', to.byte7));
            EXPECT_EQ(FreqRange(), to.range);
            const int after = std::clamp(before, to.range.min, to.range.max);
            EXPECT_EQ(MainForm->TBfreq->Position(), after);
            EXPECT_EQ(log.entries.size(), after == before ? 0u : 1u) << "one handler run at most";
            EXPECT_EQ(AcRow(), "hidden");
        }
    }
}

// SR11's maximum lies below SR15's minimum: the slider refuses it until the minimum has come
// down, and is then asked once more.
TEST_F(VersionWindow, ElevenAfterFifteenAsksForItsMaximumAgainOnceTheMinimumHasMoved) {
    // Where the operator left the slider under SR15.
    for (int position : {30000, 42000, 50000}) {
        SCOPED_TRACE(position);
        Step3("#02SR015\r");
        MainForm->TBfreq->SetPosition(position);
        freq_pending = false;
        EventLog log;
        Step3("#02SR011\r");
        EXPECT_EQ(FreqRange(), (Range{17460, 28520}));
        EXPECT_EQ(log.entries, std::vector<std::string>{"change 28520 in 17460..28520 Esr SR015"});
        EXPECT_EQ(freq_value, 28520);
        EXPECT_TRUE(freq_pending);
        EXPECT_EQ(MainForm->Efreq->Text(), "28520  Hz");
        EXPECT_EQ(MainForm->Esr->Text(), "SR011");
    }
}

TEST_F(VersionWindow, HiddenAcCurrentRowIsStillFilledByTheStatusReply) {
    Step3("#02SR016\r");
    ASSERT_EQ(AcRow(), "hidden");
    status_display(reply_buffer("#02?1230450304567501\r"));
    EXPECT_EQ(acc_value, 456);
    EXPECT_EQ(MainForm->PBacc->Position(), 456);
    EXPECT_EQ(MainForm->Eacc->Text(), "456");
    EXPECT_EQ(AcRow(), "hidden");
    Step3("#02SR013\r");
    Step3("");
    EXPECT_EQ(AcRow(), "hidden") << "never shown again";
}

}  // namespace
