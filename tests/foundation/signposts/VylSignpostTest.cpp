/*
 * Checks that interval marks reach an installed tracer, and that kind names map to their codes and
 * colours. The tracer is set through a static call, so a fixture installs a recorder before each
 * interval test and removes it afterwards. The two lookups log a kind they don't know, while Start
 * and End hand any kind on unchanged and log nothing.
 */
#include "foundation/signposts/VylSignpost.h"

#include "tests/support/LogCapture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns each call into one line of edge, name and kind, such as "begin Vylanthor PomelReader". The
// views are copied into strings, so nothing depends on the caller's buffers later.
class RecordingTracer : public VylSignpost::Tracer {
public:
    void Begin(std::string_view name, std::string_view kind) override { Record("begin", name, kind); }
    void End(std::string_view name, std::string_view kind) override { Record("end", name, kind); }

    // Returns a copy made under the lock, so the caller can walk it while other threads still
    // record.
    std::vector<std::string> Events() const
    {
        const std::lock_guard lock(mutex);
        return events;
    }

private:
    void Record(std::string_view edge, std::string_view name, std::string_view kind)
    {
        // Signposts arrive from several threads at once. One thread's Begin is stored before its
        // End because it makes the calls in turn.
        const std::lock_guard lock(mutex);
        events.push_back(std::string(edge) + " " + std::string(name) + " " + std::string(kind));
    }

    mutable std::mutex mutex;
    std::vector<std::string> events;
};

// The fixture keeps its own share of the recorder, so its events can still be read after the
// tracer has been removed.
class Signposts : public testing::Test {
protected:
    void SetUp() override { VylSignpost::SetTracer(tracer); }
    void TearDown() override { VylSignpost::SetTracer(nullptr); }

    boost::shared_ptr<RecordingTracer> tracer = boost::make_shared<RecordingTracer>();
};

TEST(SignpostKinds, CodesAndColours)
{
    struct Case {
        const char* kind;
        int32_t code;
        int32_t color;
    };
    const Case cases[] = {
        {"IndexNode", 5, 0},
        {"PomelReader", 6, 0},
        {"PomelWriter", 7, 0},
        {"CreateNote", 8, 1},
        {"AgentUpdate", 9, 2},
        {"RuleUpdate", 10, 2},
        {"AgentUpdateManual", 11, 2},
        {"CreateWindowController", 12, 3},
        {"LoadText", 13, 3},
        {"waiting", 254, 5},
        {"signal", 255, 4},
    };
    // Colour 0 is a real answer for the first three kinds but also the answer for unknown ones;
    // only the empty log tells them apart.
    const LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(VylSignpost::CodeFor(c.kind), c.code);
        EXPECT_EQ(VylSignpost::ColorFor(c.kind), c.color);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SignpostKinds, UnknownKindsAnswerZeroAndSaySo)
{
    struct Case {
        const char* kind;
        bool colour;
        int32_t expected;
    };
    const Case cases[] = {
        {"Scroll", false, 14}, // known to the codes only
        {"Scroll", true, 0},
        {"indexnode", false, 0}, // case matters
        {"", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.colour ? " colour" : " code"));
        // A fresh capture for each row, so that lines from earlier rows aren't counted.
        const LogCapture log;
        const int32_t answer = c.colour ? VylSignpost::ColorFor(c.kind) : VylSignpost::CodeFor(c.kind);
        EXPECT_EQ(answer, c.expected);
        const std::vector<std::string> lines = log.Lines();
        // Only "Scroll" asked for its code expects a non-zero answer. Every other row is an
        // unknown kind and must log exactly one line.
        if (c.expected != 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        EXPECT_EQ(lines, std::vector<std::string>{"Unknown signpost kind: " + std::string(c.kind)});
    }
}

TEST_F(Signposts, IntervalsReachTheTracerInCallOrderWithTheirKind)
{
    const LogCapture log;
    VylSignpost::Start("PomelReader");
    VylSignpost::Start("no such kind");
    VylSignpost::End("no such kind");
    VylSignpost::End("PomelReader");
    // The inner interval closes first, and the unknown kind passes through word for word.
    EXPECT_EQ(tracer->Events(),
        (std::vector<std::string>{"begin Vylanthor PomelReader", "begin Vylanthor no such kind",
            "end Vylanthor no such kind", "end Vylanthor PomelReader"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Signposts, EveryBeginFromAnyThreadHasItsEnd)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([] {
            for (int n = 0; n < 100; ++n) {
                VylSignpost::Start("AgentUpdate");
                VylSignpost::End("AgentUpdate");
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Counts the intervals open across all threads. An End recorded ahead of its Begin could take
    // the count below zero, and a lost End would leave it above zero.
    int open = 0;
    for (const std::string& event : tracer->Events()) {
        open += event.rfind("begin", 0) == 0 ? 1 : -1;
        ASSERT_GE(open, 0);
    }
    EXPECT_EQ(open, 0);
    // Four threads with 100 rounds of two calls each make 800.
    EXPECT_EQ(tracer->Events().size(), 800u);
}

TEST_F(Signposts, NothingIsTracedOnceTheTracerIsGone)
{
    VylSignpost::SetTracer(nullptr);
    VylSignpost::Start("LoadText");
    VylSignpost::End("LoadText");
    EXPECT_TRUE(tracer->Events().empty());
}

} // namespace
