// The settings file's own reads and writes against what a careless or hostile folder holds:
// a named pipe, a link to a device or to a file elsewhere, a folder, a file far too large.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/core/own_file.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;

namespace {

constexpr std::size_t kLimit = 4096;

// The read, run where a hang would show as a time-out rather than a test that never ends.
std::string Read(const std::string& path) {
    auto read = std::async(std::launch::async, [path] {
        std::string problem;
        const auto text = ReadOwnFile(path, kLimit, problem);
        return text ? "text:" + *text : "refused:" + problem;
    });
    if (read.wait_for(5s) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << path << " waits";
        std::abort();
    }
    return read.get();
}

std::string Write(const std::string& path, const std::string& text) {
    std::string problem;
    return WriteOwnFile(path, text, problem) ? "written" : "refused:" + problem;
}

TEST(OwnFile, ARegularFileOrNothingIsReadAndReplaced) {
    TempDir dir;
    const std::string path = (dir / "quorvane" / "quorvane.conf").string();
    EXPECT_EQ(Read(path), "text:") << "nothing there yet";
    EXPECT_EQ(Write(path, "[General]\nport=COM2\n"), "written");
    EXPECT_EQ(Read(path), "text:[General]\nport=COM2\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(Write(path, "[General]\nport=COM3\n"), "written");
    EXPECT_EQ(Read(path), "text:[General]\nport=COM3\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its mode";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "quorvane"),
                            std::filesystem::directory_iterator()),
              1)
        << "no new file left beside it";
}

TEST(OwnFile, ANamedPipeAFolderOrAFileTooLargeIsRefusedWithoutWaiting) {
    TempDir dir;
    const std::string pipe = (dir / "pipe").string(), folder = (dir / "folder").string(),
                      large = (dir / "large").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    // 100 MB without writing them.
    std::ofstream(large).close();
    std::filesystem::resize_file(large, 100'000'000);
    EXPECT_EQ(Read(pipe), "refused:is a named pipe, not a file");
    EXPECT_EQ(Read(folder), "refused:is a folder, not a file");
    EXPECT_EQ(Read(large), "refused:is larger than 4096 bytes, more than this program writes");
    EXPECT_EQ(Write(pipe, "x"), "refused:is a named pipe, not a file");
    EXPECT_EQ(Write(folder, "x"), "refused:is a folder, not a file");
    struct stat st {};
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe stays";
}

// A link to a device would get the device node replaced by a file; a link to a file
// elsewhere would read and write outside the program's folder.
TEST(OwnFile, ALinkIsNeitherReadNorWrittenThrough) {
    TempDir dir;
    const std::string elsewhere = (dir / "elsewhere.conf").string(),
                      to_file = (dir / "to-file.conf").string();
    std::ofstream(elsewhere) << "[General]\nport=COM9\n";
    ASSERT_EQ(symlink(elsewhere.c_str(), to_file.c_str()), 0);
    EXPECT_EQ(Read(to_file), "refused:is a link, not a file");
    EXPECT_EQ(Write(to_file, "[General]\nport=COM1\n"), "refused:is a link, not a file");
    EXPECT_EQ(::Read(elsewhere), "[General]\nport=COM9\n");

    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    // A private copy of /dev/zero, as the real one would be lost.
    const std::string node = (dir / "zero").string(), to_device = (dir / "to-device.conf").string();
    ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
    ASSERT_EQ(symlink(node.c_str(), to_device.c_str()), 0);
    EXPECT_EQ(Read(to_device), "refused:is a link, not a file");
    EXPECT_EQ(Write(to_device, "[General]\nport=COM1\n"), "refused:is a link, not a file");
    EXPECT_EQ(Read(node), "refused:is a device, not a file");
    EXPECT_EQ(Write(node, "x"), "refused:is a device, not a file");
    struct stat st {};
    ASSERT_EQ(stat(node.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device node stays";
}

}  // namespace
