/*
 * Counts and optionally records the panel's ticks by running its timer handler inside a wrapper;
 * the model's observer calls during that handler set the flag from which a reply step is judged.
 */
#include "bench/tick_watch.h"

#include "bench/monotonic.h"
#include "tests/support/panel_control.h"
#include "ui/main.h"

TickWatch::~TickWatch() {
    if (form_) form_->model.Forget(this);
}

void TickWatch::Attach(TMainForm& form) {
    form_ = &form;
    form.model.Observe(this);
    TTimer* timer = Control<TTimer>(form, "Timer1");
    timer->OnTimer = [this, original = timer->OnTimer](TObject* sender) {
        // The step is read and the flag cleared before the original handler runs: it may advance
        // the step, and an earlier acceptance must not count here.
        TickRecord record{monotonic_ns(), form_->model.step()};
        accepted_ = false;
        // Also when a failed read throws out of the tick.
        struct Finish {
            TickWatch* watch;
            TickRecord& record;
            ~Finish() {
                if (record.step == 17 || record.step == 19) record.judged = watch->accepted_;
                watch->Finished(record);
            }
        } finish{this, record};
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
