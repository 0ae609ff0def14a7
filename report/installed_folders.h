// The folders of an installed program, as the platform names them: asked of
// Qt's standard paths (and, on Windows, of the installer's entry) by the front
// ends at start-up and handed to the settings.
#pragma once

#include "settings/program_folders.h"

// The folders that the platform names for the program on this machine and
// the installed data folder of this build.
Installed_Folders installed_folders();

// The installed data folder: the data folder of the install prefix on
// Linux, the program file's own folder on Windows; installed tells whether an
// installer put it there. One implementation per system.
std::filesystem::path installed_data_folder(bool& installed);
