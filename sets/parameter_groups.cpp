/*
 * Moves a slider on the program's behalf and reads all sliders into arrays in group order.
 */
#include "sets/parameter_groups.h"

#include <cstddef>

void take_value(const ParameterGroup& group, std::int32_t value) {
    TTrackBar* slider = group.slider;
    const int before = slider->Position();
    slider->SetPosition(value);
    // Setting 40 on a slider at 40 changes nothing, so the handler is called here; after a real
    // move that is left to SetPosition.
    if (slider->Position() == before && slider->OnChange) slider->OnChange(slider);
}

Values slider_positions(const ParameterGroups& groups) {
    Values values{};
    for (std::size_t i = 0; i < groups.size(); ++i)
        values[i] = groups[i].slider->Position();
    return values;
}

Ranges slider_ranges(const ParameterGroups& groups) {
    Ranges ranges{};
    for (std::size_t i = 0; i < groups.size(); ++i)
        ranges[i] = {groups[i].slider->Min(), groups[i].slider->Max()};
    return ranges;
}
