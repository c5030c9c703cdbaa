// Opens a project and makes a DVD image of it through the wizard's own code, and prints how long each phase took.

#include "bench.h"
#include "dvd/authoring/dvd_builder.h"
#include "dvd/authoring/dvd_preset.h"
#include "dvd/authoring/page_menus.h"
#include "dvd/templates/template_library.h"
#include "graphics/view/view.h"
#include "project/document/project_io.h"

namespace vidomir {
namespace {

using TPhase = TDVDBuilder::TPhase;

void MakeDvd() {
    QCommandLineParser arguments;
    arguments.addOptions({{"template", "The menu's template (no menu).", "FILE.zemt"},
                          {"ntsc", "NTSC instead of PAL."},
                          {"4:3", "A 4:3 screen instead of 16:9."}});
    ParseArguments(arguments, {{"PROJECT", "The project file."}, {"OUTPUT.iso", "The image to write."}});

    QElapsedTimer clock;
    clock.start();
    const TProjectState project = OpenProject(arguments.positionalArguments()[0]);
    const TDvdFrame frame{.Ntsc = arguments.isSet("ntsc"), .Narrow = arguments.isSet("4:3")};

    const TTemplateLibrary library(TTemplateKind::DvdMenu);
    TLvxPtr<TLvxView> menus;
    if (arguments.isSet("template")) {
        menus = Create<TLvxView>();
        const QString error =
            library.LoadTemplate(*menus, arguments.value("template"), {project.ProjectName, project.FirstBMP.Picture});
        if (!error.isEmpty())
            Fail(error);
    }

    TDVDBuilder builder(ProjectConversion(project));
    SetDvdContent(builder, menus.get(), frame, library.WorkFolder());
    builder.SetBurn(false);
    builder.SetBuildISO(true);
    builder.SetISOFileName(arguments.positionalArguments()[1]);
    std::map<TPhase, double> started;
    QObject::connect(&builder, &TDVDBuilder::OnProgress,
                     [&] { started.try_emplace(builder.Phase(), double(clock.elapsed()) / 1000); });
    QObject::connect(&builder, &TDVDBuilder::OnFinish, &QCoreApplication::quit);

    const TPreset preset = GetPreset(frame);
    builder.StartDVDBuild(library.WorkFolder(), &preset, true);
    QCoreApplication::exec();
    if (!builder.Errors().isEmpty())
        Fail(builder.Errors());
    std::printf(
        "%lld s of video in %.2f s (opening and menus %.2f s, title %.2f s, authoring %.2f s, image %.2f s), "
        "peak memory %.0f MiB\n",
        project.TotalLengthSec(), started[TPhase::Idle], started[TPhase::Title],
        started[TPhase::Authoring] - started[TPhase::Title], started[TPhase::Image] - started[TPhase::Authoring],
        started[TPhase::Idle] - started[TPhase::Image], PeakMemoryMib());
}

}  // namespace
}  // namespace vidomir

int main(int argc, char* argv[]) {
    return vidomir::RunWithoutWindow(argc, argv, vidomir::MakeDvd);
}
