/*
 * Checks the text of a log line through a replaced sink, then the real output on standard error
 * while several threads write. Sink and standard error both belong to the whole process, so each
 * test puts back what it changed before it checks the results.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

TEST(Log, SinkReceivesAreaAndMessageAsOneLine)
{
    struct Case {
        const char* area;
        const char* message;
        const char* line;
    };
    // Each line break character turns into one space, so "\r\n" leaves two spaces between "second"
    // and "third".
    const Case cases[] = {
        {"Dispatch", "queue ready", "Dispatch: queue ready"},
        {"Import", "", "Import: "},
        {"Export", "first\nsecond\r\nthird", "Export: first second  third"},
    };
    std::vector<std::string> lines;
    Log::SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    for (const Case& c : cases) {
        Log::Write(c.area, c.message);
    }
    // The sink refers to the local vector, so it is taken out before an assertion can leave the
    // function.
    Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].message);
        EXPECT_EQ(lines[i], cases[i].line);
    }
}

// Standard error is pointed at a file for the test; every line must come out whole even
// when threads write long lines at the same time.
TEST(Log, LinesFromThreadsNeverInterleaveOnStandardError)
{
    char path[] = "/tmp/vyl-log-test-XXXXXX";
    const int file = ::mkstemp(path);
    ASSERT_GE(file, 0);
    // Text still buffered must go out before the descriptor is switched, or it would land in the
    // file.
    std::fflush(stderr);
    const int savedStderr = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);

    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            const std::string message(5000, static_cast<char>('a' + t));
            for (int i = 0; i < kLines; ++i) {
                Log::Write("Area" + std::to_string(t), message);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    ::close(file);

    std::ifstream in(path);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        // "Area0: " is seven characters; the check also keeps back() off an empty line.
        ASSERT_GT(line.size(), 7u);
        const char letter = line.back();
        // The last letter tells which thread must have written the whole line: 'c' calls for
        // "Area2: " and 5000 times 'c', so text mixed from two threads cannot match.
        const std::string expected = "Area" + std::to_string(letter - 'a') + ": " + std::string(5000, letter);
        ASSERT_EQ(line, expected);
    }
    ::unlink(path);
    EXPECT_EQ(count, kThreads * kLines);
}

} // namespace
} // namespace platform
