/*
 * Runs the task before Execute returns, so its exceptions reach the caller.
 */
#include "platform/dispatch/Executor.h"

namespace platform {

InlineExecutor& InlineExecutor::Shared()
{
    static InlineExecutor executor;
    return executor;
}

void InlineExecutor::Execute(Block task) { task(); }

} // namespace platform
