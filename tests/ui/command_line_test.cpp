// The option table: what each command line asks of the panel, and how a bad one is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/files.h"
#include "platform/core/shown_text.h"
#include "ui/command_line.h"

namespace {

// Runs ParseCommandLine on made-up command lines and checks the CommandLine it returns; no panel
// is opened. An unset exit_code means that the panel is to start with the options found, a set one
// that the program ends with that code and has its text in output. Two tables cover the plain
// options. The later tests write parameter sets into a temporary folder, as set_json gives them or
// with a number changed in the text, and have --load or --limits read them back. Many messages are
// compared word for word, so new wording in the parser has to be followed here.
struct RunCase {
    std::vector<std::string> arguments;
    // Unset and empty differ: no --port at all leaves nullopt, while --port with an empty value
    // gives "".
    std::optional<std::string> port;
    bool connect;
    std::optional<std::string> trace;
};

TEST(CommandLine, OptionsThatStartThePanel) {
    // An option that needs a value takes the next argument whatever it looks like, so --port -c
    // names a port "-c" and does not connect. Of two --port the last one counts, and a closing --
    // with nothing after it is accepted.
    const RunCase cases[] = {
        {{}, std::nullopt, false, std::nullopt},
        {{"--port", "/tmp/quorvane-gensim"}, "/tmp/quorvane-gensim", false, std::nullopt},
        {{"--port=/dev/ttyUSB0", "--connect"}, "/dev/ttyUSB0", true, std::nullopt},
        {{"-p", "COM3", "-c"}, "COM3", true, std::nullopt},
        {{"-pCOM4"}, "COM4", false, std::nullopt},
        {{"--connect"}, std::nullopt, true, std::nullopt},
        {{"--port", ""}, "", false, std::nullopt},
        {{"--port", "a", "--port", "b"}, "b", false, std::nullopt},
        {{"--port", "-c"}, "-c", false, std::nullopt},
        {{"--trace", "-"}, std::nullopt, false, "-"},
        {{"-t", "run.trace", "--port=COM2"}, "COM2", false, "run.trace"},
        {{"--trace=/var/tmp/a b.log", "--"}, std::nullopt, false, "/var/tmp/a b.log"},
    };
    for (const auto& c : cases) {
        // The first element stands for the program's name, as argv[0] does; the parser does not
        // count it as an argument.
        std::vector<std::string> arguments = {"quorvane"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const CommandLine options = ParseCommandLine(arguments);
        // A refusal explains itself in output, so a failure here prints that text.
        EXPECT_FALSE(options.exit_code.has_value()) << options.output;
        EXPECT_EQ(options.port, c.port);
        EXPECT_EQ(options.connect, c.connect);
        EXPECT_EQ(options.trace, c.trace);
    }
}

// A command line that ends the program before a panel starts: with 0 when it got what it asked
// for, with 2 when it is refused.
struct EndCase {
    std::vector<std::string> arguments;
    int exit_code;
    std::string output;  // a regular expression the whole output matches
};

TEST(CommandLine, OptionsThatEndTheProgramAtOnce) {
    // The tail that follows each refusal, as a regular expression: brackets and full stops are
    // escaped to stand for themselves. Its leading line break ends the line of the message itself.
    const std::string refused =
        "\nUsage: quorvane \\[OPTION\\]\\.\\.\\.\nTry 'quorvane --help' "
        "for more information\\.\n";
    // A wrong option beats --help, which then prints no help and gives 2. After -- even --port is
    // a plain argument, and the panel takes none. An empty trace name is refused, although the
    // table above lets an empty port name through.
    const EndCase cases[] = {
        {{"--version"}, 0, "quorvane [0-9]+\\.[0-9]+\\.[0-9]+\n"},
        {{"-v"}, 0, "quorvane [0-9]+\\.[0-9]+\\.[0-9]+\n"},
        {{"--bogus"}, 2, "quorvane: Unknown option 'bogus'\\." + refused},
        {{"-x"}, 2, "quorvane: Unknown option 'x'\\." + refused},
        {{"--help", "--bogus"}, 2, "quorvane: Unknown option 'bogus'\\." + refused},
        {{"--port"}, 2, "quorvane: Missing value after '--port'\\." + refused},
        {{"--connect=yes"}, 2, "quorvane: Unexpected value after '--connect'\\." + refused},
        {{"COM1"}, 2, "quorvane: unexpected argument 'COM1'" + refused},
        {{"--", "--port"}, 2, "quorvane: unexpected argument '--port'" + refused},
        {{"--trace="},
         2,
         "quorvane: the trace needs a file name, or - for standard error" + refused},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"quorvane"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const CommandLine options = ParseCommandLine(arguments);
        // Stops the test here when there is no code, since the next line reads the optional's
        // value.
        ASSERT_TRUE(options.exit_code.has_value());
        EXPECT_EQ(*options.exit_code, c.exit_code);
        // regex_match has to cover the output from end to end, so an extra line before or after
        // the message fails too.
        EXPECT_TRUE(std::regex_match(options.output, std::regex(c.output))) << options.output;
    }
}

TEST(CommandLine, HelpNamesEveryOption) {
    for (const char* help : {"--help", "-h"}) {
        const CommandLine options = ParseCommandLine({"quorvane", help});
        ASSERT_TRUE(options.exit_code.has_value());
        EXPECT_EQ(*options.exit_code, 0);
        // Since the printed text equals CommandLineHelp(), the checks on that function's text
        // below hold for both spellings of the option.
        EXPECT_EQ(options.output, CommandLineHelp());
    }
    const std::string help = CommandLineHelp();
    // rfind from position 0 can match only at the very start, so this asks whether the help begins
    // with the usage line.
    EXPECT_EQ(help.rfind("Usage: quorvane [OPTION]...\n", 0), 0u);
    for (const char* option : {"--port NAME", "--connect", "--trace FILE", "--load FILE",
                               "--limits FILE", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
        // The ports as the system names them.
#ifdef _WIN32
    EXPECT_NE(help.find("(COM3)"), std::string::npos) << help;
    EXPECT_EQ(help.find("/dev"), std::string::npos) << help;
#else
    EXPECT_NE(help.find("/dev/serial/by-id/"), std::string::npos) << help;
#endif
}

// Writes text to a file in dir and returns its path.
std::string Put(const QTemporaryDir& dir, const char* name, const std::string& text) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    // Written with its size and without the text mode of QFile, so the bytes land unchanged on
    // every system. The file closes when the function returns, which puts the whole text on disk
    // before a caller parses it.
    file.write(text.data(), qint64(text.size()));
    return file.fileName().toStdString();
}

// An SR014's set: its frequency lies above the layout's range and inside the SR014's.
const ParameterSet kSr14Set{
    "SR014", "2026-03-14T09:26:53+01:00", {45000, 80, 50, 40, 7, 3, 12, 2000}};

TEST(CommandLine, LoadChecksTheSetAtStartAndKeepsItForTheFirstReadPass) {
    QTemporaryDir dir;
    const std::string path = Put(dir, "sr14.json", set_json(kSr14Set));
    // Only the first list names its type: the loop deduces its element type from it, which bare
    // braces alone would not allow.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"quorvane", "--load", path},
          {"quorvane", "--load=" + path, "--connect"},
          {"quorvane", "-l", path}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const CommandLine options = ParseCommandLine(arguments);
        ASSERT_FALSE(options.exit_code.has_value()) << options.output;
        ASSERT_TRUE(options.load.has_value());
        EXPECT_EQ(options.load->file, path);
        // The frequency of 45000 lies above the layout's 40560, so the set passes only because it
        // is checked against the range of its own version code.
        EXPECT_EQ(options.load->set.values, kSr14Set.values);
        EXPECT_EQ(options.load->set.version_code, "SR014");
    }
    EXPECT_FALSE(ParseCommandLine({"quorvane"}).load.has_value());
}

TEST(CommandLine, ASetThatFailsAtStartEndsTheProgramWithCode2AndEveryProblem) {
    QTemporaryDir dir;
    // Only the version code differs from the good set, so the frequency is the one value that can
    // fall out of range.
    ParameterSet sr10 = kSr14Set;
    sr10.version_code = "SR010";
    // A code that no generator has does not stop the check: the set is held to 21435..40560, the
    // same range as for SR010.
    ParameterSet unknown = kSr14Set;
    unknown.version_code = "XY999";
    struct Case {
        std::string path;
        std::string problems;
    };
    const Case cases[] = {
        {Put(dir, "garbage.json", "not a set"),
         "  file: not JSON (illegal value at byte 1); allowed: a JSON object\n"},
        // Checked against its own generator's range: an SR010's is the layout's.
        {Put(dir, "sr10.json", set_json(sr10)),
         "  parameters.frequency.value: 45000; allowed: a whole number in 21435..40560 Hz\n"},
        {Put(dir, "unknown.json", set_json(unknown)),
         "  parameters.frequency.value: 45000; allowed: a whole number in 21435..40560 Hz\n"},
        {Put(dir, "two.json",
             [] {
                 std::string text = set_json(kSr14Set);
                 // The searched text is 11 characters long, 9 up to the number and 2 digits, so
                 // just the number is swapped. 12 becomes 31, one above the tracking range's top
                 // of 30.
                 text.replace(text.find("\"value\": 12"), 11, "\"value\": 31");
                 // 8.5 lies within 0..100 but is no whole number. Power is changed second and yet
                 // reported first: the order of the edits does not matter, and the check goes on
                 // after its first problem.
                 text.replace(text.find("\"value\": 80"), 11, "\"value\": 8.5");
                 return text;
             }()),
         "  parameters.power.value: 8.5; allowed: a whole number in 0..100 %\n"
         "  parameters.tracking_range.value: 31; allowed: a whole number in 0..30\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // --connect stands beside the bad set to show that it does not get the panel started.
        const CommandLine options = ParseCommandLine({"quorvane", "--connect", "--load", c.path});
        ASSERT_TRUE(options.exit_code.has_value());
        EXPECT_EQ(*options.exit_code, 2);
        EXPECT_EQ(options.output,
                  "quorvane: " + c.path + ": the parameter set is refused:\n" + c.problems);
    }

    const std::string missing = dir.filePath("none.json").toStdString();
    const CommandLine options = ParseCommandLine({"quorvane", "--load", missing});
    // An empty optional is unequal to any number, so this fails without a check for a value first.
    EXPECT_EQ(options.exit_code, 2);
    // Only the start is compared; the reason inside the brackets is left open.
    EXPECT_EQ(options.output.rfind("quorvane: " + missing +
                                       ": the parameter set is refused:\n"
                                       "  file: cannot be read (",
                                   0),
              0u)
        << options.output;
    EXPECT_EQ(ParseCommandLine({"quorvane", "--load"}).exit_code, 2);
}

// File names are bytes: one that is not UTF-8 reaches the panel as the system gave it, and
// --load reads the file by it.
TEST(CommandLine, NamesThatAreNotUtf8AreKeptByteForByte) {
    // In UTF-8 the byte E9 opens a sequence of three, and here no continuation byte follows it, so
    // the name is not valid.
    const std::string name = "caf\xe9";
    const CommandLine options =
        ParseCommandLine({"quorvane", "--record", name + ".csv", "--trace=" + name + ".trace", "-p",
                          "/dev/" + name});
    ASSERT_FALSE(options.exit_code.has_value()) << options.output;
    EXPECT_EQ(options.record, name + ".csv");
    EXPECT_EQ(options.trace, name + ".trace");
    EXPECT_EQ(options.port, "/dev/" + name);
    // The first four bytes are U+1F4C8, which takes two units in UTF-16; ED A0 80 is the lone
    // surrogate U+D800, which UTF-8 does not allow. Both have to come back as the same bytes.
    EXPECT_EQ(
        ParseCommandLine({"quorvane", "--record", "\xf0\x9f\x93\x88 \xed\xa0\x80.csv"}).record,
        "\xf0\x9f\x93\x88 \xed\xa0\x80.csv")
        << "a character beyond 16 bits and an encoded surrogate";

    QTemporaryDir dir;
    // Joined as bytes: Put would take the name through a QString, which replaces the stray byte.
    const std::string path = dir.path().toStdString() + "/" + name + ".json";
    // Made as the panel names a file, which on Windows is UTF-16 from UTF-8.
    std::ofstream(FilePath(path)) << set_json(kSr14Set);
    const CommandLine loaded = ParseCommandLine({"quorvane", "--load", path});
    ASSERT_FALSE(loaded.exit_code.has_value()) << loaded.output;
    ASSERT_TRUE(loaded.load.has_value());
    EXPECT_EQ(loaded.load->file, path);
    EXPECT_EQ(loaded.load->set.values, kSr14Set.values);

    const CommandLine stray = ParseCommandLine({"quorvane", name});
    // Said on a terminal: a byte that is not UTF-8 is shown escaped.
    EXPECT_EQ(stray.output.rfind("quorvane: unexpected argument '" + shown_text(name) + "'\n", 0),
              0u)
        << stray.output;
}

// --limits takes the process windows of a set file alone; a file that fails its check, or has
// no limits to give, ends the program with 2.
TEST(CommandLine, LimitsAreTakenFromASetFileAlone) {
    QTemporaryDir dir;
    ParameterSet with = kSr14Set;
    // The inner window 300..400 lies within the outer one, 250..450.
    with.limits[std::size_t(limit_index("current_mean"))] = Limit{{300, 400}, {250, 450}};
    const std::string path = Put(dir, "limits.json", set_json(with));
    const CommandLine options = ParseCommandLine({"quorvane", "--limits", path});
    ASSERT_FALSE(options.exit_code.has_value()) << options.output;
    ASSERT_TRUE(options.limits.has_value());
    // Compares the whole table, so the entries left alone must come back unchanged too.
    EXPECT_EQ(options.limits->limits, with.limits);
    EXPECT_FALSE(options.load.has_value()) << "its parameters are not applied";

    const std::string none = Put(dir, "none.json", set_json(kSr14Set));
    const CommandLine without = ParseCommandLine({"quorvane", "--limits=" + none});
    EXPECT_EQ(without.exit_code, 2);
    // The set itself is sound, so the message differs from that of a refused set and lists no
    // problems.
    EXPECT_EQ(without.output, "quorvane: " + none + ": the parameter set has no limits\n");

    // A reference run alone is something to judge by.
    ParameterSet referenced = kSr14Set;
    // The set copied here has no limits, as the refusal above shows, so it is accepted for its
    // reference alone.
    referenced.reference = ReferenceRun{{{0, {500, 300, 400}}, {100, {500, 300, 400}}},
                                        {std::nullopt, 10, std::nullopt}};
    const std::string reference = Put(dir, "reference.json", set_json(referenced));
    const CommandLine taken = ParseCommandLine({"quorvane", "--limits", reference});
    ASSERT_TRUE(taken.limits.has_value()) << taken.output;
    EXPECT_EQ(taken.limits->reference, referenced.reference);

    std::string text = set_json(with);
    // Raises the inner max from 400 to 500, past the outer max of 450, which the search does not
    // match.
    text.replace(text.find("\"max\": 400"), 10, "\"max\": 500");
    const std::string wide = Put(dir, "wide.json", text);
    const CommandLine refused = ParseCommandLine({"quorvane", "--limits", wide});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.output, "quorvane: " + wide +
                                  ": the parameter set is refused:\n"
                                  "  limits.current_mean.inner.max: 500; allowed: at most the "
                                  "outer max 450\n");
}

// The link doctor from the command line: the checks printed, and a failing one ends with 1.
TEST(CommandLineDiagnose, PrintsTheChecksAndFailsWhenOneFails) {
    const CommandLine missing = ParseCommandLine({"quorvane", "--diagnose", "/dev/quorvane-none"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.output.find("FAIL  device: /dev/quorvane-none is not there\n"),
              std::string::npos)
        << missing.output;
    // A bare name is looked up in /dev: ptmx is reported as /dev/ptmx.
    const CommandLine ptmx = ParseCommandLine({"quorvane", "-d", "ptmx"});
    EXPECT_EQ(ptmx.exit_code, 1);
    EXPECT_NE(ptmx.output.find("FAIL  device: /dev/ptmx is the pseudo-terminal multiplexer"),
              std::string::npos)
        << ptmx.output;
}

}  // namespace
