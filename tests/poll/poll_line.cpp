/*
 * Plays the generator's side of a pseudo-terminal for the real window and logs, tick by tick, what
 * the panel sends. The tick hook and a socket notifier both drain the far side through Collect,
 * and Receive books the bytes to the latest tick, cuts them into frames and sends back what
 * respond returns. Tests connect, run the event loop for some ticks or up to a step, then read the
 * log. AnsweringGenerator does the same on a line of its own without ticks, and the functions at
 * the end build reply tables.
 */
#include "tests/poll/poll_line.h"

#include <poll.h>
#include <unistd.h>

#include <utility>

#include <QTest>

#include "link/frames.h"
#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

void PollLine::SetUp() {
    // The table is searched when a frame arrives, so a test may fill or change replies after
    // SetUp. An empty string means no answer.
    respond = [this](const std::string& frame) {
        const auto it = replies.find(frame);
        return it == replies.end() ? std::string() : it->second;
    };
    Application->CreateForm(MainForm);
    MainForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));

    // Sits in front of the real handler: what reached the line before this tick belongs to
    // the tick before it.
    const TComPort* port = Control<TComPort>("CP");
    // The step is read before the real handler can advance it. Ticks with the port closed leave no
    // entry.
    hook_ = std::make_unique<TickHook>([this, port] {
        Collect();
        if (port->Connected()) ticks.push_back({MainForm->model.step(), {}});
    });
    // Answers frames between ticks; with the hook alone, a query would not be read before the next
    // tick began.
    notifier_ = std::make_unique<QSocketNotifier>(line.far(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Collect(); });
}

void PollLine::TearDown() {
    notifier_.reset();
}

void PollLine::Connect() {
    Control<TComboBox>("CB")->SetText(line.path());
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    ASSERT_TRUE(Control<TComPort>("CP")->Connected());
}

// The count is a total since SetUp, so a caller wanting twelve more passes ticks.size() + 12. A
// count of 12 allows 4400 ms.
bool PollLine::RunTicks(std::size_t count) {
    const bool done = WaitFor([&] { return ticks.size() >= count; }, int(count) * 200 + 2000);
    Collect(20);
    return done;
}

bool PollLine::RunUntilStep(int step) {
    const std::size_t from = ticks.size();
    // Asking for a new tick keeps a step that already matches from ending the wait at once.
    const bool done =
        WaitFor([&] { return ticks.size() > from && MainForm->model.step() == step; }, 10000);
    Collect(20);
    return done;
}

// The wait applies to each poll, so the loop ends once the line has been silent that long; 0 takes
// only what is already there.
void PollLine::Collect(int wait_ms) {
    for (;;) {
        pollfd p{line.far(), POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0 || !(p.revents & POLLIN)) return;
        char buffer[256];
        const ssize_t n = read(line.far(), buffer, sizeof buffer);
        if (n <= 0) return;
        Receive(std::string(buffer, std::size_t(n)));
    }
}

void PollLine::Receive(const std::string& bytes) {
    // Bytes that come before the first tick are answered but not logged.
    if (!ticks.empty()) ticks.back().sent += bytes;
    for (char c : bytes) {
        // A frame may arrive in pieces: "%05" and then "p\r" give one lookup of "%05p\r".
        partial_ += c;
        if (c != '\r') continue;
        const std::string answer = respond(partial_);
        partial_.clear();
        if (!answer.empty()) line.Send(answer);
    }
}

std::string PollLine::AllSent() const {
    std::string all;
    for (const Tick& t : ticks)
        all += t.sent;
    return all;
}

std::vector<std::string> PollLine::FramesFrom(std::size_t first) const {
    std::vector<std::string> frames;
    std::string frame;
    for (std::size_t i = first; i < ticks.size(); ++i)
        for (char c : ticks[i].sent) {
            // A frame split across ticks is completed from the later one; an unfinished tail is
            // left out.
            frame += c;
            if (c == '\r') frames.push_back(std::exchange(frame, {}));
        }
    return frames;
}

AnsweringGenerator::AnsweringGenerator(std::map<std::string, std::string> replies)
    : replies_(std::move(replies)), notifier_(line_.far(), QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
        char bytes[256];
        const ssize_t n = read(line_.far(), bytes, sizeof bytes);
        for (ssize_t i = 0; i < n; ++i) {
            got_ += bytes[i];
            partial_ += bytes[i];
            if (bytes[i] != '\r') continue;
            const auto it = replies_.find(partial_);
            if (it != replies_.end()) line_.Send(it->second);
            partial_.clear();
        }
    });
}

void AnsweringGenerator::Leave() {
    // The notifier must stop before the descriptor it watches is closed.
    notifier_.setEnabled(false);
    line_.CloseFar();
}

// For example, 'p' and 80 give "#02p00080\r".
std::string ValueReply(char letter, int value) {
    return std::string("#02") + letter + zero_padded(value, 5) + "\r";
}

std::map<std::string, std::string> QuietGenerator() {
    return {
        {std::string(query_u), ValueReply('u', 0)},
        {std::string(query_version), "#02SR099\r"},  // a code no row knows
        {std::string(query_f), ValueReply('f', 21435)},
        {std::string(query_s), ValueReply('s', 7)},
        {std::string(query_w), ValueReply('w', 100)},
        {std::string(query_m), ValueReply('m', 50)},
        {std::string(query_p), ValueReply('p', 100)},
        {std::string(query_d), ValueReply('d', 0)},
        {std::string(query_r), ValueReply('r', 0)},
        {std::string(query_t), ValueReply('t', 42)},
        {std::string(query_status), "#02?5001000300003001\r"},
    };
}

// Overwrites eight answers of the quiet table; version, 't' and status stay. The keys built here
// must equal the query frames, or the quiet values would remain.
std::map<std::string, std::string> TunedGenerator(int frequency) {
    auto replies = QuietGenerator();
    for (auto [letter, value] : {std::pair{'u', 1000},
                                 {'f', frequency},
                                 {'s', 12},
                                 {'w', 50},
                                 {'m', 40},
                                 {'p', 80},
                                 {'d', 3},
                                 {'r', 5}})
        replies[std::string("%05") + letter + "\r"] = ValueReply(letter, value);
    return replies;
}
