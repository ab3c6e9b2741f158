#include "sets/comparison_dialog.h"

#include <cstddef>

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "poll/edit_text.h"

namespace {

// Version codes are bytes from the line; Latin-1 shows each one as one character.
QString shown_code(const std::string& code) {
    return QString::fromLatin1(code.data(), qsizetype(code.size()));
}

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

std::string version_note(const std::string& set_version, const std::string& generator_version) {
    if (set_version == generator_version) return {};
    const std::string from =
        set_version.empty() ? "before any version code was read" : "from " + set_version;
    const std::string here = generator_version.empty()
                                 ? "no generator has given its version code yet"
                                 : "the generator here is " + generator_version;
    return "Saved " + from + "; " + here + ".";
}

bool confirm_set(QWidget* parent, const Comparison& c) {
    QDialog dialog(parent);
    dialog.setObjectName("set_comparison");
    dialog.setWindowTitle("Apply parameter set");
    auto* layout = new QVBoxLayout(&dialog);

    const QString source =
        c.set_version.empty() ? QString("no version code") : shown_code(c.set_version);
    layout->addWidget(Cell(QString::fromStdString(c.file) + "\nsaved " +
                               QString::fromStdString(c.saved_at) + " from " + source,
                           "heading"));
    if (const std::string note = version_note(c.set_version, c.generator_version); !note.empty())
        layout->addWidget(Cell(shown_code(note), "version_note", true));

    auto* grid = new QGridLayout;
    grid->addWidget(Cell("Parameter", "", true), 0, 0);
    grid->addWidget(Cell("Now", "", true), 0, 1);
    grid->addWidget(Cell("Set", "", true), 0, 2);
    for (std::size_t i = 0; i < parameter_table.size(); ++i) {
        const char letter = parameter_table[i].letter;
        const bool changed = c.now[i] != c.set[i];
        const QString key(letter);
        const int row = int(i) + 1;
        grid->addWidget(Cell(parameter_table[i].caption, "caption_" + key, changed), row, 0);
        grid->addWidget(Cell(QString::fromStdString(edit_text(letter, c.now[i])), "now_" + key),
                        row, 1);
        grid->addWidget(
            Cell(QString::fromStdString(edit_text(letter, c.set[i])), "set_" + key, changed), row,
            2);
        grid->addWidget(Cell(changed ? "changed" : "", "mark_" + key, changed), row, 3);
    }
    layout->addLayout(grid);

    auto* limits = new QGridLayout;
    limits->addWidget(Cell(no_limits(c.limits) ? "Process windows: none" : "Process windows",
                           "limits_heading", true),
                      0, 0, 1, 3);
    int row = 1;
    for (std::size_t i = 0; i < c.limits.size(); ++i) {
        if (!c.limits[i]) continue;
        const QString name = limit_table[i].name;
        limits->addWidget(Cell(name, "limit_" + name), row, 0);
        limits->addWidget(
            Cell("suspect outside " + QString::fromStdString(window_text(c.limits[i]->inner)),
                 "inner_" + name),
            row, 1);
        limits->addWidget(
            Cell("reject outside " + QString::fromStdString(window_text(c.limits[i]->outer)),
                 "outer_" + name),
            row, 2);
        ++row;
    }
    if (c.limits[std::size_t(limit_index("relative_energy"))])
        limits->addWidget(
            Cell("relative_energy: current \u00d7 output voltage \u00d7 seconds between\n"
                 "status replies; the protocol gives no watts, so it only compares runs.",
                 "energy_note"),
            row, 0, 1, 3);
    layout->addLayout(limits);
    layout->addWidget(
        Cell(c.reference ? "Reference run: " + QString::fromStdString(reference_text(*c.reference))
                         : "Reference run: none",
             "reference_note"));

    if (c.waits_for_read_pass)
        layout->addWidget(
            Cell("A read pass has yet to bring in the generator's values: the set\n"
                 "is applied right after it, so that they do not overwrite it.",
                 "waiting_note"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    buttons->addButton("Apply", QDialogButtonBox::AcceptRole)->setObjectName("apply");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}
