/*
 * Checks that isTesting follows the variable's value at the time of each call and treats an empty
 * variable like an unset one.
 */
#include "app/document/VylTesting.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(VylTesting, ProbeIsTheEnvironmentVariableWhenNotEmpty)
{
    {
        ScopedEnv probe("VYLANTHOR_TESTING", "1");
        EXPECT_TRUE(VylTesting::isTesting());
    }
    {
        ScopedEnv probe("VYLANTHOR_TESTING", "");
        EXPECT_FALSE(VylTesting::isTesting());
    }
    ScopedEnv probe("VYLANTHOR_TESTING", std::nullopt);
    EXPECT_FALSE(VylTesting::isTesting());
}

} // namespace
