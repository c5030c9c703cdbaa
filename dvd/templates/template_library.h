// The slide or DVD menu templates: their folders, and their loading, saving and deleting.
#pragma once

#include <QImage>
#include <memory>

namespace vidomir {

class TLvxView;
class TMadeFolders;

enum class TTemplateKind { Slide, DvdMenu };

// What the title buttons of a DVD menu show.
struct TTemplateSubject {
    QString ProjectName;
    // The intro slide, else the picture in the preview. May be null.
    QImage ButtonPicture;
};

// A template is "<name>.zemt" with the preview "<name>.jpg" beside it. Errors come back as texts for the user,
// empty on success.
//
// While a library lives, the folder manager points at its folders, so there is one at a time. Its work folder,
// which holds the pictures of the loaded template, is deleted with it; one that a killed program left is deleted
// when the next library is made.
class TTemplateLibrary {
public:
    explicit TTemplateLibrary(TTemplateKind kind);
    ~TTemplateLibrary();
    TTemplateLibrary(const TTemplateLibrary&) = delete;
    TTemplateLibrary& operator=(const TTemplateLibrary&) = delete;

    TTemplateKind Kind() const { return FKind; }
    // Folders end with a separator.
    const QString& StandardFolder() const { return FStandardFolder; }
    const QString& WorkFolder() const { return FWorkFolder; }

    // The standard previews, then the user's.
    QStringList Previews() const;
    static QString TemplateOf(const QString& preview);
    bool IsUserTemplate(const QString& preview) const;

    // Not empty, and naming no other folder.
    static bool IsValidName(const QString& name);
    // Where SaveTemplate puts a template of that name.
    QString UserTemplateFile(const QString& name) const;

    // Also fits the buttons to a DVD of one title, and selects the first page.
    QString LoadTemplate(TLvxView& view, const QString& fileName, const TTemplateSubject& subject = {}) const;
    // The view as a user template, with its active page as the preview. A failure leaves an older one as it was.
    QString SaveTemplate(TLvxView& view, const QString& name) const;
    // The same into any ".zemt" file.
    QString SaveTemplateFile(TLvxView& view, const QString& fileName) const;
    // Only a user template is deleted.
    bool DeleteTemplate(const QString& preview) const;

private:
    TTemplateKind FKind;
    QString FStandardFolder;
    QStringList FUserFolders;
    QString FWorkFolder;
    // Names the work folder for as long as the library lives; null when that could not be.
    std::unique_ptr<TMadeFolders> FMade;
};

}  // namespace vidomir
