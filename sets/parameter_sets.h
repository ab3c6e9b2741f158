#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QRect>

#include "platform/window/form.h"
#include "poll/generator_model.h"
#include "sets/parameter_set.h"

class QPushButton;

// Where the window's layout puts the two buttons.
struct SetButtonPlaces {
    QRect save, load;
};

// Saving and loading parameter sets on the panel: Ctrl+S and Ctrl+O, and the two buttons
// "Save set" and "Load set" where the window's layout places them.
//
// Save writes the sliders' positions, the version code and the time to a file chosen in a
// dialog. Load checks the whole file against the parameters' ranges now, shows the set beside
// the values now, and on Apply hands the eight values to the model as the operator's acts, so
// all eight parameters are pending and the next write step sends them. A set refused lists
// every problem and changes nothing. A set brings its process windows with it: once applied,
// they are the ones its runs are judged by.
//
// A set applied before the read-back of a read pass (before Connect, or in the first 11 ticks
// after Connect or Read) waits for it, so that the generator's answers do not overwrite it; it
// is applied when the model tells the read pass done, checked once more against the ranges,
// which the version code may have changed.
class ParameterSets : public QObject, public ModelObserver {
  public:
    ParameterSets(GeneratorModel& model, TForm& form, const SetButtonPlaces& places);

    void Save();
    void Load();
    // A set checked at start (--load FILE): applied after the next read-back, with no
    // comparison. A set that does not fit the ranges then is refused in the window and on
    // standard error.
    void ApplyAfterReadPass(const std::string& file, const ParameterSet& set);

    void ReadPassDone() override;

    // The process windows and the reference run of the set in force: those of the last set
    // applied, or taken alone (--limits). Save set writes them with the parameters.
    const RunLimits& Limits() const { return limits_; }
    const std::optional<ReferenceRun>& Reference() const { return reference_; }
    void SetLimits(const RunLimits& limits, const std::optional<ReferenceRun>& reference);
    // A run's readings become the reference, with the tolerances of the one in force, or
    // kDefaultTolerance on each channel where none is.
    void TakeReference(const std::vector<ReferencePoint>& points);
    // Told whenever the process windows or the reference in force change.
    std::function<void(const RunLimits&, const std::optional<ReferenceRun>&)> OnLimits;

    QPushButton* SaveButton() const { return save_button_; }
    QPushButton* LoadButton() const { return load_button_; }

  private:
    struct Offer {
        std::string file;
        ParameterSet set;
        bool from_command_line;
    };

    void Apply(const Offer& offer);
    void Refuse(const std::string& file, const std::vector<SetProblem>& problems,
                bool from_command_line);
    void ShowBox(const QString& title, const QString& text);

    GeneratorModel& model_;
    TForm& form_;
    std::optional<Offer> waiting_;
    RunLimits limits_{};
    std::optional<ReferenceRun> reference_;
    QPushButton* save_button_;
    QPushButton* load_button_;
};
