/*
 * Defines the process-wide balance of saves and restores, starting at zero.
 */
#include "graphics/DC.h"

int32_t DC::sSave = 0;
