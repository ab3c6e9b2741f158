#include "sets/parameter_controls.h"

#include <cstddef>

void take_value(const ParameterControl& control, std::int32_t value) {
    TTrackBar* slider = control.slider;
    const int before = slider->Position();
    slider->SetPosition(value);
    if (slider->Position() == before && slider->OnChange) slider->OnChange(slider);
}

Values slider_positions(const ParameterControls& controls) {
    Values values{};
    for (std::size_t i = 0; i < controls.size(); ++i)
        values[i] = controls[i].slider->Position();
    return values;
}

Ranges slider_ranges(const ParameterControls& controls) {
    Ranges ranges{};
    for (std::size_t i = 0; i < controls.size(); ++i)
        ranges[i] = {controls[i].slider->Min(), controls[i].slider->Max()};
    return ranges;
}
