#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "platform/serial/link_doctor.h"
#include "poll/generator_model.h"

class TComPort;

// The link doctor in the window (Linux): when a Connect fails, the line is lost or its replies
// come late, it looks at what the system shows of the device (platform/serial/link_doctor.h)
// and, where that explains the trouble, says so with what to do in the error box that blocks
// nothing, once for each trouble. It only reads the system's files: nothing goes to the line.
class LinkDoctorView : public ModelObserver {
  public:
    explicit LinkDoctorView(const TComPort& port) : port_(port) {}

    // Where the system's files are looked for; a test puts a tree of its own here.
    SystemRoots roots;

    void Connected(const std::string& port) override;
    void ConnectFailed(const std::string& port, const Message& reason) override;
    void ConnectionLost(const Message& reason) override;
    void RepliesLate() override;

  private:
    // Says what the checks found beneath the trouble's own words, once the event under way
    // has shown its own message (which this one then takes the place of).
    void Say(const Message& trouble, const std::vector<LinkCheck>& found);

    const TComPort& port_;
    // What the adapter's entry told while it stood: it is gone with the adapter.
    std::vector<LinkCheck> unnamed_;
    QObject alive_;  // what the deferred message is bound to: it dies with the view
};
