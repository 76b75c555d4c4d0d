/*
 * Reads the environment on each call; any non-empty value, even "0", counts.
 */
#include "app/document/VylTesting.h"

#include <cstdlib>

bool VylTesting::isTesting()
{
    const char* probe = std::getenv("VYLANTHOR_TESTING");
    return probe && *probe;
}
