/*
 * Reads a time of day, leaving the caller's second untouched unless a colon follows.
 */
#include "foundation/time/DateTextStream.h"

char DateTextStream::ReadClock(int& hour, int& minute, int& second)
{
    char separator = 0;
    Read(hour);
    ReadSeparator(separator);
    Read(minute);
    if (Peek() == ':') {
        Take();
        Read(second);
    }
    return separator;
}
