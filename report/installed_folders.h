// The folders of an installed program, as the platform names them: asked of
// Qt's standard paths by the front ends at start-up and handed to the
// settings.
#pragma once

#include "settings/program_folders.h"

// The folders that the platform names for the program on this machine and
// the installed data folder of this build.
Installed_Folders installed_folders();
