#pragma once
// What every window and handler is given: the runtime, the window registry, the record databases,
// the program-wide draw state, the run folder and the sign-in folder, and the program's settings.
// Built once at start-up (or by a test, in temporary folders) and passed into constructors.
#include <filesystem>
#include <string>

#include "app/drawstate.h"
#include "app/programsettings.h"
#include "platform/kit/windowregistry.h"
#include "platform/recorddb.h"
#include "platform/runtime/runtime.h"

namespace app {

struct Context {
    platform::Runtime& runtime;
    platform::WindowRegistry& windows;
    platform::RecordFiles& recordFiles;
    // The one participant-database handle of the program, shared by the draw and the roster.
    platform::RecordDatabase& participants;
    DrawState& state;
    std::filesystem::path runFolder;       // its files: app/runfolder.h
    std::filesystem::path allUsersFolder;  // the sign-in folder (config.ini)
    ProgramSettings settings;
};

}  // namespace app
