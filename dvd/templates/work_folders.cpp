#include "dvd/templates/work_folders.h"

#include "graphics/storage/file_utils.h"
#include "platform/system/errors.h"

namespace vidomir {

const TMadeEntries& DvdWorkEntries() {
    static const TMadeEntries entries{
        // The template work folder lies in the private temp folder and holds only what the program put there.
        {kTemplatesWork, {"*", ".*"}},
        // A build's work folder may lie among the user's files.
        {kBuildWork,
         {"DVD_MENU_*", "Normal*.png", "Move*.png", "Down*.png", "spumux.xml", "dvdauthor.xml", "Disc.iso",
          ".vidomir-*"}},
        {kDvdFolder, {"VIDEO_TS", "AUDIO_TS"}},
    };
    return entries;
}

QString CreateUniqueFolder(TMadeFolders& made, const QString& parent, const QString& name, const char* kind) {
    // A name that was free a moment ago may be taken when the folder is made.
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const QString folder = UniqueFolderName(parent, name);
        if (made.Create(folder, kind))
            return folder;
    }
    Fail(QString("Не удалось создать папку \"%1\".").arg(UniqueFolderName(parent, name)));
}

}  // namespace vidomir
