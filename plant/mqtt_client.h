#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "plant/broker_state.h"
#include "plant/mqtt_settings.h"
#include "plant/outbox.h"

// The connection to the broker on libmosquitto's threaded loop. Send only queues: the client's
// own thread hands the queue to the library, whose thread (mosquitto_loop_start) does the
// network, so nothing the broker does (down, refusing, stalled) holds the caller. The client
// connects, and after a refusal or a loss connects again with a growing wait; the last will
// is published by the broker when the panel goes without a word. It subscribes to nothing.
class MqttClient {
  public:
    // Told on the client's threads whenever the state changes; it must only hand it over.
    using Listener = std::function<void(const BrokerState&)>;
    struct Limits {
        // Messages waiting for the broker.
        std::size_t queue = 2000;
        // Messages handed to the library and not yet sent (QoS 0) or acknowledged (QoS 1).
        std::size_t in_flight = 100;
    };

    MqttClient(MqttConnection connection, OutMessage will, Listener listener, Limits limits);
    // Sends last (the status offline) when connected, disconnects cleanly and ends its threads,
    // waiting at most kEndWait; a client stuck longer is left to end on its own.
    ~MqttClient();
    MqttClient(const MqttClient&) = delete;
    MqttClient& operator=(const MqttClient&) = delete;

    static constexpr std::chrono::seconds kEndWait{2};

    // Any thread; never waits on the network.
    void Send(OutMessage message);
    // What goes out last at a clean end, before the disconnect.
    void SetLast(OutMessage last);

    struct Counts {
        std::size_t waiting = 0, most_waiting = 0, in_flight = 0;
        std::uint64_t sent = 0, dropped_readings = 0, dropped_others = 0;
    };
    Counts counts() const;

    struct Core;

  private:
    std::shared_ptr<Core> core_;
    std::thread thread_;
};
