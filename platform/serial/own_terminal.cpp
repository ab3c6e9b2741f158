#include "platform/serial/own_terminal.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

std::optional<dev_t> ControllingTerminal(std::string_view proc_stat) {
    // The program's name comes second in parentheses and may hold anything, a ')' included:
    // the fields go on after the last one. tty_nr is the fifth of them (state, ppid, pgrp,
    // session, tty_nr).
    const auto close = proc_stat.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = proc_stat.substr(close + 1);
    long long tty_nr = 0;
    for (int field = 0; field < 5; ++field) {
        const auto start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(start);
        const auto end = std::min(rest.find(' '), rest.size());
        if (field == 4) {
            const auto [at, error] = std::from_chars(rest.data(), rest.data() + end, tty_nr);
            if (error != std::errc() || at != rest.data() + end) return std::nullopt;
        }
        rest.remove_prefix(end);
    }
    if (tty_nr <= 0) return std::nullopt;
    // The kernel's encoding: minor bits 0-7 and 20-31, major bits 8-19.
    const auto major_number = static_cast<unsigned>((tty_nr >> 8) & 0xfff);
    const auto minor_number = static_cast<unsigned>((tty_nr & 0xff) | ((tty_nr >> 12) & 0xfff00));
    return makedev(major_number, minor_number);
}

bool IsOwnTerminal(dev_t rdev) {
    constexpr unsigned kTtyMajor = 5, kTtyMinor = 0;  // /dev/tty, whoever opens it
    if (rdev == makedev(kTtyMajor, kTtyMinor)) return true;

    std::ifstream stat_file("/proc/self/stat");
    const std::string stat_text{std::istreambuf_iterator<char>(stat_file),
                                std::istreambuf_iterator<char>()};
    if (ControllingTerminal(stat_text) == rdev) return true;

    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        struct stat st {};
        if (isatty(fd) && fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == rdev)
            return true;
    }
    return false;
}
