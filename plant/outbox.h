#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

// One message for the broker.
struct OutMessage {
    std::string topic;
    std::string payload;
    int qos = 0;
    // The broker keeps the last one of its topic for every consumer that comes later.
    bool retain = false;
    // A reading: the first to go when the queue is full.
    bool reading = false;
};

// The messages waiting for the broker, up to a bound. A retained message takes the place of
// the one of its topic still waiting, since the broker would keep only the last. When the
// queue is full, a reading goes first (the oldest waiting, else the one coming), then the oldest
// message that is not retained; each one dropped is counted. Plain data: the client guards it.
class Outbox {
  public:
    // At least 8: more than the retained topics, so that a full queue holds another message.
    explicit Outbox(std::size_t bound) : bound_(bound < 8 ? 8 : bound) {}

    void Push(OutMessage message);
    // The oldest message waiting.
    std::optional<OutMessage> Pop();

    std::size_t size() const { return queue_.size(); }
    bool empty() const { return queue_.empty(); }
    std::uint64_t dropped_readings() const { return dropped_readings_; }
    std::uint64_t dropped_others() const { return dropped_others_; }

  private:
    std::size_t bound_;
    std::deque<OutMessage> queue_;
    std::uint64_t dropped_readings_ = 0, dropped_others_ = 0;
};
