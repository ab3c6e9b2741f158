// The option table: what each command line asks of the panel, and how a bad one is refused.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ui/command_line.h"

namespace {

struct RunCase {
    std::vector<std::string> arguments;
    std::optional<std::string> port;
    bool connect;
    std::optional<std::string> trace;
};

TEST(CommandLine, OptionsThatStartThePanel) {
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
        std::vector<std::string> arguments = {"quorvane"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const CommandLine options = ParseCommandLine(arguments);
        EXPECT_FALSE(options.exit_code.has_value()) << options.output;
        EXPECT_EQ(options.port, c.port);
        EXPECT_EQ(options.connect, c.connect);
        EXPECT_EQ(options.trace, c.trace);
    }
}

struct EndCase {
    std::vector<std::string> arguments;
    int exit_code;
    std::string output;  // a regular expression the whole output matches
};

TEST(CommandLine, OptionsThatEndTheProgramAtOnce) {
    const std::string refused =
        "\nUsage: quorvane \\[OPTION\\]\\.\\.\\.\nTry 'quorvane --help' "
        "for more information\\.\n";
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
        ASSERT_TRUE(options.exit_code.has_value());
        EXPECT_EQ(*options.exit_code, c.exit_code);
        EXPECT_TRUE(std::regex_match(options.output, std::regex(c.output))) << options.output;
    }
}

TEST(CommandLine, HelpNamesEveryOption) {
    for (const char* help : {"--help", "-h"}) {
        const CommandLine options = ParseCommandLine({"quorvane", help});
        ASSERT_TRUE(options.exit_code.has_value());
        EXPECT_EQ(*options.exit_code, 0);
        EXPECT_EQ(options.output, CommandLineHelp());
    }
    const std::string help = CommandLineHelp();
    EXPECT_EQ(help.rfind("Usage: quorvane [OPTION]...\n", 0), 0u);
    for (const char* option : {"--port NAME", "--connect", "--trace FILE", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
