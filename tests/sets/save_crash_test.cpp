// A save that stops part way through, in another process: the file that was there stays
// whole, byte for byte, and no half set takes its name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sets/parameter_set.h"
#include "tests/support/child_process.h"

namespace {

// Runs the set writer and returns its wait status.
int RunWriter(const std::vector<std::string>& arguments) {
    return ChildProcess(SET_WRITER, arguments).Wait();
}

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

TEST(SaveCrash, ASaveCutShortLeavesTheOldFileWhole) {
    const ParameterSet old{"SR010", "2026-01-02T03:04:05Z", {30000, 10, 20, 30, 40, 50, 6, 70}};
    const std::string survive = "--survive";
    struct Case {
        const char* how;
        std::vector<std::string> extra;
    };
    for (const Case& c :
         {Case{"killed by the kernel mid-write", {}}, Case{"the write failing", {survive}}}) {
        SCOPED_TRACE(c.how);
        QTemporaryDir dir;
        const QString path = dir.filePath("bench.json");
        std::string error;
        ASSERT_TRUE(write_set_file(path.toStdString(), old, error)) << error;
        const QByteArray before = Content(path);

        std::vector<std::string> arguments = {path.toStdString(), "100"};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const int status = RunWriter(arguments);
        if (c.extra.empty()) {
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 1) << "the failed write is reported";
        }
        EXPECT_EQ(Content(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"bench.json"});
        const SetCheck check = read_set_file(path.toStdString(), layout_ranges());
        ASSERT_TRUE(check.set) << problem_lines(check.problems);
        EXPECT_EQ(check.set->values, old.values);

        // The same save with room enough replaces it whole.
        EXPECT_EQ(RunWriter({path.toStdString(), "100000"}), 0);
        const SetCheck now = read_set_file(path.toStdString(), layout_ranges());
        ASSERT_TRUE(now.set) << problem_lines(now.problems);
        EXPECT_EQ(now.set->values, (Values{35000, 80, 50, 40, 7, 3, 12, 2000}));
    }
}

}  // namespace
