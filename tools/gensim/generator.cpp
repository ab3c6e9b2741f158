#include "generator.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace gensim {
namespace {

constexpr std::string_view letters = "fpwmsdru";

double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

int reading(double value, int max) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, max);
}

}  // namespace

int start_frequency(const std::string& version) {
    // The last two characters pick the frequency range; 35000 lies in every range but two.
    std::string_view row = std::string_view(version).substr(3);
    if (row == "11") return 25000;  // 17460..28520
    if (row == "16") return 15000;  // 11000..20000
    return 35000;
}

Generator::Generator(std::string version, const std::map<char, int>& preset, bool still,
                     bool blocked, std::mt19937_64& rng)
    : version_(std::move(version)), still_(still), blocked_(blocked), rng_(rng) {
    // Start values differ from the panel's slider start positions, so a read pass shows.
    parameters_ = {start_frequency(version_), 80, 60, 40, 12, 20, 10, 2000};
    for (auto [letter, value] : preset)
        set(letter, value);
}

int Generator::index(char letter) {
    return static_cast<int>(letters.find(letter));
}

int Generator::value(char letter) const {
    if (letter == 't') return static_cast<int>(std::lround(poti_));
    return parameters_.at(index(letter));
}

void Generator::set(char letter, int value) {
    if (letter == 't') {
        poti_ = value;
        return;
    }
    parameters_.at(index(letter)) = value;
}

// How hard the output is driven, 0 to 1: power in percent times the ultrasonic power, which
// never quite drops the output to nothing.
double Generator::drive() const {
    if (!running_ || blocked_) return 0;
    return clamp01(parameters_[1] / 100.0) * (0.25 + 0.75 * clamp01(parameters_[7] / 4095.0));
}

void Generator::advance(double seconds) {
    const double level = drive();
    const bool driven = running_ && !blocked_;
    const double phase = driven ? 420 + 160 * level + shift_[1] : 0;
    const double current = driven ? 650 * level + shift_[0] : 0;
    const double ac_current = 900 * level;
    const double output_voltage = driven ? 820 * level + shift_[2] : 0;

    if (still_) {
        phase_ = phase, current_ = current, ac_current_ = ac_current;
        output_voltage_ = output_voltage, tracking_ = 30;
        return;
    }
    // First-order settling with a time constant of 0.4 s.
    const double k = clamp01(seconds / 0.4);
    phase_ += (phase - phase_) * k;
    current_ += (current - current_) * k;
    ac_current_ += (ac_current - ac_current_) * k;
    output_voltage_ += (output_voltage - output_voltage_) * k;
    // Tracking wanders about the centre within a band that grows with the tracking range.
    const double band = driven ? 1 + std::clamp(parameters_[6], 0, 30) / 3.0 : 0;
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    tracking_ = 30 + std::clamp(tracking_ - 30 + unit(rng_) * seconds * 4, -band, band);
    for (double& n : noise_)
        n = driven ? unit(rng_) * 3 : 0;

    poti_ += poti_direction_ * 5 * seconds;  // a full sweep in 20 s
    while (poti_ < 0 || poti_ > 100) {
        poti_ = poti_ < 0 ? -poti_ : 200 - poti_;
        poti_direction_ = -poti_direction_;
    }
}

Status Generator::status() const {
    Status s;
    s.phase = reading(phase_ + noise_[0], 999);
    s.current = reading(current_ + noise_[1], 700);
    s.tracking = reading(tracking_ + noise_[2] / 3, 60);
    s.ac_current = reading(ac_current_ + noise_[3], 999);
    s.output_voltage = reading(output_voltage_ + noise_[4], 999);
    if (!running_) {
        s.run_state = '0';
    } else if (scheduled_) {
        s.run_state = scheduled_;
    } else if (blocked_) {
        s.run_state = '2';
    } else {
        s.run_state = s.output_voltage >= 750 ? '3' : '1';
    }
    return s;
}

}  // namespace gensim
