#pragma once

#include "foundation/scan/Parser.h"
#include "foundation/scan/VylStringBuilder.h"

// The verbatim copy of a quoted part that the brace, bracket and list readers
// share: quotes, escapes and doubled quotes all stay as written, so the
// splitter that reads the block later sees the same quoting.
class QuotedRun {
public:
    // Copies up to and including the closing `quote`; the opening one is already taken and appended.
    static void CopyVerbatim(Parser& parser, char16_t quote, VylStringBuilder& builder);
};
