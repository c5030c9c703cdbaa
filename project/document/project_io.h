// The ".qdr" file: reading it into a fresh project state, and writing a state to it.
#pragma once

#include "project/document/project_state.h"

namespace vidomir {

class TProjectFile;

enum class TReadFailure {
    None,
    // The project file, the recording or a music file.
    FilesNotFound,
    // No container, or another root.
    WrongFormat,
    // The recording is there but does not play. The recorder may still be writing it.
    RecordingUnreadable,
};

struct TReadResult {
    TReadFailure Failure = TReadFailure::None;
    // Empty after a failure.
    TProjectState Project;
};

// Reads the keys, measures the recording and loads the slides, so it belongs on a worker thread. After a
// stop request the result is a failure.
TReadResult ReadProjectFile(const QString& fileName, std::stop_token stop = {});
// What to tell the user.
QString FailureText(TReadFailure failure);
// The same for programs without a window: throws that text.
TProjectState OpenProject(const QString& fileName);

// Builds the project's tree in a container that is open for writing.
void SaveToXML(const TProjectState& project, TProjectFile& file);
// Throws, with a text fit for the user, on failure and for a project that is not open. An existing file is
// replaced only by a complete one.
void SaveToFile(const TProjectState& project, const QString& fileName);

// The name that the user typed, with ".qdr" appended unless it ends so.
QString WithProjectExtension(const QString& fileName);

}  // namespace vidomir
