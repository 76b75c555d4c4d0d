#include "tests/model/notes/NotesFixture.h"

#include "model/links/StChanges.h"

namespace {

using DeepOutlineTest = NotesTest;

TEST_F(DeepOutlineTest, FreeingTheDocumentFreesAVeryDeepChainOfNotes)
{
    constexpr int kDepth = 20000;
    Node* deepest = Make("top");
    {
        const StChanges scope(document.get());
        for (int i = 0; i < kDepth; ++i)
            deepest = Make("deep", deepest);
    }
    ASSERT_EQ(document->Root()->Depth(), kDepth + 2);
    // Freed by recursion, this chain would overflow the stack; the leak check sees the rest.
    document.reset();
}

} // namespace
