#pragma once

#include <chrono>
#include <optional>

#include "platform/core/message.h"
#include "poll/generator_model.h"
#include "ui/view_controls.h"

class TComPort;
struct RunStateLook;

// Shows what the model tells on the window's controls, as the layout hands them over: the
// parameters' sliders and boxes, the version box and the frequency range, the right-hand
// column and the run-state indicator. It copies the model onto the controls without running their
// change handlers and decides nothing about the generator; that is the model's and the poll
// cycle's. A number in the right-hand column that no reply has renewed for two seconds, or whose
// line is lost, is shown grey, as the trend page shows its old values; so are a parameter's box
// and slider whose position is not the generator's value (GeneratorModel::confirmed).
class ModelView : public ModelObserver {
  public:
    // The port is the one whose line the view reports back.
    ModelView(const GeneratorModel& model, const TComPort& port, const ViewControls& controls)
        : model_(model), port_(port), controls_(controls) {}

    // Puts "waiting......." into the eight parameter edit boxes.
    void ShowWaiting();
    // A message beneath Connect, in the window's language, that blocks nothing and covers no
    // control; the next one replaces it. Its text is marked in "Panel".
    void ShowNote(const Message& note);

    void PortSeenOpen() override;
    void PortClosed() override;
    void Connected(const std::string& port) override;
    void ConnectFailed(const std::string& port, const Message& reason) override;
    void ReadPassStarted() override;
    void ReadPassDone() override;
    void ParameterAccepted(char letter, std::int32_t value) override;
    void ParameterMoved(char letter, std::int32_t value) override;
    void ParameterWritten(char letter, std::optional<std::int32_t> before,
                          std::int32_t value) override;
    void RangeChanged(char letter, Range range) override;
    void VersionAccepted(const std::string& code, const VersionRow* row) override;
    void VersionRejected() override;
    void PotiAccepted(std::int32_t value) override;
    void StatusAccepted(const StatusReading& reading) override;
    void StatusMissed() override;
    void ConnectionLost(const Message& reason) override;
    void ConnectionBack() override;
    void ChangesDropped(const std::string& port,
                        const std::vector<DroppedChange>& changes) override;
    void LineEchoes() override;

  private:
    // The indicator and its caption.
    void ShowRunState(const RunStateLook& look);
    // The slider of a parameter as the model holds it, and whether the slider and the box
    // show the generator's value.
    void ShowSlider(char letter);
    void ShowConfirmed(char letter);
    void ShowAllConfirmed();

    // Greys the right-hand column's numbers once they are older than the stale age, and
    // gives a fresh one its colour back.
    void ShowAge();

    const GeneratorModel& model_;
    const TComPort& port_;
    const ViewControls& controls_;
    // When the status and the poti were last accepted; none while they are stale.
    std::optional<std::chrono::steady_clock::time_point> status_at_, poti_at_;
};
