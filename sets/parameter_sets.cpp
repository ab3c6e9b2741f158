/*
 * Writes the model's eight parameters to a set file and brings a file's values back into the
 * model. Loading passes through the file check and the comparison dialog to Apply, at once or,
 * while the model has a read-back to come, by way of waiting_ until ReadPassDone. Apply checks the
 * values again before the first move, so a set is taken whole or refused with its problems. Limits
 * and reference are kept here beside the model; Apply and TakeReference both change them through
 * SetLimits, which tells OnLimits.
 */
#include "sets/parameter_sets.h"

#include <cstdio>
#include <utility>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include "platform/core/path_text.h"
#include "platform/core/shown_text.h"
#include "platform/window/desktop.h"
#include "platform/window/dispatch.h"
#include "platform/window/translated.h"
#include "sets/comparison_dialog.h"

namespace {

// The sliders' positions and ranges as the model holds them.
Values Positions(const GeneratorModel& model) {
    Values values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = model.position(parameter_table[i].letter);
    return values;
}

// Asked anew for each check and not kept, since ranges can change between Load and Apply.
Ranges RangesNow(const GeneratorModel& model) {
    Ranges ranges{};
    for (std::size_t i = 0; i < ranges.size(); ++i)
        ranges[i] = model.range(parameter_table[i].letter);
    return ranges;
}

// Only marked for translation here; the dialogs translate it when they open. The ";;" separates
// the two filters.
constexpr const char* kFilter = QT_TRANSLATE_NOOP("Sets", "Parameter sets (*.json);;All files (*)");

// caption and tip must be marked with QT_TRANSLATE_NOOP under "Sets" by the caller, as they are
// looked up here at run time. The client widget owns the button.
QPushButton* SetButton(TForm& form, const char* name, const char* caption, const char* tip,
                       const QRect& place) {
    auto* button = new QPushButton(QCoreApplication::translate("Sets", caption), form.ClientWidget());
    button->setObjectName(name);
    button->setToolTip(QCoreApplication::translate("Sets", tip));
    button->setGeometry(place);
    // The window puts them in its Tab order after its own controls.
    button->setFocusPolicy(Qt::StrongFocus);
    // A child added to a window already on screen stays hidden until it is shown.
    button->show();
    return button;
}

}  // namespace

ParameterSets::ParameterSets(GeneratorModel& model, TForm& form, const SetButtonPlaces& places)
    : model_(model),
      form_(form),
      save_button_(SetButton(form, "save_set", QT_TRANSLATE_NOOP("Sets", "Save set"),
                             QT_TRANSLATE_NOOP("Sets", "Save the eight parameters to a file (Ctrl+S)"), places.save)),
      load_button_(SetButton(form, "load_set", QT_TRANSLATE_NOOP("Sets", "Load set"),
                             QT_TRANSLATE_NOOP("Sets", "Load a parameter set from a file (Ctrl+O)"), places.load)) {
    // Button and shortcut share one run, so both go through Dispatch alike. With this as the
    // connection's context, neither calls in after this object is gone.
    const auto bind = [this, &form](QPushButton* button, QKeyCombination keys,
                                    void (ParameterSets::*act)()) {
        const auto run = [this, act] {
            Dispatch([this, act](TObject*) { (this->*act)(); }, &form_);
        };
        connect(button, &QPushButton::clicked, this, run);
        connect(new QShortcut(QKeySequence(keys), form.ClientWidget()), &QShortcut::activated, this,
                run);
    };
    bind(save_button_, Qt::CTRL | Qt::Key_S, &ParameterSets::Save);
    bind(load_button_, Qt::CTRL | Qt::Key_O, &ParameterSets::Load);
}

void ParameterSets::Save() {
    // For version SR014 on 14 March 2026 this ends in SR014-2026-03-14.json.
    const QString suggested =
        QDir(PathText(documents_folder()))
            .filePath(QString::fromStdString(suggested_set_name(
                model_.version(), QDate::currentDate().toString(Qt::ISODate).toStdString())));
    const QString path = QFileDialog::getSaveFileName(
        form_.ClientWidget(), QCoreApplication::translate("Sets", "Save parameter set"), suggested,
        QCoreApplication::translate("Sets", kFilter));
    if (path.isEmpty()) return;

    // Positions are read after the dialog has closed, so the set holds those of this moment. The
    // fixed offset makes ISO text carry it: 09:26:53+01:00, where plain local time would give
    // 09:26:53.
    const QDateTime now = QDateTime::currentDateTime();
    const ParameterSet set{
        model_.version(),
        now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toStdString(),
        Positions(model_), limits_, reference_};
    std::string error;
    // The message can promise the old file because write_set_file replaces it only on a complete
    // write.
    if (!write_set_file(PathBytes(path), set, error))
        ShowBox(QCoreApplication::translate("Sets", "Parameter set not saved"),
                QCoreApplication::translate("Sets", "%1 could not be written (%2); a file that was there is as it was.")
                    .arg(path, QString::fromStdString(error)));
}

void ParameterSets::Load() {
    const QString path =
        QFileDialog::getOpenFileName(form_.ClientWidget(), QCoreApplication::translate("Sets", "Load parameter set"),
                                     PathText(documents_folder()), QCoreApplication::translate("Sets", kFilter));
    if (path.isEmpty()) return;

    const std::string file = PathBytes(path);
    const SetCheck check = read_set_file(file, RangesNow(model_));
    if (!check.set) return Refuse(file, check.problems, false);
    const Comparison comparison{file,
                                check.set->saved_at,
                                check.set->version_code,
                                model_.version(),
                                Positions(model_),
                                check.set->values,
                                check.set->limits,
                                check.set->reference,
                                model_.read_back_to_come()};
    if (!confirm_set(form_.ClientWidget(), comparison)) return;

    const Offer offer{file, *check.set, false};
    // Asked again after the dialog, as the read-back may have ended while it was open. waiting_
    // holds one offer; a later one replaces it.
    if (model_.read_back_to_come())
        waiting_ = offer;
    else
        Apply(offer);
}

// Nothing is checked or moved here; that is left to Apply once ReadPassDone comes. The true sends
// a refusal to stderr too.
void ParameterSets::ApplyAfterReadPass(const std::string& file, const ParameterSet& set) {
    waiting_ = Offer{file, set, true};
}

// The read-back has already run: the set's moves are told after the read pass's end.
void ParameterSets::ReadPassDone() {
    // Emptied before Apply runs, so that one offer is applied once.
    if (waiting_) Apply(*std::exchange(waiting_, std::nullopt));
}

void ParameterSets::Apply(const Offer& offer) {
    // The frequency range may have changed since the set was checked.
    const std::vector<SetProblem> problems = check_values(offer.set.values, RangesNow(model_));
    // If frequency 35000 passed under a maximum of 40000 that is now 30000, the set stops here and
    // the other seven stay unmoved too.
    if (!problems.empty()) return Refuse(offer.file, problems, offer.from_command_line);
    for (std::size_t i = 0; i < parameter_table.size(); ++i)
        model_.Move(parameter_table[i].letter, offer.set.values[i]);
    // Replaces both, so a set without limits or reference clears the earlier ones.
    SetLimits(offer.set.limits, offer.set.reference);
}

void ParameterSets::SetLimits(const RunLimits& limits,
                              const std::optional<ReferenceRun>& reference) {
    limits_ = limits;
    reference_ = reference;
    if (OnLimits) OnLimits(limits_, reference_);
}

// A new run changes the points only: tolerances of an earlier reference carry over, and
// kDefaultTolerance fills them when there was none.
void ParameterSets::TakeReference(const std::vector<ReferencePoint>& points) {
    ReferenceRun taken{points, {}};
    taken.tolerance.fill(kDefaultTolerance);
    if (reference_) taken.tolerance = reference_->tolerance;
    SetLimits(limits_, taken);
}

void ParameterSets::Refuse(const std::string& file, const std::vector<SetProblem>& problems,
                           bool from_command_line) {
    if (from_command_line)
        std::fprintf(stderr, "quorvane: %s: refused, nothing applied:\n%s",
                     shown_text(file).c_str(), problem_lines(problems).c_str());
    // The operator reads the problems in his language; the fields keep the file's names.
    QString shown;
    // The three texts go into one arg call, so a "%1" inside a field or value is not filled in
    // again.
    for (const SetProblem& problem : problems)
        shown += "  " +
                 QCoreApplication::translate("Sets", kProblemLine)
                     .arg(QString::fromStdString(problem.field), Translated("Sets", problem.value),
                          Translated("Sets", problem.allowed)) +
                 "\n";
    ShowBox(QCoreApplication::translate("Sets", "Parameter set refused"),
            QCoreApplication::translate("Sets", "%1 is refused; nothing has changed.\n\n%2")
                .arg(QString::fromStdString(shown_text(file)), shown));
}

// open returns at once and callers run on while the box shows, so it lives on the heap and deletes
// itself when closed.
void ParameterSets::ShowBox(const QString& title, const QString& text) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, form_.ClientWidget());
    box->setObjectName("set_message");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
