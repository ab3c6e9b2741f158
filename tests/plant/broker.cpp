/*
 * Runs a real mosquitto broker for the plant tests and listens in on what is published there.
 * Certificates makes its key and certificate files with openssl, and they must exist before a
 * Broker with TLS is started on them. The Broker constructor writes a configuration, starts the
 * process and returns only once its ports accept connections, so a Subscriber may connect straight
 * after. The Subscriber's messages arrive on the mosquitto library's own thread and are kept in a
 * state shared under a mutex, from which the tests take copies or wait for a given text.
 */
#include "tests/plant/broker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include <mosquitto.h>

#include "tests/support/window_support.h"

namespace plant_test {

namespace {

// Runs a tool to its end, its output to nowhere; throws unless it exits with 0.
void Run(const std::string& program, const std::vector<std::string>& args) {
    ChildProcess tool(program, args, ChildStream::Nowhere(), ChildStream::Nowhere());
    const int status = tool.Wait(std::chrono::seconds(20));
    // The exit code means something only if the tool ended by itself, so that is tested first; a
    // tool killed by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command = program;
        for (const std::string& a : args)
            command += " " + a;
        throw std::runtime_error("failed (wait status " + std::to_string(status) + "): " + command);
    }
}

// A new EC key (prime256v1) without a pass phrase, and a request for it: self-signed when asked.
void NewKey(const std::string& subject, const std::string& key, const std::string& out,
            bool self_signed) {
    // With -nodes the key is stored unencrypted, so openssl does not stop to ask for a pass
    // phrase.
    std::vector<std::string> args{"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                  "-nodes"};
    // With -x509 the output file holds a finished certificate instead of a request, so what is
    // written to out depends on this flag.
    if (self_signed) args.insert(args.end(), {"-x509", "-days", "2"});
    args.insert(args.end(), {"-subj", subject, "-keyout", key, "-out", out});
    Run("/usr/bin/openssl", args);
}

// A completed connect is the proof; no data is sent and the connection is closed at once.
bool Listening(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// Binding to port 0 lets the system pick a free port, and getsockname tells which. The socket is
// closed before returning, so the number is not reserved and should be used soon.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

std::string Member(const std::string& json, const std::string& key) {
    const std::string name = "\"" + key + "\":";
    const std::size_t at = json.find(name);
    if (at == std::string::npos) return "<none>";
    const std::size_t from = at + name.size();
    std::size_t end = from;
    if (json[from] == '"') {
        end = json.find('"', from + 1) + 1;
    } else {
        end = json.find_first_of(",}", from);
    }
    return json.substr(from, end - from);
}

Certificates::Certificates(const std::string& dir, const std::string& broker_names)
    : ca(dir + "/ca.crt"), broker_cert(dir + "/broker.crt"), broker_key(dir + "/broker.key"),
      client_cert(dir + "/client.crt"), client_key(dir + "/client.key"),
      other_ca(dir + "/other_ca.crt") {
    // The authority comes first, because its certificate and key sign both requests in the loop
    // below.
    NewKey("/CN=QuorvaneTestCA", dir + "/ca.key", ca, true);
    // A second authority that signs neither of the two certificates, for tests that need one which
    // does not match.
    NewKey("/CN=OtherCA", dir + "/other_ca.key", other_ca, true);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // openssl reads it. Both certificates get the same alternative names from it.
    std::ofstream(dir + "/san.ext") << "subjectAltName=" << broker_names << "\n";
    for (const auto& [who, cert, key] :
         {std::tuple{"broker", broker_cert, broker_key}, std::tuple{"client", client_cert, client_key}}) {
        const std::string csr = dir + "/" + who + ".csr";
        NewKey(std::string("/CN=") + (std::string(who) == "broker" ? "localhost" : "panel"), key,
               csr, false);
        // Turns the request into a certificate signed by the authority; -CAcreateserial makes the
        // serial number file if there is none yet.
        Run("/usr/bin/openssl", {"x509", "-req", "-days", "2", "-in", csr, "-CA", ca, "-CAkey",
                                 dir + "/ca.key", "-CAcreateserial", "-extfile", dir + "/san.ext",
                                 "-out", cert});
    }
}

Broker::Broker(const std::string& dir, Options options) : port_(FreePort()) {
    const std::string config = dir + "/mosquitto.conf";
    std::ofstream conf(config);
    // Root stays root rather than dropping to the user mosquitto, who cannot read the folder.
    conf << "user root\nper_listener_settings false\n";
    conf << "listener " << port_ << " 127.0.0.1\n";
    // TLS adds a second listener beside the plain one, which stays. Clients on it must show a
    // certificate that leads to the given authority.
    if (options.tls) {
        tls_port_ = FreePort();
        conf << "listener " << tls_port_ << " 127.0.0.1\n"
             << "cafile " << options.tls->ca << "\ncertfile " << options.tls->broker_cert
             << "\nkeyfile " << options.tls->broker_key << "\nrequire_certificate true\n";
    }
    if (options.login) {
        // With -b the password comes from the arguments, so the tool does not prompt; -c creates
        // the file anew. As settings are not per listener, the login applies to both ports.
        Run("/usr/bin/mosquitto_passwd",
            {"-b", "-c", dir + "/passwd", options.login->first, options.login->second});
        conf << "allow_anonymous false\npassword_file " << dir << "/passwd\n";
    } else {
        conf << "allow_anonymous true\n";
    }
    // The configuration must be written out in full before the broker process starts to read it.
    conf.close();
    process_ = std::make_unique<ChildProcess>("/usr/sbin/mosquitto", std::vector<std::string>{"-c", config},
                                              ChildStream::File(dir + "/broker.log"),
                                              ChildStream::File(dir + "/broker.err"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The TLS port is probed only when there is one, as tls_port_ is otherwise zero.
    while (!Listening(port_) || (tls_port_ && !Listening(tls_port_))) {
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("mosquitto did not listen within 5 s; see " + dir);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Broker::~Broker() {
    // A broker that a test has stopped cannot act on a termination signal until it is continued.
    // For one that is running, SIGCONT changes nothing.
    process_->Signal(SIGCONT);
}

// Shared between the library's thread, which appends messages, and the test's thread, which reads
// them; the mutex guards the list. It lives on the heap because its address is handed to the
// library.
struct Subscriber::State {
    mutable std::mutex mutex;
    std::vector<Message> messages;
    mosquitto* mosq = nullptr;
};

Subscriber::Subscriber(int port, const std::string& filter,
                       const std::optional<std::pair<std::string, std::string>>& login)
    : state_(std::make_shared<State>()) {
    mosquitto_lib_init();
    state_->mosq = mosquitto_new(nullptr, true, state_.get());
    if (login) mosquitto_username_pw_set(state_->mosq, login->first.c_str(), login->second.c_str());
    // Login and callback are set before connecting, so the first message already finds them. The
    // callback runs on the library's thread and copies topic and payload, since the message
    // belongs to the library and is freed after the call. The payload has no terminating NUL, so
    // its length is used.
    mosquitto_message_callback_set(
        state_->mosq, [](mosquitto*, void* self, const mosquitto_message* m) {
            auto* state = static_cast<State*>(self);
            const std::lock_guard lock(state->mutex);
            state->messages.push_back(
                {std::chrono::steady_clock::now(), m->topic,
                 std::string(static_cast<const char*>(m->payload), std::size_t(m->payloadlen)),
                 m->retain});
        });
    // The thread is started last. Success of the subscribe call means that the request was sent,
    // not that the broker has granted it yet.
    if (mosquitto_connect(state_->mosq, "127.0.0.1", port, 60) != MOSQ_ERR_SUCCESS ||
        mosquitto_subscribe(state_->mosq, nullptr, filter.c_str(), 1) != MOSQ_ERR_SUCCESS ||
        mosquitto_loop_start(state_->mosq) != MOSQ_ERR_SUCCESS)
        throw std::runtime_error("the subscriber could not connect");
}

Subscriber::~Subscriber() {
    // The order matters: the disconnect lets the network loop end, the stop without force then
    // joins its thread, and only after that may the handle be destroyed. The state outlives all
    // three, as its pointer is released after this body.
    mosquitto_disconnect(state_->mosq);
    mosquitto_loop_stop(state_->mosq, false);
    mosquitto_destroy(state_->mosq);
}

// Returns a copy made under the lock, so callers can go through it while new messages arrive.
std::vector<Message> Subscriber::Messages() const {
    const std::lock_guard lock(state_->mutex);
    return state_->messages;
}

// The messages moved here come from the copy, so the stored list stays intact.
std::vector<Message> Subscriber::On(const std::string& topic) const {
    std::vector<Message> on;
    for (Message& m : Messages())
        if (m.topic == topic) on.push_back(std::move(m));
    return on;
}

// Returns the first message on the topic, in order of arrival, that came at or after since and
// contains the text anywhere in its payload; empty after the timeout. Passing the time of an
// action as since keeps older messages from matching.
std::optional<Message> Subscriber::WaitFor(const std::string& topic, const std::string& text,
                                           int timeout_ms,
                                           std::chrono::steady_clock::time_point since) const {
    std::optional<Message> found;
    ::WaitFor(
        [&] {
            for (Message& m : On(topic))
                if (m.at >= since && m.payload.find(text) != std::string::npos) {
                    found = std::move(m);
                    return true;
                }
            return false;
        },
        timeout_ms);
    return found;
}

}  // namespace plant_test
