#include "plant/mqtt_client.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include <mosquitto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

// Everything the client's thread, the library's thread and the caller share. The client's
// thread alone creates, connects, starts and stops the library's loop and destroys it; the
// library's thread runs the callbacks; the caller only queues. Publishing is called with the
// lock held: the library takes none of its own locks around the callbacks that take this one.
struct MqttClient::Core {
    MqttConnection connection;
    OutMessage will;
    Listener listener;
    Limits limits;

    mutable std::mutex mutex;
    std::condition_variable changed;
    Outbox outbox;
    std::size_t most_waiting = 0;
    // The message ids handed to the library and not yet done, with their QoS.
    std::map<int, int> in_flight;
    std::uint64_t sent = 0, lost_in_flight = 0;
    std::optional<OutMessage> last;
    bool stop = false, finished = false;
    // The session under way: connected once the broker said yes; over when it ended.
    bool connected = false, over = false;
    Message reason;

    Core(MqttConnection c, OutMessage w, Listener l, Limits m)
        : connection(std::move(c)), will(std::move(w)), listener(std::move(l)), limits(m),
          outbox(m.queue) {}

    void Run();
    // One session: from the connect to its end; true when the broker had the panel.
    bool Session(mosquitto* mosq);
    void Pump(mosquitto* mosq);
    void Tell(BrokerState::Kind kind, Message why = {}, std::chrono::seconds retry = {});
    bool Configure(mosquitto* mosq);

    static void OnConnect(mosquitto* mosq, void* self, int rc);
    static void OnDisconnect(mosquitto* mosq, void* self, int rc);
    static void OnPublish(mosquitto* mosq, void* self, int mid);
    static void OnLog(mosquitto* mosq, void* self, int level, const char* text);
};

namespace {

std::string ErrorText(int rc) {
    if (rc == MOSQ_ERR_ERRNO) return std::strerror(errno);
    return mosquitto_strerror(rc);
}

}  // namespace

void MqttClient::Core::Tell(BrokerState::Kind kind, Message why, std::chrono::seconds retry) {
    BrokerState state{kind, std::move(why), retry, 0, 0};
    {
        const std::lock_guard lock(mutex);
        state.dropped_readings = outbox.dropped_readings() + lost_in_flight;
        state.dropped_others = outbox.dropped_others();
    }
    listener(state);
}

void MqttClient::Core::OnConnect(mosquitto* mosq, void* self, int rc) {
    auto* core = static_cast<Core*>(self);
    {
        const std::lock_guard lock(core->mutex);
        if (rc == 0)
            core->connected = true;
        else
            core->reason = verbatim(mosquitto_connack_string(rc));
        core->changed.notify_all();
    }
    if (rc == 0)
        core->Tell(BrokerState::Kind::connected);
    else
        // A refusal ends the session; the client's thread decides when to try again.
        mosquitto_disconnect(mosq);
}

void MqttClient::Core::OnDisconnect(mosquitto* mosq, void* self, int rc) {
    auto* core = static_cast<Core*>(self);
    {
        const std::lock_guard lock(core->mutex);
        if (core->reason.empty())
            core->reason = rc == 0
                               ? Message(QT_TRANSLATE_NOOP("Plant", "the connection was closed"))
                               : verbatim(ErrorText(rc));
        // QoS 0 messages the library had not yet written go with the connection; QoS 1 ones
        // it sends again on the next.
        for (auto it = core->in_flight.begin(); it != core->in_flight.end();)
            if (it->second == 0) {
                ++core->lost_in_flight;
                it = core->in_flight.erase(it);
            } else {
                ++it;
            }
        core->over = true;
        core->changed.notify_all();
    }
    // Ends the library's loop instead of letting it reconnect on its own.
    mosquitto_disconnect(mosq);
}

void MqttClient::Core::OnPublish(mosquitto*, void* self, int mid) {
    auto* core = static_cast<Core*>(self);
    const std::lock_guard lock(core->mutex);
    if (core->in_flight.erase(mid) > 0) ++core->sent;
    core->changed.notify_all();
}

void MqttClient::Core::OnLog(mosquitto* mosq, void* self, int level, const char* text) {
    // TLS failures are logged with OpenSSL's words before the connection ends: the reason
    // the operator needs ("certificate verify failed").
    if (!(level & MOSQ_LOG_ERR) || std::strncmp(text, "OpenSSL Error", 13) != 0) return;
    auto* core = static_cast<Core*>(self);
    std::string words = text;
    if (const std::size_t at = words.rfind("::"); at != std::string::npos)
        words = words.substr(at + 2);
    Message why = verbatim(words);
    // Those words do not say what of the certificate failed; the connection is still there to
    // ask. The library checks the broker's name itself, after OpenSSL's checks passed, and
    // leaves the result unspecified when the name is not in the certificate.
    if (auto* ssl = static_cast<SSL*>(mosquitto_ssl_get(mosq))) {
        const long verified = SSL_get_verify_result(ssl);
        if (verified == X509_V_ERR_UNSPECIFIED || verified == X509_V_ERR_HOSTNAME_MISMATCH ||
            verified == X509_V_ERR_IP_ADDRESS_MISMATCH)
            why = {QT_TRANSLATE_NOOP("Plant", "%1: the broker's certificate is not for %2"),
                   {words, core->connection.address.host}};
        else if (verified != X509_V_OK)
            why = {"%1: %2", {words, X509_verify_cert_error_string(verified)}};
    }
    const std::lock_guard lock(core->mutex);
    // OpenSSL's words are the reason, also when the end of the connection was told first
    // with the library's own "A TLS error occurred.".
    if (core->reason.empty() || core->reason.English() == mosquitto_strerror(MOSQ_ERR_TLS))
        core->reason = {QT_TRANSLATE_NOOP("Plant", "TLS: %1"), {why}};
    // A failed handshake can end the library's loop without a disconnect callback.
    core->over = true;
    core->changed.notify_all();
}

void MqttClient::Core::Pump(mosquitto* mosq) {
    while (connected && in_flight.size() < limits.in_flight && !outbox.empty()) {
        const OutMessage message = *outbox.Pop();
        int mid = 0;
        const int rc = mosquitto_publish(mosq, &mid, message.topic.c_str(),
                                         int(message.payload.size()), message.payload.data(),
                                         message.qos, message.retain);
        if (rc == MOSQ_ERR_SUCCESS)
            in_flight[mid] = message.qos;
        else if (message.reading)
            ++lost_in_flight;
    }
}

bool MqttClient::Core::Session(mosquitto* mosq) {
    {
        const std::lock_guard lock(mutex);
        connected = over = false;
        reason = {};
    }
    const MqttConnection& c = connection;
    const int rc = mosquitto_connect_async(mosq, c.address.host.c_str(), c.address.port,
                                           c.keepalive);
    if (rc != MOSQ_ERR_SUCCESS) {
        const std::lock_guard lock(mutex);
        reason = verbatim(ErrorText(rc));
        return false;
    }
    if (const int started = mosquitto_loop_start(mosq); started != MOSQ_ERR_SUCCESS) {
        const std::lock_guard lock(mutex);
        reason = verbatim(ErrorText(started));
        return false;
    }
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] {
            return stop || over ||
                   (connected && !outbox.empty() && in_flight.size() < limits.in_flight);
        });
        if (stop || over) break;
        Pump(mosq);
    }
    const bool had_broker = connected;
    if (!over) {
        // The end of the program: the last word, then a clean disconnect, which the broker
        // takes as no reason for the will. A broker that does not take it in time is left.
        if (connected && last) {
            int mid = 0;
            mosquitto_publish(mosq, &mid, last->topic.c_str(), int(last->payload.size()),
                              last->payload.data(), last->qos, last->retain);
        }
        lock.unlock();
        mosquitto_disconnect(mosq);
        lock.lock();
        changed.wait_for(lock, std::chrono::seconds(1), [&] { return over; });
    }
    const bool force = !over;
    lock.unlock();
    // The loop ends once it sees the client disconnecting, whatever ended the session.
    if (!force) mosquitto_disconnect(mosq);
    mosquitto_loop_stop(mosq, force);
    return had_broker;
}

bool MqttClient::Core::Configure(mosquitto* mosq) {
    const MqttConnection& c = connection;
    mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(mosq, &OnConnect);
    mosquitto_disconnect_callback_set(mosq, &OnDisconnect);
    mosquitto_publish_callback_set(mosq, &OnPublish);
    mosquitto_log_callback_set(mosq, &OnLog);
    int rc = MOSQ_ERR_SUCCESS;
    if (!c.user.empty())
        rc = mosquitto_username_pw_set(mosq, c.user.c_str(),
                                       c.password ? c.password->c_str() : nullptr);
    if (rc == MOSQ_ERR_SUCCESS && c.address.tls) {
        auto file = [](const std::string& path) { return path.empty() ? nullptr : path.c_str(); };
        rc = mosquitto_tls_set(mosq, c.ca_file.c_str(), nullptr, file(c.cert_file),
                               file(c.key_file), nullptr);
        // The broker's certificate is checked against the CA and its name against the host:
        // there is no way to turn either off.
        if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_tls_opts_set(mosq, 1, nullptr, nullptr);
        if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_tls_insecure_set(mosq, false);
        if (rc != MOSQ_ERR_SUCCESS) {
            Tell(BrokerState::Kind::refused,
                 {QT_TRANSLATE_NOOP("Plant", "the CA file, certificate or key cannot be used: %1"),
                  {ErrorText(rc)}});
            return false;
        }
    }
    if (rc == MOSQ_ERR_SUCCESS)
        rc = mosquitto_will_set(mosq, will.topic.c_str(), int(will.payload.size()),
                                will.payload.data(), will.qos, will.retain);
    if (rc != MOSQ_ERR_SUCCESS) Tell(BrokerState::Kind::refused, verbatim(ErrorText(rc)));
    return rc == MOSQ_ERR_SUCCESS;
}

void MqttClient::Core::Run() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mosquitto_lib_init(); });
    mosquitto* mosq = mosquitto_new(connection.client_id.c_str(), true, this);
    if (!mosq) {
        Tell(BrokerState::Kind::refused,
             {QT_TRANSLATE_NOOP("Plant", "the MQTT client cannot be made: %1"),
              {ErrorText(MOSQ_ERR_ERRNO)}});
    } else if (Configure(mosq)) {
        std::chrono::seconds wait{1};
        for (;;) {
            Tell(BrokerState::Kind::connecting);
            const bool had_broker = Session(mosq);
            std::unique_lock lock(mutex);
            if (stop) break;
            if (had_broker) wait = std::chrono::seconds(1);
            const Message why = reason;
            lock.unlock();
            Tell(had_broker ? BrokerState::Kind::lost : BrokerState::Kind::refused, why, wait);
            lock.lock();
            if (changed.wait_for(lock, wait, [&] { return stop; })) break;
            wait = next_retry(wait);
        }
    }
    if (mosq) mosquitto_destroy(mosq);
    const std::lock_guard lock(mutex);
    finished = true;
    changed.notify_all();
}

MqttClient::MqttClient(MqttConnection connection, OutMessage will, Listener listener,
                       Limits limits)
    : core_(std::make_shared<Core>(std::move(connection), std::move(will), std::move(listener),
                                   limits)) {
    thread_ = std::thread([core = core_] { core->Run(); });
}

MqttClient::~MqttClient() {
    std::unique_lock lock(core_->mutex);
    core_->stop = true;
    core_->changed.notify_all();
    const bool finished =
        core_->changed.wait_for(lock, kEndWait, [this] { return core_->finished; });
    lock.unlock();
    if (finished)
        thread_.join();
    else
        thread_.detach();
}

void MqttClient::Send(OutMessage message) {
    const std::lock_guard lock(core_->mutex);
    core_->outbox.Push(std::move(message));
    core_->most_waiting = std::max(core_->most_waiting, core_->outbox.size());
    core_->changed.notify_all();
}

void MqttClient::SetLast(OutMessage last) {
    const std::lock_guard lock(core_->mutex);
    core_->last = std::move(last);
}

MqttClient::Counts MqttClient::counts() const {
    const std::lock_guard lock(core_->mutex);
    return {core_->outbox.size(),
            core_->most_waiting,
            core_->in_flight.size(),
            core_->sent,
            core_->outbox.dropped_readings() + core_->lost_in_flight,
            core_->outbox.dropped_others()};
}
