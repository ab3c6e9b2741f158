// The note of the changes a lost line kept from the generator: whole sentences, one for a
// single change and one for several, the list joined in the window's language. English where
// no translation is installed, as tests and files read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTranslator>

#include "platform/window/translated.h"
#include "poll/operator_notes.h"

namespace {

// One row: the changes as letter and number pairs, and the whole sentence expected for them in
// each language.
struct DroppedNote {
    const char* name;
    std::vector<DroppedChange> changes;
    const char* english;
    const char* german;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DroppedNote; a failing row is then shown by its name.
void PrintTo(const DroppedNote& c, std::ostream* out) {
    *out << c.name;
}

class DroppedNotes : public ::testing::TestWithParam<DroppedNote> {};

TEST_P(DroppedNotes, AreOneSentenceInEachLanguage) {
    const DroppedNote& c = GetParam();
    const Message note = dropped_changes_text("/dev/ttyUSB0", c.changes);
    EXPECT_EQ(note.English(), c.english);
    // With no translator installed yet, the lookup must fall back to the English text, so this
    // check has to come before the German one.
    EXPECT_EQ(Translated("Panel", note).toStdString(), c.english);

    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    QCoreApplication::installTranslator(&german);
    // The text is copied out while the translator is installed, and the translator is taken out
    // before the comparison, so the next row's English check again runs without it.
    const std::string shown = Translated("Panel", note).toStdString();
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(shown, c.german);
}

// One, two and three changes reach the singular wording, the bare "and" and the comma before it.
// The number shown is not always the one stored: {'w', 5} reads as 50 ms, while {'s', 3} stays 3.
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, DroppedNotes,
    ::testing::Values(
        DroppedNote{"one",
                    {{'p', 100}},
                    "Power 100 % was not sent: the line to /dev/ttyUSB0 was lost. Set it again "
                    "once the line is back.",
                    "Leistung 100 % wurde nicht gesendet: Die Verbindung zu /dev/ttyUSB0 ging "
                    "verloren. Erneut einstellen, sobald sie wieder steht."},
        DroppedNote{"two",
                    {{'f', 35000}, {'w', 5}},
                    "Frequency 35000 Hz and PWM period 50 ms were not sent: the line to "
                    "/dev/ttyUSB0 was lost. Set them again once the line is back.",
                    "Frequenz 35000 Hz und PWM-Periode 50 ms wurden nicht gesendet: Die "
                    "Verbindung zu /dev/ttyUSB0 ging verloren. Erneut einstellen, sobald sie "
                    "wieder steht."},
        DroppedNote{"three",
                    {{'p', 100}, {'s', 3}, {'u', 4095}},
                    "Power 100 %, Fast sweeping 3 and Ultrasonic power 4095 were not sent: the "
                    "line to /dev/ttyUSB0 was lost. Set them again once the line is back.",
                    "Leistung 100 %, Schnelles Wobbeln 3 und Ultraschallleistung 4095 wurden "
                    "nicht gesendet: Die Verbindung zu /dev/ttyUSB0 ging verloren. Erneut "
                    "einstellen, sobald sie wieder steht."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
