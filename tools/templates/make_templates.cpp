// make_templates slide|dvd SOURCE_FOLDER TARGET_FOLDER: each "<name>.svg" as "<name>.zemt" with its preview.

#include <QGuiApplication>
#include <QTemporaryDir>
#include <iostream>

#include "dvd/templates/page_picture.h"
#include "dvd/templates/template_library.h"
#include "graphics/storage/file_utils.h"
#include "graphics/view/view.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "tools/templates/design.h"

namespace vidomir {
namespace {

constexpr int kMenuPageHeight = 408;

void MakeTemplates(TTemplateKind kind, const QString& sources, const QString& target, const QString& scratch) {
    const TTemplateLibrary library(kind);
    DeleteFolder(target, true, true, false);
    for (const QString& source : ListFiles(sources)) {
        const QString name = ExtractFileTitle(source);
        const QString pictures = WithSeparator(scratch + name);
        CreateFolderPath(pictures);

        const auto view = Create<TLvxView>();
        const int overscan = kind == TTemplateKind::DvdMenu ? (kNarrowPageHeight - kMenuPageHeight) / 2 : 0;
        TTemplateDesign(sources + source, pictures).Build(*view, overscan);
        if (const QString error = library.SaveTemplateFile(*view, target + name + ".zemt"); !error.isEmpty())
            Fail(source + ": " + error);
    }
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    using namespace vidomir;
    // The library makes a work folder and looks for the user's templates; a build must touch neither.
    const QTemporaryDir scratch;
    for (const char* variable :
         {"HOME", "TMPDIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, scratch.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 4 || (arguments[1] != "slide" && arguments[1] != "dvd")) {
        std::cerr << "usage: make_templates slide|dvd SOURCE_FOLDER TARGET_FOLDER\n";
        return 2;
    }
    try {
        MakeTemplates(arguments[1] == "dvd" ? TTemplateKind::DvdMenu : TTemplateKind::Slide,
                      WithSeparator(arguments[2]), WithSeparator(arguments[3]), WithSeparator(scratch.path()));
    } catch (const std::exception& error) {
        std::cerr << "make_templates: " << error.what() << '\n';
        return 1;
    }
}
