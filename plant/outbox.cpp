/*
 * Keeps the waiting messages in order of arrival. Push settles all replacing and dropping on the
 * way in, so that Pop just takes the front.
 */
#include "plant/outbox.h"

#include <algorithm>

void Outbox::Push(OutMessage message) {
    if (message.retain) {
        const auto same = std::find_if(queue_.begin(), queue_.end(), [&](const OutMessage& m) {
            return m.retain && m.topic == message.topic;
        });
        // The new message takes over the old one's place in the order, ahead of messages queued
        // since, and the size stays the same, so nothing is dropped even in a full queue.
        if (same != queue_.end()) {
            *same = std::move(message);
            return;
        }
    }
    if (queue_.size() >= bound_) {
        const auto oldest_reading =
            std::find_if(queue_.begin(), queue_.end(), [](const OutMessage& m) { return m.reading; });
        if (oldest_reading != queue_.end()) {
            queue_.erase(oldest_reading);
            ++dropped_readings_;
        } else if (message.reading) {
            // No reading waits to give way, so this one does.
            ++dropped_readings_;
            return;
        } else {
            // Retained messages are one a topic and fewer than the bound: one is not.
            queue_.erase(std::find_if(queue_.begin(), queue_.end(),
                                      [](const OutMessage& m) { return !m.retain; }));
            ++dropped_others_;
        }
    }
    queue_.push_back(std::move(message));
}

std::optional<OutMessage> Outbox::Pop() {
    if (queue_.empty()) return std::nullopt;
    OutMessage message = std::move(queue_.front());
    queue_.pop_front();
    return message;
}
