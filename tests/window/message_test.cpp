// A message filled with its arguments, in English and through a translator.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include "platform/core/message.h"
#include "platform/window/translated.h"
#include "tests/support/word_catalogue.h"

TEST(Message, TheArgumentsFillTheirPlacesInOnePass) {
    const struct {
        const char* text;
        std::vector<MessageArg> args;
        const char* filled;
    } cases[] = {
        {"The line to %1 was lost: %2",
         {"/dev/ttyUSB0", "I/O error"},
         "The line to /dev/ttyUSB0 was lost: I/O error"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 holds %2", {"50 %2", "x"}, "50 %2 holds x"},
        {"%1 and %2", {"only"}, "only and %2"},
        {"100 % and 50%", {}, "100 % and 50%"},
        {"ends in %", {"a"}, "ends in %"},
        {"Cannot open %1: %2",
         {"COM3", Message{"in use by %1", {"x%1"}}},
         "Cannot open COM3: in use by x%1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((Message{c.text, c.args}.English()), c.filled) << c.text;
}

// The two messages these tests translate.
const std::map<std::string, std::string> kGerman = {
    {"Alarms|%1 of %2", "%2: %1 \u00fcber"},
    {"Alarms|in use by %1", "belegt von %1"},
};

TEST(Message, TheWindowShowsItInItsLanguageAndTheFileInEnglish) {
    const WordCatalogue german(kGerman);
    const Message message{"%1 of %2", {"3", "x%1"}};
    EXPECT_EQ(Translated("Alarms", message).toStdString(), "x%1: 3 \u00fcber");
    EXPECT_EQ(Translated("Plant", message).toStdString(), "3 of x%1");
    EXPECT_EQ(message.English(), "3 of x%1");
}

// A message held by another is translated with it, in its context; its own arguments stay.
TEST(Message, AMessageInsideAnotherIsTranslatedWithIt) {
    const WordCatalogue german(kGerman);
    const Message message{"%1 of %2", {"3", Message{"in use by %1", {"%2"}}}};
    EXPECT_EQ(Translated("Alarms", message).toStdString(), "belegt von %2: 3 \u00fcber");
    EXPECT_EQ(message.English(), "3 of in use by %2");
    EXPECT_FALSE(message == (Message{"%1 of %2", {"3", "in use by %2"}}));
    // A decimal takes the window's decimal mark; a text that holds a full stop keeps it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(Translated("Plant", Message{"%1 s, %2", {MessageArg::Decimal("2.5"), "v1.2"}})
                  .toStdString(),
              "2,5 s, v1.2");
    EXPECT_EQ(DecimalText(35000.26, 1).toStdString(), "35000,3");
    QLocale::setDefault(before);
    const Message marked_elsewhere{"x: %1", {Message{"%1 of %2", {"1", "2"}}.In("Alarms")}};
    EXPECT_EQ(Translated("Plant", marked_elsewhere).toStdString(), "x: 2: 1 \u00fcber");
}
