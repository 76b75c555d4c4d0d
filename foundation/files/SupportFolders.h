#pragma once

#include "foundation/files/SFile.h"

// Run when the application starts: makes whichever of the user fill, backups,
// user badges, favorites and user templates folders is missing; failures are ignored.
void createSupportFolders();
