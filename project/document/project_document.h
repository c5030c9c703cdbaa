// The project that is being edited: its state, whether it has unsaved changes, and its slide files.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "project/document/project_state.h"

namespace vidomir {

enum class TSaveAnswer { Yes, No, Cancel };

class TProjectDocument {
public:
    // Shows the question with the buttons Yes, No and Cancel.
    using TAskToSave = std::function<TSaveAnswer(const QString& question)>;

    const TProjectState& State() const { return FState; }
    // Changing the state does not by itself make the project modified.
    TProjectState& State() { return FState; }
    bool IsOpen() const { return FState.IsOpen(); }

    bool Modified() const { return FModified; }
    void SetModified(bool modified = true) { FModified = modified; }

    // Both forget the previous project as it is: ask CheckSaveFile() first.
    void Take(TProjectState project);
    void ResetProjectState() { Take({}); }

    // Writes the picture to the project's own slide file beside the recording, keeping the last saved one as a
    // backup, and makes it the slide. Throws, and changes nothing, when it cannot be written. Another project in
    // that folder, which may name "StartSlide.bmp" as projects once did, keeps its own.
    void SetSlide(TSlideKind kind, const QImage& picture);
    // The files stay, and so does the duration.
    void DeleteSlide(TSlideKind kind);

    // Writes the project to its own file, drops the slide backups and clears Modified. Does nothing without an
    // open project. Throws, with a text fit for the user, on failure; the project then stays modified.
    void Save();
    // Writes a copy; the editor goes on with the project that it had open. The copy names slide files of its own
    // for those of this project, so that nothing done to this one later changes it. Throws on failure.
    void SaveCopy(const QString& fileName);
    // Whether the project may be left: it has no changes, they were saved, or the user gave them up, which
    // brings the saved slide pictures back. Throws like Save().
    [[nodiscard]] bool CheckSaveFile(const TAskToSave& ask);

private:
    void MarkSaved();
    void WriteSlide(const QString& fileName, const QImage& picture);
    void RewriteRestoredSlides();
    void RestoreSlides();

    enum class TSlideFile { Saved, Replaced, Restored };

    TProjectState FState;
    bool FModified = false;
    // Every slide file that the project has named since it was last read or saved.
    std::map<QString, TSlideFile> FSlideFiles;
    // The backups made since then, by slide file: only these are ever restored or deleted, never a file
    // of the user's that happens to have a backup's name.
    std::set<QString> FBackedUp;
};

// The name with its final ".bmp" turned into "_old.bmp"; empty for any other name.
QString SlideBackupName(const QString& slideFile);
// Where a new slide of the project goes: beside the recording, named after the project file, as
// "Урок_StartSlide.bmp" for "Урок.qdr".
QString OwnSlideFileName(const TProjectState& project, TSlideKind kind);

}  // namespace vidomir
