#include "dvd/templates/template_library.h"

#include "common/messages.h"
#include "common/paths.h"
#include "dvd/templates/menu_buttons.h"
#include "dvd/templates/page_picture.h"
#include "dvd/templates/work_folders.h"
#include "graphics/storage/file_utils.h"
#include "graphics/storage/manager_folder.h"
#include "graphics/storage/packed.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"

namespace vidomir {
namespace {

constexpr char kDocumentName[] = "Project.xml";
constexpr char kTemplateExtension[] = ".zemt";
constexpr TFloatPoint kDefaultPageSize{720, 408};
constexpr float kLargestPageSide = 4096;

QString WithExtension(const QString& fileName, const QString& extension) {
    return fileName.chopped(ExtensionOf(fileName).size()) + extension;
}

bool HasUsablePages(const TLvxView& view) {
    const auto usable = [](const TLvxPage* page) {
        const TFloatPoint inner = page->LocationSize();
        const TFloatPoint outer = page->PositionSize();
        return std::min(inner.X, inner.Y) >= 1 && std::max(outer.X, outer.Y) <= kLargestPageSide;
    };
    return view.Pages().Count() > 0 && std::ranges::all_of(view.Pages().ItemsOf<TLvxPage>(), usable);
}

void ResetView(TLvxView& view) {
    view.Empty();
    view.Format().SetUnits(TLvxUnits::u_Px);
    view.Format().SetDpi(96);
    view.Format().SetSize(kDefaultPageSize);
    view.GetActivePage()->SetBorder({});
}

QString ReadTemplate(TLvxView& view, const QString& fileName, const QString& workFolder) {
    if (!FileExists(fileName))
        return messages::kFileNotFound;
    // The document of an earlier template must not stand in for one that this container lacks.
    const QString document = workFolder + kDocumentName;
    QFile::remove(document);
    const auto pack = Create<TLvxPacked>();
    if (!pack->UnPack(fileName, workFolder))
        return messages::kTemplateUnpackError;
    return view.Load(document, pack.get()) && HasUsablePages(view) ? QString() : messages::kTemplateOpenError;
}

}  // namespace

TTemplateLibrary::TTemplateLibrary(TTemplateKind kind) : FKind(kind) {
    const QString kindName = kind == TTemplateKind::Slide ? "SLIDE" : "DVD";
    const QString product = messages::kMakerName + '/' + messages::kProductNameEnglish + '/';
    const QString templates = "Templates/" + kindName + '/';
    FStandardFolder = ProgramPath() + templates;
    FUserFolders = QStringList{AppDataFolder() + product + templates, DocumentsFolder() + product + templates};
    const QString workParent = GetTempFolder() + product;
    RemoveMadeLeftovers(DvdWorkEntries());
    try {
        CreateFolderPath(workParent);
        FMade = std::make_unique<TMadeFolders>();
        FWorkFolder = CreateUniqueFolder(*FMade, workParent, kindName + "Templates", kTemplatesWork);
    } catch (const std::exception&) {
        // Only the clearing up after a crash is lost.
        FMade.reset();
        FWorkFolder = UniqueFolderName(workParent, kindName + "Templates");
        CreateFolderPath(FWorkFolder);
    }

    TLvxManagerFolder& manager = ManagerFolder();
    manager.FolderBase() = QStringList{FStandardFolder};
    manager.FolderAdvance() = FUserFolders;
    manager.FolderTemp().prepend(FWorkFolder);
}

TTemplateLibrary::~TTemplateLibrary() {
    ManagerFolder().Cleaner(fmffTemp);
    ManagerFolder().FolderTemp().removeAll(FWorkFolder);
    if (FMade)
        FMade->Remove(FWorkFolder, DvdWorkEntries());
}

QStringList TTemplateLibrary::Previews() const {
    QStringList previews;
    for (const QString& folder : QStringList{FStandardFolder} + FUserFolders) {
        for (const QString& name : ListFiles(folder)) {
            if (IsImageFile(name))
                previews << folder + name;
        }
    }
    return previews;
}

QString TTemplateLibrary::TemplateOf(const QString& preview) {
    return WithExtension(preview, kTemplateExtension);
}

bool TTemplateLibrary::IsUserTemplate(const QString& preview) const {
    return FUserFolders.contains(FolderOf(preview));
}

bool TTemplateLibrary::IsValidName(const QString& name) {
    // A name that begins with a dot would be hidden from the list.
    return !name.trimmed().isEmpty() && !name.startsWith('.') && !name.contains('/') && !name.contains('\\') &&
           !name.contains(QChar::Null);
}

QString TTemplateLibrary::UserTemplateFile(const QString& name) const {
    return FUserFolders.first() + name + kTemplateExtension;
}

QString TTemplateLibrary::LoadTemplate(TLvxView& view, const QString& fileName, const TTemplateSubject& subject) const {
    const TLvxBatch batch(view, kUpdateGeometry);
    const QString error = ReadTemplate(view, fileName, FWorkFolder);
    if (error.isEmpty()) {
        PrepareButtons(view, FKind, subject, FWorkFolder);
        view.UnSelectPage(false);
        view.SelectPage(view.Pages().FindIs<TLvxPage>(), false);
    } else {
        ResetView(view);
    }
    return error;
}

QString TTemplateLibrary::SaveTemplate(TLvxView& view, const QString& name) const {
    return IsValidName(name) ? SaveTemplateFile(view, UserTemplateFile(name)) : messages::kTemplatePackError;
}

QString TTemplateLibrary::SaveTemplateFile(TLvxView& view, const QString& fileName) const {
    const auto pack = Create<TLvxPacked>();
    if (!view.Save(FWorkFolder + kDocumentName, pack.get()))
        return messages::kTemplateSaveError;

    // Both files are complete before either takes the place of an older one.
    QString error = messages::kTemplatePackError;
    try {
        CreateFolderPath(FolderOf(fileName));
        TPendingFile container(fileName);
        if (!pack->Pack(container.Path()))
            return error;
        error = messages::kTemplatePreviewError;
        TPendingFile preview(WithExtension(fileName, ".jpg"));
        if (!SavePageAsImage(view.GetActivePage(), std::nullopt, preview.Path()))
            return error;
        preview.Commit();
        error = messages::kTemplatePackError;
        container.Commit();
        return {};
    } catch (const std::exception&) {
        return error;
    }
}

bool TTemplateLibrary::DeleteTemplate(const QString& preview) const {
    return IsUserTemplate(preview) && QFile::remove(preview) && QFile::remove(TemplateOf(preview));
}

}  // namespace vidomir
