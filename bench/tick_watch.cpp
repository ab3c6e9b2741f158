#include "bench/tick_watch.h"

#include <climits>
#include <cstdint>

#include "bench/monotonic.h"
#include "ui/main.h"

void TickWatch::Attach() {
    TNotifyEvent original = MainForm->Timer1->OnTimer;
    MainForm->Timer1->OnTimer = [this, original](TObject* sender) {
        TickRecord record{monotonic_ns(), poll_step};
        record.cpu_ns = thread_cpu_ns();
        std::int32_t* store = record.step == 17   ? &poti_value
                              : record.step == 19 ? &phase_value
                                                  : nullptr;
        const std::int32_t kept = store ? *store : 0;
        if (store) *store = INT32_MIN;
        // Also when a failed read throws out of the tick.
        struct Finish {
            TickWatch* watch;
            TickRecord& record;
            std::int32_t* store;
            std::int32_t kept;
            ~Finish() {
                if (store) {
                    record.judged = *store != INT32_MIN;
                    if (!record.judged) *store = kept;
                }
                watch->Finished(record);
            }
        } finish{this, record, store, kept};
        if (original) original(sender);
    };
}

void TickWatch::Finished(const TickRecord& record) {
    ++ticks_run;
    if (record.judged >= 0) {
        ++replies_judged;
        replies_accepted += record.judged;
    }
    if (recording) ticks_.push_back(record);
    if (record.step == 14 && on_step14) on_step14();
}
