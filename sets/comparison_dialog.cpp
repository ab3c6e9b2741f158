/*
 * Builds the dialog that sets a parameter set against the current values before it is applied, and
 * reports the operator's choice. confirm_set stacks, from top to bottom, the set's origin, a note
 * on differing version codes, the parameters, the process windows, the reference run and the
 * buttons, nearly all of it as labels made by Cell. It only reads the Comparison and applies
 * nothing itself: the caller acts on the returned bool.
 */
#include "sets/comparison_dialog.h"

#include <cstddef>

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/window/translated.h"
#include "poll/edit_text.h"

namespace {

// Version codes are bytes from the line; Latin-1 shows each one as one character.
QString shown_code(const std::string& code) {
    return QString::fromLatin1(code.data(), qsizetype(code.size()));
}

// The label is made without a parent; the layout it is added to hands it to the dialog. The object
// name lets a single cell be found among its siblings, so the names below are built from the
// parameter's letter or the limit's name.
QLabel* Cell(const QString& text, const QString& name, bool bold = false) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

}  // namespace

// Either code may be empty, and each case has its own wording: a set saved from "A" with no
// generator heard gives "Saved from A; no generator has given its version code yet." Two empty
// codes count as equal and give no note.
std::string version_note(const std::string& set_version, const std::string& generator_version) {
    if (set_version == generator_version) return {};
    const QString code = QString::fromStdString(set_version);
    const QString from = set_version.empty() ? QCoreApplication::translate("Sets", "before any version code was read")
                                             : QCoreApplication::translate("Sets", "from %1").arg(code);
    const QString here = generator_version.empty()
                             ? QCoreApplication::translate("Sets", "no generator has given its version code yet")
                             : QCoreApplication::translate("Sets", "the generator here is %1")
                                   .arg(QString::fromStdString(generator_version));
    return QCoreApplication::translate("Sets", "Saved %1; %2.").arg(from, here).toStdString();
}

bool confirm_set(QWidget* parent, const Comparison& c) {
    // The dialog lives on the stack and owns the widgets and layouts below, so they all go when
    // this function returns.
    QDialog dialog(parent);
    dialog.setObjectName("set_comparison");
    dialog.setWindowTitle(QCoreApplication::translate("Sets", "Apply parameter set"));
    auto* layout = new QVBoxLayout(&dialog);

    const QString source =
        c.set_version.empty() ? QCoreApplication::translate("Sets", "no version code") : shown_code(c.set_version);
    layout->addWidget(Cell(QCoreApplication::translate("Sets", "%1\nsaved %2 from %3")
                               .arg(QString::fromStdString(c.file),
                                    QString::fromStdString(c.saved_at), source),
                           "heading"));
    // Equal codes leave the note empty, and then no label is added, so no blank row appears.
    if (const std::string note = version_note(c.set_version, c.generator_version); !note.empty())
        layout->addWidget(Cell(shown_code(note), "version_note", true));

    auto* grid = new QGridLayout;
    grid->addWidget(Cell(QCoreApplication::translate("Sets", "Parameter"), "", true), 0, 0);
    grid->addWidget(Cell(QCoreApplication::translate("Sets", "Now"), "", true), 0, 1);
    grid->addWidget(Cell(QCoreApplication::translate("Sets", "Set"), "", true), 0, 2);
    // now and set are indexed as parameter_table is, so the order of that table is both the order
    // of the rows and the link between a caption and its values.
    for (std::size_t i = 0; i < parameter_table.size(); ++i) {
        const char letter = parameter_table[i].letter;
        // The stored values are compared, not the texts shown.
        const bool changed = c.now[i] != c.set[i];
        const QString key(letter);
        // Row 0 holds the headings.
        const int row = int(i) + 1;
        grid->addWidget(Cell(QCoreApplication::translate("Panel", parameter_table[i].caption),
                             "caption_" + key, changed), row, 0);
        grid->addWidget(Cell(QString::fromStdString(edit_text(letter, c.now[i])), "now_" + key),
                        row, 1);
        grid->addWidget(
            Cell(QString::fromStdString(edit_text(letter, c.set[i])), "set_" + key, changed), row,
            2);
        // An unchanged parameter still gets its mark cell, with an empty text, so that each row
        // has the same four named cells.
        grid->addWidget(Cell(changed ? QCoreApplication::translate("Sets", "changed") : QString(), "mark_" + key, changed), row, 3);
    }
    layout->addLayout(grid);

    auto* limits = new QGridLayout;
    limits->addWidget(Cell(no_limits(c.limits) ? QCoreApplication::translate("Sets", "Process windows: none")
                                           : QCoreApplication::translate("Sets", "Process windows"),
                           "limits_heading", true),
                      0, 0, 1, 3);
    // Counts only the limits the set brings, so the rows close up where limits are left out. After
    // the loop it is the first free row, which the energy note takes.
    int row = 1;
    for (std::size_t i = 0; i < c.limits.size(); ++i) {
        if (!c.limits[i]) continue;
        const QString name = limit_table[i].name;
        limits->addWidget(Cell(name, "limit_" + name), row, 0);
        limits->addWidget(
            Cell(QCoreApplication::translate("Sets", "suspect outside %1")
                     .arg(Translated("Sets", window_text(c.limits[i]->inner))),
                 "inner_" + name),
            row, 1);
        limits->addWidget(
            Cell(QCoreApplication::translate("Sets", "reject outside %1")
                     .arg(Translated("Sets", window_text(c.limits[i]->outer))),
                 "outer_" + name),
            row, 2);
        ++row;
    }
    // limit_index answers a name it does not know with a negative number, which the cast would
    // turn into a huge index; this name must therefore stay in limit_table.
    if (c.limits[std::size_t(limit_index("relative_energy"))])
        limits->addWidget(
            Cell(QCoreApplication::translate("Sets", "relative_energy: current \u00d7 output voltage \u00d7 seconds between\n"
                                             "status replies; the protocol gives no watts, so "
                                             "it only compares runs."),
                 "energy_note"),
            row, 0, 1, 3);
    // Nesting the grid in the dialog's layout is what gives its labels their parent.
    layout->addLayout(limits);
    layout->addWidget(Cell(c.reference ? QCoreApplication::translate("Sets", "Reference run: %1")
                                             .arg(Translated("Sets", reference_text(*c.reference)))
                                       : QCoreApplication::translate("Sets", "Reference run: none"),
                           "reference_note"));

    if (c.waits_for_read_pass)
        layout->addWidget(
            Cell(QCoreApplication::translate("Sets", "A read pass has yet to bring in the generator's values: the "
                                             "set\nis applied right after it, so that they do "
                                             "not overwrite it."),
                 "waiting_note"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // The accept role makes a click raise the box's accepted signal, which is connected below to
    // close the dialog.
    buttons->addButton(QCoreApplication::translate("Sets", "Apply"), QDialogButtonBox::AcceptRole)->setObjectName("apply");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Blocks until the dialog closes. Cancel, Escape and the window's close button all give false.
    return dialog.exec() == QDialog::Accepted;
}
