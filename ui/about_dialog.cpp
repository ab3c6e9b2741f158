/*
 * Shows a modal About box over the given window and returns once it is closed. Two functions
 * compose the texts, one from build macros and Qt's version, the other by platform at compile
 * time; a helper turns each into a label, and these are stacked above the buttons. Texts for the
 * user go through one translation context.
 */
#include "ui/about_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "build_info.h"
#include "platform/window/form.h"

namespace {

// Gives the free functions here a tr() with the context "About", as they have no QObject class to
// take one from.
struct About {
    Q_DECLARE_TR_FUNCTIONS(About)
};

QString Facts() {
    // All values go into a single arg() call, so a '%' followed by a digit inside one is not taken
    // for a place marker. %5 is the Qt running now, %6 the one compiled against; they can differ.
    return About::tr("Quorvane %1\nOperator panel for an ultrasonic generator\n\n"
              "Build: commit %2 of %3, built %4\nQt %5 (built with Qt %6)")
        .arg(QUORVANE_BUILD_VERSION, QUORVANE_BUILD_COMMIT, QUORVANE_BUILD_COMMIT_DATE,
             QUORVANE_BUILD_DATE, qVersion(), QT_VERSION_STR);
}

// What the program ships under whose licence, and where the texts are.
QString Licences() {
    QString text =
        About::tr("Licences\n"
           "Quorvane: no licence has been granted; all rights are reserved by its copyright "
           "holders.\n"
           "Qt 6 (Core, Gui, Widgets, Svg): the GNU Lesser General Public License version 3, "
           "which adds to the GNU General Public License version 3.");
#ifdef _WIN32
    text += "\n" + About::tr("libmosquitto (MQTT): the Eclipse Public License 2.0 or, at your "
                             "choice, the Eclipse Distribution License 1.0; OpenSSL: the Apache "
                             "License 2.0.\n"
                             "MinGW-w64 runtime (libstdc++, libgcc): the GNU General Public "
                             "License version 3 with the GCC Runtime Library Exception 3.1; "
                             "winpthreads: the MIT licence and a BSD licence.\n"
                             "The texts are in the folder \"licenses\" beside quorvane.exe, and "
                             "THIRD-PARTY-NOTICES.txt says where each source is.");
#else
    text += "\n" + About::tr("libmosquitto (MQTT): the Eclipse Public License 2.0 or, at your "
                             "choice, the Eclipse Distribution License 1.0.\n"
                             "Quorvane's copyright is in /usr/share/doc/quorvane/copyright; the "
                             "licences of Qt and libmosquitto come with Debian's packages.");
#endif
    return text;
}

QLabel* Text(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Otherwise QLabel guesses whether a text is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Selectable for a support call, and reachable by Tab for a screen reader.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

}  // namespace

void ShowAbout(TForm& window) {
    // On the stack: exec() blocks until the box closes, so the captured reference stays valid, and
    // the child widgets go with the dialog.
    QDialog dialog(window.ClientWidget());
    dialog.setObjectName("about");
    dialog.setWindowTitle(About::tr("About Quorvane"));
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(Text(Facts(), "facts", &dialog));
    column->addWidget(Text(Licences(), "licences", &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QPushButton* about_qt = buttons->addButton(About::tr("About Qt"), QDialogButtonBox::HelpRole);
    about_qt->setToolTip(About::tr("Qt's own About box: its version and licences"));
    QObject::connect(about_qt, &QPushButton::clicked, &dialog, [&dialog] {
        QMessageBox::aboutQt(&dialog);
    });
    // Close has the reject role, so it arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    dialog.setFixedWidth(420);
    // The labels take focus too and come first; this puts the keyboard on Close when the box
    // opens.
    buttons->button(QDialogButtonBox::Close)->setFocus();
    dialog.exec();
}
