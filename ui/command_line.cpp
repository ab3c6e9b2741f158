/*
 * Turns the program's arguments into start options for the panel, or into a text and an exit code
 * to end with. Arguments become Qt text for the parser, and the values used are turned back into
 * the bytes they came from. The checks follow a fixed order and the first that settles the matter
 * returns: parse errors, stray arguments, help, version, diagnosis, then the values and the set
 * files. The caller tells the two outcomes apart by exit_code, which is set when the program is to
 * end.
 */
#include "ui/command_line.h"

#include <algorithm>

#include <QCommandLineParser>
#include <QStringList>

#include "platform/core/shown_text.h"
#ifndef _WIN32
#include "platform/serial/device_path.h"
#include "platform/serial/link_doctor.h"
#endif
#include "platform/core/utf8.h"

namespace {

// Shared by the help and by a refusal, so both show the same first line.
constexpr const char* kUsage = "Usage: quorvane [OPTION]...\n";

// Written by hand, not made by QCommandLineParser, whose options below carry empty descriptions.
// An option added to the parser needs its lines here too, under the same platform condition.
constexpr const char* kOptions =
    "Operator panel for an ultrasonic generator on a serial line.\n"
    "\n"
#ifdef _WIN32
    "  -p, --port NAME    put NAME into the port box at start: a COM port as Windows\n"
    "                     names it in the Device Manager (COM3)\n"
#else
    "  -p, --port NAME    put NAME into the port box at start: COM1 to COM10, a device\n"
    "                     under /dev (ttyUSB0) or a path (/dev/serial/by-id/...)\n"
#endif
    "  -c, --connect      press Connect once the window is shown\n"
    "  -t, --trace FILE   write every frame sent and every read that returned bytes to\n"
    "                     FILE, appended to; - is standard error. At 64 MiB the file\n"
    "                     rolls over to FILE.1 (one previous file is kept)\n"
    "  -r, --record FILE  record the process to FILE (CSV, appended to) and its events and\n"
    "                     runs to FILE's .events.csv and .runs.csv beside it; a\n"
    "                     device is refused, a named pipe gets the header\n"
    "  -l, --load FILE    apply the parameter set in FILE after the first read pass once\n"
    "                     connected; a set that fails its check ends the program with 2\n"
    "      --limits FILE  judge every run by the process windows of the set in FILE,\n"
    "                     without applying its parameters; a set applied later brings\n"
    "                     its own\n"
    "      --lang LANG    show the window in LANG (de, en) instead of the system's\n"
    "                     language; files and this help stay as they are\n"
    "      --mqtt URL     publish to the MQTT broker at mqtt://host:port or\n"
    "                     mqtts://host:port (TLS)\n"
    "      --mqtt-prefix P        the topics' first levels (default quorvane)\n"
    "      --mqtt-name NAME       the generator's level (default: host and port)\n"
    "      --mqtt-ca FILE         the CA that signed the broker's certificate\n"
    "      --mqtt-cert FILE       the panel's certificate, when the broker asks for one\n"
    "      --mqtt-key FILE        its key\n"
    "      --mqtt-user NAME       the user name for the broker\n"
    "      --mqtt-password-file FILE  its password, on FILE's first line; FILE must be\n"
    "                     readable by its owner alone\n"
    "      --mqtt-keepalive S     seconds between signs of life (default 10)\n"
    "                     Ctrl+M sets and keeps them in the window\n"
#ifndef _WIN32
    "  -d, --diagnose PORT  check why PORT cannot be opened, vanishes or answers late\n"
    "                     (its node and access, brltty, an FTDI latency timer, another\n"
    "                     program holding it, a USB adapter without a serial number),\n"
    "                     print the checks and exit: 0 when all pass, 1 otherwise\n"
#endif
    "  -h, --help         show this help and exit\n"
    "  -v, --version      show the version and exit\n"
    "\n"
    "Without options the panel starts with the port that last connected in the port box\n"
    "(COM1 the first time) and waits for Connect. File names are used as given, in any\n"
    "encoding.\n";

// The parser works on text, the system gives bytes. A byte that is not part of UTF-8 (a file
// name in another encoding) travels through the parser as the lone surrogate U+DC80..U+DCFF
// and comes back as the same byte, so a name is used as the system gave it.
QString ArgumentText(std::string_view bytes) {
    QString text;
    while (!bytes.empty()) {
        // A length of 0 means the bytes do not begin with a valid sequence; otherwise n is how
        // many bytes the next character takes.
        const std::size_t n = utf8_sequence(bytes);
        if (n == 0) {
            // The byte 0xE4 becomes U+DCE4. The cast to unsigned char matters where char is
            // signed: a negative value would land below U+DC00 and not come back.
            text += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes.front())));
            // Gives up one byte, not the rest, so valid text after a stray byte is still read as
            // UTF-8.
            bytes.remove_prefix(1);
        } else {
            text += QString::fromUtf8(bytes.data(), qsizetype(n));
            bytes.remove_prefix(n);
        }
    }
    return text;
}

// The way back from ArgumentText: lone surrogates from U+DC80 to U+DCFF become single bytes, the
// rest is written as UTF-8.
std::string ArgumentBytes(const QString& text) {
    std::string bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Pairs have to be told first, as the second half of a real character can fall in the same
        // range: U+1F480 is D83D DC80 in UTF-16, and its DC80 is not an escaped byte.
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (!pair && c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
            bytes += char(c.unicode() - 0xDC00);
            continue;
        }
        // Both halves of a pair are converted together; one half alone has no valid UTF-8 form.
        const QByteArray utf8 = text.mid(i, pair ? 2 : 1).toUtf8();
        bytes.append(utf8.constData(), std::size_t(utf8.size()));
        // Steps over the low half, which is already written.
        if (pair) ++i;
    }
    return bytes;
}

// Setting exit_code, even to 0, is what makes this a result that ends the program.
CommandLine Ending(int code, std::string output) {
    CommandLine ending;
    ending.exit_code = code;
    ending.output = std::move(output);
    return ending;
}

// For a command line that is itself wrong. The reason may quote an argument, so it is first turned
// back to the bytes given and then passed through shown_text for display.
CommandLine Refused(const QString& why) {
    return Ending(2, "quorvane: " + shown_text(ArgumentBytes(why)) + "\n" + kUsage +
                         "Try 'quorvane --help' for more information.\n");
}

}  // namespace

std::string CommandLineHelp() {
    return std::string(kUsage) + kOptions;
}

// A parse error or a stray argument is refused even beside --help. Help, version and the diagnosis
// return before values are looked at, so --help with --load never reads the set file.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // QCommandLineParser::parse needs no application object, so --help and --version work
    // where no display can be reached.
    QCommandLineParser parser;
    // The third argument, the value's name, is what makes an option take a value; options without
    // it, such as connect, are plain switches.
    const QCommandLineOption port(QStringList{"p", "port"}, QString(), "NAME");
    const QCommandLineOption connect(QStringList{"c", "connect"});
    const QCommandLineOption trace(QStringList{"t", "trace"}, QString(), "FILE");
    const QCommandLineOption load(QStringList{"l", "load"}, QString(), "FILE");
    const QCommandLineOption record(QStringList{"r", "record"}, QString(), "FILE");
    const QCommandLineOption limits(QStringList{"limits"}, QString(), "FILE");
    const QCommandLineOption lang(QStringList{"lang"}, QString(), "LANG");
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    // Built on each platform but added to the parser outside Windows alone; on Windows --diagnose
    // is refused as an unknown option.
    const QCommandLineOption diagnose(QStringList{"d", "diagnose"}, QString(), "PORT");
    parser.addOptions({port, connect, trace, record, load, limits, lang, help, version});
    // Each MQTT option by the key it is kept under.
    const std::vector<std::pair<QCommandLineOption, std::string>> mqtt = {
        {QCommandLineOption("mqtt", QString(), "URL"), "broker"},
        {QCommandLineOption("mqtt-prefix", QString(), "P"), "prefix"},
        {QCommandLineOption("mqtt-name", QString(), "NAME"), "name"},
        {QCommandLineOption("mqtt-ca", QString(), "FILE"), "ca_file"},
        {QCommandLineOption("mqtt-cert", QString(), "FILE"), "cert_file"},
        {QCommandLineOption("mqtt-key", QString(), "FILE"), "key_file"},
        {QCommandLineOption("mqtt-user", QString(), "NAME"), "user"},
        {QCommandLineOption("mqtt-password-file", QString(), "FILE"), "password_file"},
        {QCommandLineOption("mqtt-keepalive", QString(), "S"), "keepalive"},
    };
    for (const auto& option : mqtt)
        parser.addOption(option.first);
#ifndef _WIN32
    parser.addOption(diagnose);
#endif

    QStringList list;
    for (const auto& argument : arguments)
        list << ArgumentText(argument);
    // The parser takes the first entry for the program's name and needs one, so an empty list is
    // given it.
    if (list.isEmpty()) list << "quorvane";
    // parse() reports a fault by its result, where process() would print and exit by itself.
    if (!parser.parse(list)) return Refused(parser.errorText());
    // The panel takes no bare arguments: a port written without -p is refused, not passed over.
    if (!parser.positionalArguments().isEmpty())
        return Refused("unexpected argument '" + parser.positionalArguments().first() + "'");
    if (parser.isSet(help)) return Ending(0, CommandLineHelp());
    if (parser.isSet(version)) return Ending(0, "quorvane " QUORVANE_VERSION "\n");
#ifndef _WIN32
    if (parser.isSet(diagnose)) {
        const auto checks = DiagnoseLink(DevicePath(ArgumentBytes(parser.value(diagnose))));
        // One failing check is enough for exit code 1. An empty list of checks counts as passed
        // and gives 0.
        const bool failed =
            std::any_of(checks.begin(), checks.end(), [](const LinkCheck& c) { return !c.ok; });
        return Ending(failed ? 1 : 0, LinkReport(checks));
    }
#endif

    CommandLine options;
    // Left unset without the option, so the caller can tell "not asked for" from a value. For an
    // option given twice, value() returns the last one.
    if (parser.isSet(port)) options.port = ArgumentBytes(parser.value(port));
    options.connect = parser.isSet(connect);
    if (parser.isSet(trace)) {
        options.trace = ArgumentBytes(parser.value(trace));
        // An option can be set and still be empty, as with --trace= and nothing after it; the
        // parser accepts that, so it is refused here. Language and record are treated the same
        // way.
        if (options.trace->empty())
            return Refused("the trace needs a file name, or - for standard error");
    }
    if (parser.isSet(lang)) {
        options.language = ArgumentBytes(parser.value(lang));
        if (options.language->empty()) return Refused("the language needs a name, such as de");
    }
    if (parser.isSet(record)) {
        options.record = ArgumentBytes(parser.value(record));
        if (options.record->empty()) return Refused("the record needs a file name");
    }
    // A set file is checked whole at start, for its parameters or for its limits alone.
    const auto checked = [&](const QCommandLineOption& option) {
        const std::string file = ArgumentBytes(parser.value(option));
        // The file's name goes along with the result, for the message as well as for the options.
        return std::pair{file, read_set_file_before_connect(file)};
    };
    const auto refused = [](const std::string& file, const std::string& why) {
        // Unlike Refused, adds no usage text: the options were right and the fault lies in the
        // file.
        return Ending(2, "quorvane: " + file + ": the parameter set " + why);
    };
    // A key enters the map when its option was given, so the absent ones leave the kept settings
    // in force. Values stay text and are not checked here: --mqtt-keepalive 5 is stored as "5".
    for (const auto& [option, key] : mqtt)
        if (parser.isSet(option)) options.mqtt[key] = ArgumentBytes(parser.value(option));
    if (parser.isSet(load)) {
        const auto [file, check] = checked(load);
        if (!check.set) return refused(file, "is refused:\n" + problem_lines(check.problems));
        // Hands on the set that was checked, with its name, so what is applied later is not a
        // second reading of the file.
        options.load = CommandLine::StartSet{file, *check.set};
    }
    if (parser.isSet(limits)) {
        const auto [file, check] = checked(limits);
        if (!check.set) return refused(file, "is refused:\n" + problem_lines(check.problems));
        // A reference run alone is enough to judge by; a file with neither limits nor reference is
        // refused even though it passed the check.
        if (no_limits(check.set->limits) && !check.set->reference)
            return refused(file, "has no limits\n");
        // Takes the limits and the reference and leaves the parameters behind, which is why --load
        // and --limits can name different files.
        options.limits = CommandLine::StartLimits{file, check.set->limits, check.set->reference};
    }
    // exit_code is still unset here, which tells the caller to start the panel.
    return options;
}
