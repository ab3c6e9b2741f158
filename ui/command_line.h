#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sets/parameter_set.h"

// What the command line asks of the panel. Without options the panel starts as it always
// does: the port kept from the last Connect ("COM1" the first time) in the port box and
// nothing sent until Connect is pressed. Values are the bytes the system gave, file names
// that are not UTF-8 included.
struct CommandLine {
    // Put into the port box once the window is up, in place of FormCreate's "COM1".
    std::optional<std::string> port;
    // Press Connect once the window is up.
    bool connect = false;
    // Where the line trace goes: a file, or "-" for standard error.
    std::optional<std::string> trace;
    // Where the process is recorded from the start: the CSV record, with its events and runs
    // beside it.
    std::optional<std::string> record;
    // A parameter set, checked at start, to apply after the first read pass once connected.
    struct StartSet {
        std::string file;
        ParameterSet set;
    };
    std::optional<StartSet> load;
    // The process windows of a set file, taken alone: its parameters are not applied.
    struct StartLimits {
        std::string file;
        RunLimits limits;
        std::optional<ReferenceRun> reference;
    };
    std::optional<StartLimits> limits;
    // MQTT settings for this run, by their kept keys (plant/mqtt_settings.h: broker, prefix,
    // name, ca_file, ...), over the ones kept from the settings dialog.
    std::map<std::string, std::string> mqtt;
    // The language of the window ("de", "en", "de_DE"), in place of the system's.
    std::optional<std::string> language;

    // Set when the program ends at once (help, version, bad option): its exit code, and
    // the text for standard output (code 0) or standard error (any other code).
    std::optional<int> exit_code;
    std::string output;
};

// The usage text of --help.
std::string CommandLineHelp();

// Reads the arguments, the program's name first. Follows the usual conventions: --name
// VALUE and --name=VALUE, short options, "--" ends the options. An unknown option, a missing
// value or a stray argument ends the program with code 2, and so does a set for --load that
// fails its check (read_set_file_before_connect), with every problem and the file's name,
// and a file for --limits that fails it or carries no limits.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
