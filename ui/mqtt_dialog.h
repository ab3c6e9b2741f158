#pragma once

#include <functional>
#include <string>

#include "plant/mqtt_settings.h"

#include <QCoreApplication>

class QWidget;

// The context the plant bridge's texts are translated in, in the dialog, the broker's line and
// the problems plant/ finds.
struct Plant {
    Q_DECLARE_TR_FUNCTIONS(Plant)
};

// The MQTT settings in a small dialog over the window (Ctrl+M), which does not hold the panel:
// the cycle goes on while it stands. OK checks what was typed, with the generator's name that
// an empty name stands for; settings with problems are not taken and the dialog says why. An
// empty broker turns publishing off. Taken settings go to done.
void open_mqtt_dialog(QWidget* parent, const MqttSettings& settings, const std::string& default_name,
                      std::function<void(const MqttSettings&)> done);
