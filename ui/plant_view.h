#pragma once

#include <memory>
#include <string>

#include <QKeyCombination>

#include "plant/mqtt_settings.h"
#include "plant/plant_session.h"

class QLabel;
class RecordSession;
class TComboBox;
class TForm;
class TrendPage;

// The plant bridge on the window: the publisher's session for the settings in force, the
// broker's state in a line beneath the record's on the page "Trend", the settings dialog
// (Ctrl+M, kept beside the remembered port), and the broker's connects and losses in the
// events record (mqtt_connected, mqtt_lost).
class PlantView {
  public:
    // The key that opens the settings.
    static constexpr QKeyCombination kKey{Qt::CTRL, Qt::Key_M};

    PlantView(GeneratorModel& model, TForm& form, const TComboBox& port_box, RecordSession& record,
              TrendPage& page);
    ~PlantView();

    // Publishes under these settings from now on, or stops publishing when they are off or
    // have a problem (the line and standard error say which).
    void Use(const MqttSettings& settings);
    const MqttSettings& Settings() const { return settings_; }
    // The session under way; none while publishing is off.
    const PlantSession* Session() const { return session_.get(); }

    // The generator's name when the settings give none: the host's and the port box's.
    std::string DefaultName() const;
    void OpenDialog();

  private:
    void Show(const BrokerState& state);
    // The state line's text, whole in its tip.
    void Say(const QString& text);

    GeneratorModel& model_;
    TForm& form_;
    const TComboBox& port_box_;
    RecordSession& record_;
    QLabel* line_;  // the page's
    MqttSettings settings_;
    std::unique_ptr<PlantSession> session_;
    bool connected_ = false;
};
