#include "poll/operator_notes.h"

std::string spoken_value(char letter, std::int32_t value) {
    const ParameterDescription& p = parameter(letter);
    return std::to_string(std::int64_t{value} * p.scale) + (*p.unit ? " " : "") + p.unit;
}

std::string dropped_changes_text(const std::string& port,
                                 const std::vector<DroppedChange>& changes) {
    std::string listed;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i > 0) listed += i + 1 == changes.size() ? " and " : ", ";
        listed += std::string(parameter(changes[i].letter).caption) + " " +
                  spoken_value(changes[i].letter, changes[i].value);
    }
    const bool one = changes.size() == 1;
    return listed + (one ? " was" : " were") + " not sent: the line to " + port +
           " was lost. Set " + (one ? "it" : "them") + " again once the line is back.";
}

std::string refused_move_text(const GeneratorModel& model, char letter) {
    const ParameterDescription& p = parameter(letter);
    std::string why;
    if (model.line_is_lost())
        why = "the line is lost";
    else if (model.answered(letter) && model.outside(letter))
        why = "the generator's " + spoken_value(letter, model.value(letter)) +
              " lies outside the slider's range";
    else if (!model.answered(letter))
        why = "the generator has not answered since the line was opened";
    else
        why = "the slider was moved into a new range";
    return std::string(p.caption) + " not moved: the slider does not stand at the generator's "
           "value (" + why + "). Drag the thumb or type the value into the box.";
}
