#include "dvd/authoring/dvd_author.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// Limits of DVD-Video. dvdauthor keeps the menu numbers above this one for itself.
constexpr size_t kMaxButtons = 36;
constexpr size_t kMaxMenus = 119;
constexpr size_t kMaxTitles = 99;

using TAttributes = std::initializer_list<std::pair<const char*, QString>>;

// An element that is open for as long as the object lives. The writer escapes all values.
class TElement {
public:
    TElement(QXmlStreamWriter& xml, const char* name, TAttributes attributes = {}) : FXml(xml) {
        xml.writeStartElement(name);
        for (const auto& [key, value] : attributes)
            xml.writeAttribute(key, value);
    }
    ~TElement() { FXml.writeEndElement(); }

private:
    QXmlStreamWriter& FXml;
};

void WriteElement(QXmlStreamWriter& xml, const char* name, TAttributes attributes, const QString& text = {}) {
    const TElement element(xml, name, attributes);
    xml.writeCharacters(text);
}

void Require(bool condition, const QString& operation) {
    if (!condition)
        Fail(operation + " = false");
}

// The tools read "-" as their standard input and "&1" as a descriptor; an absolute name is neither.
QString Absolute(const QString& fileName) {
    return QFileInfo(fileName).absoluteFilePath();
}

// dvdauthor would hand a name that ends with a bar to the command interpreter.
bool IsPlainVideoFile(const QString& fileName) {
    return FileExists(fileName) && !fileName.endsWith('|');
}

QString StandardName(TVideoStandard standard) {
    return standard == TVideoStandard::Ntsc ? "NTSC" : "PAL";
}

void WriteButtonArea(QXmlStreamWriter& xml, const TDvdAuthorButton& button) {
    // Highlights are interlaced, so an area grows to whole pairs of rows.
    const QRect& area = button.Rect;
    WriteElement(xml, "button",
                 {{"name", button.Name},
                  {"x0", QString::number(area.x())},
                  {"y0", QString::number(area.y() & ~1)},
                  {"x1", QString::number(area.x() + area.width())},
                  {"y1", QString::number((area.y() + area.height() + 1) & ~1)}});
}

void WriteVideoAttributes(QXmlStreamWriter& xml, TVideoStandard standard, TDvdAuthorAspectRatio aspect) {
    const QString format = StandardName(standard).toLower();
    if (aspect == TDvdAuthorAspectRatio::daar4_3)
        WriteElement(xml, "video", {{"format", format}, {"aspect", "4:3"}});
    else  // A narrow screen must not crop the sides off a screen recording.
        WriteElement(xml, "video", {{"format", format}, {"aspect", "16:9"}, {"widescreen", "nopanscan"}});
}

void WriteMenu(QXmlStreamWriter& xml, const TDVDAuthorMenu& menu) {
    const TElement chain(xml, "pgc");
    for (const TDvdAuthorButton& button : menu.Buttons) {
        Require(!button.Command.isEmpty(), "LvxDvdauthorMenu.LvxCreateButton");
        WriteElement(xml, "button", {{"name", button.Name}}, button.Command);
    }
    Require(IsPlainVideoFile(menu.MenuDst), "LvxDvdauthorPgc.LvxCreateVob 2");
    WriteElement(xml, "vob", {{"file", Absolute(menu.MenuDst)}, {"pause", "inf"}});
}

void WriteTitle(QXmlStreamWriter& xml, const TDvdAuthorTitle& title) {
    const TElement chain(xml, "pgc");
    Require(IsPlainVideoFile(title.TitleFile), "LvxDvdauthorPgc.LvxCreateVob 3");
    WriteElement(xml, "vob", {{"file", Absolute(title.TitleFile)}});
    WriteElement(xml, "post", {}, title.TitleCommand);
}

}  // namespace

TDvdAuthor::TDvdAuthor() : FSpumux(FindDvdTool("spumux")), FDvdauthor(FindDvdTool("dvdauthor")) {}

void TDvdAuthor::GenerateDVD(const std::stop_token& stop) {
    FErrors.clear();
    try {
        for (const TDVDAuthorMenu& menu : FListMenus) {
            if (FErrors.isEmpty())
                RunSpumux(menu, stop);
        }
        if (FErrors.isEmpty())
            RunDvdauthor(stop);
    } catch (const std::exception& error) {
        FErrors = "Exception: " + ErrorText(error);
    }
}

void TDvdAuthor::RunSpumux(const TDVDAuthorMenu& menu, const std::stop_token& stop) {
    Run({.Program = FSpumux,
         .Arguments = {WriteJob("spumux.xml", SpumuxJob(menu))},
         .InputFile = menu.MenuSrc,
         .OutputFile = menu.MenuDst,
         .WrittenFolder = QFileInfo(menu.MenuDst).absolutePath()},
        "LvxSpumux.LvxGenerate", stop);
}

void TDvdAuthor::RunDvdauthor(const std::stop_token& stop) {
    Run({.Program = FDvdauthor,
         .Arguments = {"-o", Absolute(DvdPath), "-x", WriteJob("dvdauthor.xml", DvdauthorJob())},
         .WrittenFolder = QFileInfo(DvdPath).absolutePath()},
        "LvxDvdauthorPgc.LvxGenerate", stop);
}

void TDvdAuthor::Run(TToolCall call, const QString& failure, const std::stop_token& stop) {
    call.Standard = Standard;
    QString errorLine;
    const TToolEnd end = RunDvdTool(call, stop, [&](const QString& line) {
        FLog += line;
        if (line.startsWith("err", Qt::CaseInsensitive))
            errorLine = line;
    });
    if (end.Succeeded && errorLine.isEmpty())
        return;
    // A stopped build tells nothing.
    Require(!stop.stop_requested(), failure);
    // Why, in our words, before the tool's own.
    FErrors = WithToolsWords(end.Succeeded ? ToolErrorReason(call) : end.Reason, errorLine);
}

QString TDvdAuthor::WriteJob(const QString& name, const QByteArray& xml) const {
    QString fileName = Absolute(WithSeparator(TempPath) + name);
    WriteWholeFile(fileName, xml, TFileOwner::Program);
    return fileName;
}

QByteArray TDvdAuthor::SpumuxJob(const TDVDAuthorMenu& menu) const {
    Require(menu.Buttons.size() <= kMaxButtons, "LvxSpumux.LvxCreateButton");
    QByteArray text;
    QXmlStreamWriter xml(&text);
    {
        const TElement root(xml, "subpictures", {{"format", StandardName(Standard)}});
        const TElement stream(xml, "stream");
        const TElement picture(xml, "spu",
                               {{"start", "00:00:00.00"},
                                {"image", Absolute(menu.MenuImagesNormal)},
                                {"highlight", Absolute(menu.MenuImagesMove)},
                                {"select", Absolute(menu.MenuImagesDown)},
                                {"transparent", "000000"},
                                {"force", "yes"}});
        for (const TDvdAuthorButton& button : menu.Buttons)
            WriteButtonArea(xml, button);
    }
    return text;
}

QByteArray TDvdAuthor::DvdauthorJob() const {
    Require(FListMenus.size() <= kMaxMenus, "LvxDvdauthorMenu.LvxCreatePgc 2");
    Require(FListTitles.size() <= kMaxTitles, "LvxDvdauthorTitle.LvxCreatePgc 3");
    QByteArray text;
    QXmlStreamWriter xml(&text);
    {
        const TElement root(xml, "dvdauthor");
        {
            // A disc starts at its top menu, or without one at its first title.
            const TElement manager(xml, "vmgm");
            if (!FListMenus.empty()) {
                const TElement menus(xml, "menus");
                const TElement chain(xml, "pgc", {{"entry", "title"}});
                WriteElement(xml, "pre", {}, "jump titleset 1 menu;");
            }
        }
        const TElement titleSet(xml, "titleset");
        if (!FListMenus.empty()) {
            const TElement menus(xml, "menus");
            WriteVideoAttributes(xml, Standard, AspectRatio);
            for (const TDVDAuthorMenu& menu : FListMenus)
                WriteMenu(xml, menu);
        }
        const TElement titles(xml, "titles");
        WriteVideoAttributes(xml, Standard, AspectRatio);
        for (const TDvdAuthorTitle& title : FListTitles)
            WriteTitle(xml, title);
    }
    return text;
}

}  // namespace vidomir
