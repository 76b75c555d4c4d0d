/*
 * Lets four threads read one Content while the main thread replaces its text 2000 times, and
 * counts the reads that return anything but a stored text. The readers run until the flag is set
 * and are joined before the count is checked.
 */
#include "model/notes/Content.h"

#include "tests/model/notes/ContentSamples.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ContentSamples;

// Readers on other threads see one whole stored text or another, never a mixture or a
// parse dropped under them, while the main thread keeps storing.
TEST(ContentConcurrencyTest, ReadersNeverSeeAStaleOrTornParse)
{
    const std::vector<std::string> texts = {"plain one", "rich two", "rich three", ""};
    const std::string rtf = RTF(texts[1]);
    const std::string rtfd = RTFD(texts[2]);
    const std::set<std::string> known(texts.begin(), texts.end());

    // Readers may start before the first store; they then see the empty text, which is among the
    // known ones.
    Content content;
    std::atomic<bool> done{false};
    std::atomic<int> unknown{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (!done.load()) {
                if (!known.count(content.GetText()))
                    ++unknown;
                // The shared pointer keeps this parse alive while the main thread stores the next
                // text.
                std::shared_ptr<const StyledText> shown = content.GetAttributedString(nullptr);
                if (!known.count(shown->Text()))
                    ++unknown;
                content.HasText();
                content.GetRTF();
                content.CountPictures();
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        switch (i % 4) {
        case 0: content.SetText(texts[0]); break;
        case 1: content.SetRTF(rtf); break;
        case 2: content.SetRTFD(rtfd); break;
        default: content.SetText(""); break;
        }
        // Copying and assigning back keeps the text the same but runs both operations while others
        // read.
        Content copy(content);
        content = copy;
    }
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(unknown.load(), 0);
}

} // namespace
