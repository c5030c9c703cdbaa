#include "common/store/project_file.h"

#include <QBuffer>

#include "common/paths.h"
#include "common/store/container_stream.h"
#include "common/texts.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

constexpr const char* kBeginPos = "BeginPos";
// The "BeginPos" of a file that is not embedded because it ships with the program.
constexpr qint32 kInProgramFolder = -1;

}  // namespace

void TProjectFile::SetFileName(const QString& fileName) {
    if (fileName == FFileName)
        return;
    CloseFile();
    FFileName = fileName;
}

TProjectFileState TProjectFile::FileState() const {
    return FileStream ? TProjectFileState::pfsOpen : TProjectFileState::pfsClosed;
}

void TProjectFile::OpenFile(bool readOnly, qint64 maxSize) {
    CloseFile();
    if (readOnly) {
        ReadContainer(maxSize);
        return;
    }
    FPending = std::make_unique<TPendingFile>(FFileName);
    FileStream = std::make_unique<QBuffer>();
    FileStream->open(QIODevice::ReadWrite);
}

void TProjectFile::ReadContainer(qint64 maxSize) {
    auto file = std::make_unique<QFile>(FFileName);
    if (!FileExists(FFileName) || !file->open(QFile::ReadOnly))
        Fail(QString("Не удалось открыть файл \"%1\".").arg(FFileName));
    // Before anything is read: the tree takes many times the file's size.
    if (file->size() > maxSize)
        Fail("Invalid file header");

    const auto seek = [&](qint64 position) { return position >= 0 && position < file->size() && file->seek(position); };
    QString text;
    if (!seek(file->size() - qint64{sizeof(qint64)}) || !seek(ReadStreamInt64(*file).value_or(-1)) ||
        !ReadStreamString(*file, text) || !text.startsWith("<?xml"))
        Fail("Invalid file header");
    FXML.LoadFromString(text);
    FileStream = std::move(file);
}

void TProjectFile::FlushXML(qint64 maxSize) {
    if (!FPending)
        return;
    const qint64 position = FileStream->pos();
    WriteStreamString(*FileStream, FXML.AsString());
    WriteStreamInt64(*FileStream, position);

    const std::unique_ptr<TPendingFile> pending = std::move(FPending);
    const QByteArray& content = static_cast<QBuffer&>(*FileStream).data();
    if (content.size() > maxSize)
        Fail(QString("Не удалось записать файл \"%1\". Он получился бы больше %2 МБ, и его нельзя было бы открыть.")
                 .arg(FFileName)
                 .arg(maxSize >> 20));
    pending->Write(content);
    pending->Commit();
}

void TProjectFile::CloseFile() {
    FileStream.reset();
    FPending.reset();
}

TElementDocXML* TProjectFile::AddElementXML(const QString& elementName, TElementDocXML* root) {
    return root ? root->AddElement(elementName) : FXML.CreateRoot(elementName);
}

TElementDocXML* TProjectFile::GetElementXML(const QString& elementName, const TElementDocXML* root) const {
    TElementDocXML* first = elementName.isEmpty() ? nullptr : Find(root, elementName);
    if (!first || first->Name() == elementName)
        return first;
    const std::vector<TElementDocXML*> exact = (root ? root : GetRoot())->ElementsByName(elementName);
    return exact.empty() ? nullptr : exact.front();
}

void TProjectFile::WriteString(TElementDocXML* element, const QString& tagName, const QString& value) {
    element->AddElement(tagName)->SetText(value);
}

void TProjectFile::WriteInteger(TElementDocXML* element, const QString& tagName, qint64 value) {
    WriteString(element, tagName, QString::number(value));
}

void TProjectFile::WriteDouble(TElementDocXML* element, const QString& tagName, double value) {
    WriteString(element, tagName, FloatToStr(value));
}

void TProjectFile::WriteBoolean(TElementDocXML* element, const QString& tagName, bool value) {
    WriteInteger(element, tagName, value ? -1 : 0);
}

void TProjectFile::WriteDateTime(TElementDocXML* element, const QString& tagName, const QDateTime& value) {
    WriteString(element, tagName, value.toString("d.M.yyyy H:m:s"));
}

void TProjectFile::WriteFile(TElementDocXML* element, const QString& tagName, const QString& fileName) {
    if (!FPending)
        return;
    TElementDocXML* entry = AddElementXML(tagName, element);
    if (fileName.startsWith(ProgramPath(), Qt::CaseInsensitive)) {
        entry->SetText(fileName.mid(ProgramPath().size()));
        WriteInteger(entry, kBeginPos, kInProgramFolder);
    } else {
        entry->SetText(fileName);
        WriteInteger(entry, kBeginPos, FileStream->pos());
        WriteFileRecord(*FileStream, fileName);
    }
}

TElementDocXML* TProjectFile::Find(const TElementDocXML* element, const QString& tagName) const {
    if (!element)
        element = GetRoot();
    return element ? element->FindElement(tagName) : nullptr;
}

bool TProjectFile::TagExists(const TElementDocXML* element, const QString& tagName) const {
    return Find(element, tagName) != nullptr;
}

QString TProjectFile::ReadString(const TElementDocXML* element, const QString& tagName,
                                 const QString& defaultValue) const {
    const TElementDocXML* child = Find(element, tagName);
    return child ? child->Text() : defaultValue;
}

qint64 TProjectFile::ReadInteger(const TElementDocXML* element, const QString& tagName, qint64 defaultValue) const {
    return ParseInteger(ReadString(element, tagName, {})).value_or(defaultValue);
}

double TProjectFile::ReadDouble(const TElementDocXML* element, const QString& tagName, double defaultValue) const {
    return ParseFloat(ReadString(element, tagName, {})).value_or(defaultValue);
}

bool TProjectFile::ReadBoolean(const TElementDocXML* element, const QString& tagName, bool defaultValue) const {
    const QString text = ReadString(element, tagName, {}).toLower();
    if (text == "true" || text == "false")
        return text == "true";
    return ParseFloat(text).value_or(defaultValue) != 0;
}

QDateTime TProjectFile::ReadDateTime(const TElementDocXML* element, const QString& tagName,
                                     const QDateTime& defaultValue) const {
    const QString text = ReadString(element, tagName, {});
    if (text.size() < 3)
        return defaultValue;
    const QStringList parts = text.section(' ', 0, 0).split('.');
    const auto part = [&](int index, int otherwise) {
        return static_cast<int>(std::clamp<qint64>(ParseInteger(parts.value(index)).value_or(otherwise), 0, 10000));
    };
    const QDate fallback = defaultValue.date();
    const QDate date(part(2, fallback.year()), part(1, fallback.month()), part(0, fallback.day()));
    return date.isValid() && date.year() <= 9999 ? date.startOfDay() : defaultValue;
}

QString TProjectFile::ReadFile(const TElementDocXML* element, const QString& tagName, const QString& defaultValue) {
    const TElementDocXML* entry = Find(element, tagName);
    if (!entry || !FileExists(FFileName))
        return defaultValue;
    const auto position = static_cast<qint32>(ReadInteger(entry, kBeginPos, kInProgramFolder));
    if (position == kInProgramFolder)
        return PathInside(ProgramPath(), entry->Text()).value_or(defaultValue);

    QString fileName = defaultValue;
    if (FileStream && position >= 0 && position < FileStream->size() && FileStream->seek(position))
        ReadFileRecord(*FileStream, fileName);
    return fileName;
}

}  // namespace vidomir
