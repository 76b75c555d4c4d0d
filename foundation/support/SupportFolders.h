#pragma once

#include "foundation/files/SFile.h"

// The support tree, built-in resource, preference and temporary-file locators are
// class operations of SFile (declared there, defined in SupportFolders.cpp).

// Run when the application starts: makes whichever of the user fill, backups,
// user badges, favorites and user templates folders is missing; failures are ignored.
void createSupportFolders();
