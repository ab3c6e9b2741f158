// The tick of the 50 ms timer runs one step of the poll cycle; Read restarts the read pass.
#include <array>
#include <span>

#include "link/frames.h"
#include "link/line_trace.h"
#include "poll/parameters.h"
#include "poll/poll_steps.h"
#include "poll/status_display.h"
#include "poll/version.h"
#include "ui/main.h"

namespace {

using ReplyBuffer = std::array<unsigned char, reply_buffer_size>;

void judge(const PollStep& step, std::span<const unsigned char> reply) {
    switch (step.judge) {
        case Judge::none:
            break;
        case Judge::value:
            if (accept_reply(reply, step.letter))
                parameter_for(step.letter)->value = convert_field(reply, 4, 5);
            break;
        case Judge::version:
            version_handling(reply);
            break;
        case Judge::poti:
            poti_display(reply);
            break;
        case Judge::status:
            status_display(reply);
            break;
    }
}

// One read of at most 20 bytes, never waiting; what came goes to the line trace.
void read_reply(TMainForm& form, ReplyBuffer& reply) {
    const int n = form.CP->Read(reply.data(), reply_read_size);
    if (n > 0)
        trace_received({reinterpret_cast<const char*>(reply.data()), static_cast<std::size_t>(n)});
}

// A failed read throws out of here before anything later in the step, so the tick ends
// without advancing and the same step runs again.
void run_step(TMainForm& form, const PollStep& step, ReplyBuffer& reply) {
    if (step.write_step) write_step(form);
    if (step.read) read_reply(form, reply);
    judge(step, reply);
    if (step.read_back) read_back(form);
    if (!step.query.empty()) form.send_string(std::string(step.query));
}

}  // namespace

void TMainForm::Timer1Timer(TObject*) {
    ReplyBuffer reply{};
    if (!CP->Connected()) return;
    Lcpb->SetVisible(false);
    run_step(*this, poll_steps[static_cast<std::size_t>(poll_step)], reply);
    poll_step = next_poll_step(poll_step);
}

void TMainForm::Button2Click(TObject*) {
    poll_step = 0;
    ShowWaiting();
}
