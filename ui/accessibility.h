#pragma once

#include <QString>

#include "poll/generator_model.h"
#include "ui/view_controls.h"

// What a parameter's range is in the operator's words: "21435 to 40560 Hz", "10 to 1000 ms in
// steps of 10 ms", "0 to 30".
QString RangeText(const ParameterDescription& p, Range range);

// Each parameter's slider and box as a screen reader and a tip tell them: the caption over
// them, the unit and the range in force, which the generator's version code may change.
class ParameterDescriptions : public ModelObserver {
  public:
    ParameterDescriptions(const GeneratorModel& model, const ViewControls& controls);

    void RangeChanged(char letter, Range range) override;

  private:
    void Describe(const ParameterControls& row, Range range) const;

    const ViewControls& controls_;
};
