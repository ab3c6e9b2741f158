#pragma once
// Debian's mosquitto on 127.0.0.1 for one test, and a subscriber to it on libmosquitto.

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace plant_test {

// Certificates made by openssl for one test in its folder: a CA, the broker's certificate for
// the names given (subjectAltName entries) signed by it, a client's certificate signed by it,
// and a second CA that signed nothing here.
struct Certificates {
    explicit Certificates(const std::string& dir,
                          const std::string& broker_names = "DNS:localhost,IP:127.0.0.1");
    std::string ca, broker_cert, broker_key, client_cert, client_key, other_ca;
};

class Broker {
  public:
    struct Options {
        // A TLS listener beside the plain one, asking for a client certificate.
        const Certificates* tls = nullptr;
        // Only this user, with this password, may connect.
        std::optional<std::pair<std::string, std::string>> login;
    };
    Broker(const std::string& dir, Options options);
    ~Broker();

    int port() const { return port_; }
    int tls_port() const { return tls_port_; }
    void Signal(int number) const { process_->Signal(number); }

  private:
    int port_ = 0, tls_port_ = 0;
    std::unique_ptr<ChildProcess> process_;
};

struct Message {
    std::chrono::steady_clock::time_point at;
    std::string topic, payload;
    bool retained = false;
};

// Subscribed to every topic under the filter on the plain listener, from the start.
class Subscriber {
  public:
    Subscriber(int port, const std::string& filter,
               const std::optional<std::pair<std::string, std::string>>& login = std::nullopt);
    ~Subscriber();
    Subscriber(const Subscriber&) = delete;
    Subscriber& operator=(const Subscriber&) = delete;

    std::vector<Message> Messages() const;
    // The messages of one topic.
    std::vector<Message> On(const std::string& topic) const;
    // Runs the event loop until a message of the topic that came after since holds the text,
    // or the wait ends; the first such message.
    std::optional<Message> WaitFor(const std::string& topic, const std::string& text,
                                   int timeout_ms = 5000,
                                   std::chrono::steady_clock::time_point since = {}) const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

// A free TCP port on 127.0.0.1 as of now.
int FreePort();
// The value of a member of a flat JSON object, as it is written ("ok" with its quotes, 12).
std::string Member(const std::string& json, const std::string& key);

}  // namespace plant_test
