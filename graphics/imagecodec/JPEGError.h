#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's error handling made safe for a library: instead of printing and
// exiting the process, an error jumps back to the setjmp of the function that
// called libjpeg, which then reports failure. Such functions keep their state
// in members of an object outside their own frame, so the jump leaves nothing
// half-made. Warnings are silent, except that data ending early is an error.
struct JPEGErrorExit {
    // The error manager to put in a codec's `err` before creating it.
    jpeg_error_mgr* Install();

    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};
