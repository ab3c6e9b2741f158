#pragma once
// The generator itself: its eight parameters, the potentiometer, the measurements and the run
// state, and how they move while it runs.

#include <array>
#include <map>
#include <random>
#include <string>

namespace gensim {

struct Status {
    int phase = 0;           // 0..999
    int current = 0;         // 0..700
    int tracking = 30;       // 0..60, 30 at the centre
    int ac_current = 0;      // 0..999
    int output_voltage = 0;  // 0..999; 750 and above is overvoltage
    char run_state = '0';    // '0' off, '1' on, '2' blocking, '3' overvoltage
};

class Generator {
  public:
    // preset holds start values by letter (f p w m s d r u, t for the poti); still turns off
    // noise and drift, so that the status follows from the parameters alone.
    Generator(std::string version, const std::map<char, int>& preset, bool still, bool blocked,
              std::mt19937_64& rng);

    const std::string& version() const { return version_; }
    // One of f p w m s d r u, or t for the potentiometer.
    int value(char letter) const;
    void set(char letter, int value);
    void start() { running_ = true; }
    void stop() { running_ = false; }
    void toggle_block() { blocked_ = !blocked_; }
    // A run state a started generator reports whatever its readings, as a schedule plays it;
    // 0 for none.
    void set_scheduled_state(char state) { scheduled_ = state; }
    char scheduled_state() const { return scheduled_; }
    // A load on the output: added to current, phase and output voltage while it is driven.
    void set_shift(int current, int phase, int output_voltage) {
        shift_ = {double(current), double(phase), double(output_voltage)};
    }
    // Lets seconds of life pass: measurements settle towards what the parameters ask for,
    // with a little noise, and the potentiometer drifts.
    void advance(double seconds);
    Status status() const;

  private:
    static constexpr int count = 8;
    static int index(char letter);
    double drive() const;

    std::string version_;
    std::array<int, count> parameters_{};
    bool still_;
    bool blocked_;
    bool running_ = false;
    char scheduled_ = 0;
    std::mt19937_64& rng_;
    double poti_ = 50;
    double poti_direction_ = 1;
    // Settled readings, and the noise laid over them in the latest step.
    double phase_ = 0, current_ = 0, ac_current_ = 0, output_voltage_ = 0, tracking_ = 30;
    std::array<double, 5> noise_{};
    // Current, phase and output voltage of the load.
    std::array<double, 3> shift_{};
};

// The start frequency for a version code: inside the range the panel allows for that code.
int start_frequency(const std::string& version);

}  // namespace gensim
