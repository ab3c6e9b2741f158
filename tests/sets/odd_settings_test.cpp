// The kept port's settings file as a careless user or a hostile folder leaves it: a named pipe
// (it once held the panel before any window), a link to a device (Connect once replaced the
// node by a file), a link to a file elsewhere, a file of 100 MB (Connect once froze the window
// reading it). Each is refused with the reason and left as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "sets/port_memory.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// What reading and then keeping a port said on standard error, each in its own thread with a
// deadline: a call that waits fails the test instead of hanging it.
std::string ReadAndKeep(std::optional<std::string>& read) {
    testing::internal::CaptureStderr();
    auto done = std::async(std::launch::async, [&read] {
        read = remembered_port();
        remember_port("/dev/ttyUSB0");
    });
    if (done.wait_for(5s) != std::future_status::ready) {
        ADD_FAILURE() << "the settings file holds the panel";
        std::abort();
    }
    return testing::internal::GetCapturedStderr();
}

// One test, since the settings' folder is taken from the environment once per process.
TEST(OddSettings, WhatIsNoRegularFileIsRefusedLeftAsItIsAndNeverWaitedFor) {
    TempDir home;
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", home.path().c_str(), 1), 0);
    fs::create_directory(home / "quorvane");
    const std::string conf = (home / "quorvane" / "quorvane.conf").string();
    const std::string elsewhere = (home / "elsewhere.conf").string();
    std::ofstream(elsewhere) << "[General]\nport=COM9\n";

    struct Case {
        std::string what;
        std::function<void()> make;
        std::string why;
        std::function<bool()> left_as_it_was;
    };
    auto kind = [&conf](mode_t type) {
        struct stat st {};
        return lstat(conf.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
    };
    std::vector<Case> cases = {
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(conf.c_str(), 0600), 0); },
         "is a named pipe, not a file", [&] { return kind(S_IFIFO); }},
        {"a link to a file elsewhere", [&] { ASSERT_EQ(symlink(elsewhere.c_str(), conf.c_str()), 0); },
         "is a link, not a file",
         [&] {
             std::ifstream in(elsewhere);
             std::string first, second;
             std::getline(in, first);
             std::getline(in, second);
             return kind(S_IFLNK) && second == "port=COM9";
         }},
        {"100 MB",
         [&] {
             std::ofstream(conf).close();
             fs::resize_file(conf, 100'000'000);
         },
         "is larger than 65536 bytes, more than this program writes",
         [&] { return kind(S_IFREG) && fs::file_size(conf) == 100'000'000; }},
    };
    if (geteuid() == 0) {
        // A private copy of /dev/zero: with the real one, the system would lose it.
        const std::string node = (home / "zero").string();
        ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
        cases.push_back({"a link to a device",
                         [&, node] { ASSERT_EQ(symlink(node.c_str(), conf.c_str()), 0); },
                         "is a link, not a file", [node] {
                             struct stat st {};
                             return stat(node.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
                         }});
    }
    bool first = true;
    for (const Case& c : cases) {
        fs::remove(conf);
        c.make();
        std::optional<std::string> read;
        const std::string said = ReadAndKeep(read);
        EXPECT_EQ(read, std::nullopt) << c.what;
        // Each problem is said once in a run: the first case says both.
        if (first) {
            EXPECT_NE(said.find("quorvane: the settings are not read: " + conf + " " + c.why + "\n"),
                      std::string::npos)
                << c.what << ": " << said;
            EXPECT_NE(said.find("quorvane: cannot keep the port in " + conf + " " + c.why + "\n"),
                      std::string::npos)
                << c.what << ": " << said;
        }
        first = false;
        EXPECT_TRUE(c.left_as_it_was()) << c.what;
    }

    // A regular file is read and replaced as before.
    fs::remove(conf);
    std::ofstream(conf) << "[General]\nport=COM4\n";
    EXPECT_EQ(remembered_port(), "COM4");
    remember_port("COM5");
    EXPECT_EQ(remembered_port(), "COM5");
    EXPECT_TRUE(kind(S_IFREG));
}

}  // namespace
