#pragma once

#include "foundation/scan/ClassicTextStream.h"

// The classic-locale reading of a date or duration text, with the time of day that
// every date form writes the same way.
class DateTextStream : public ClassicTextStream {
public:
    using ClassicTextStream::ClassicTextStream;

    // The hour, a separator and the minute, then the second when a colon follows at
    // once. Answers the separator read after the hour, 0 when none was.
    char ReadClock(int& hour, int& minute, int& second);
};
