// An XML tree kept in a container file, with typed access to the children of any element.
#pragma once

#include <QDateTime>
#include <QFile>
#include <limits>

#include "common/store/simplo_xml.h"
#include "platform/system/files.h"

namespace vidomir {

enum class TProjectFileState { pfsClosed, pfsOpen };

// To write: OpenFile(false), build the tree, FlushXML(), CloseFile(). To read: OpenFile(true), Read...().
// The tree outlives CloseFile(). For the readers a null element stands for the root; they ignore the case
// of names and return the default for whatever is missing or malformed.
class TProjectFile {
public:
    explicit TProjectFile(QString fileName = {}) : FFileName(std::move(fileName)) {}

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName);
    TProjectFileState FileState() const;
    TSimploXML& XML() { return FXML; }

    // Throws when the file cannot be opened or created, and "Invalid file header" when it is no container or,
    // for reading, larger than maxSize bytes.
    void OpenFile(bool readOnly, qint64 maxSize = std::numeric_limits<qint64>::max());
    // Completes the container and only then puts it in the old file's place. Throws on failure, and when it would
    // be larger than maxSize bytes, which a reader may refuse.
    void FlushXML(qint64 maxSize = std::numeric_limits<qint64>::max());
    // What was not flushed is dropped, and the old file stays whole.
    void CloseFile();

    // With a null parent, starts a new document with this root.
    TElementDocXML* AddElementXML(const QString& elementName, TElementDocXML* root);
    // Case-sensitive.
    TElementDocXML* GetElementXML(const QString& elementName, const TElementDocXML* root) const;
    TElementDocXML* GetRoot() const { return FXML.Root(); }

    void WriteString(TElementDocXML* element, const QString& tagName, const QString& value);
    void WriteInteger(TElementDocXML* element, const QString& tagName, qint64 value);
    void WriteDouble(TElementDocXML* element, const QString& tagName, double value);
    void WriteBoolean(TElementDocXML* element, const QString& tagName, bool value);
    void WriteDateTime(TElementDocXML* element, const QString& tagName, const QDateTime& value);
    // Embeds the file, unless it lies in the program folder.
    void WriteFile(TElementDocXML* element, const QString& tagName, const QString& fileName);

    bool TagExists(const TElementDocXML* element, const QString& tagName) const;
    QString ReadString(const TElementDocXML* element, const QString& tagName, const QString& defaultValue) const;
    qint64 ReadInteger(const TElementDocXML* element, const QString& tagName, qint64 defaultValue) const;
    double ReadDouble(const TElementDocXML* element, const QString& tagName, double defaultValue) const;
    bool ReadBoolean(const TElementDocXML* element, const QString& tagName, bool defaultValue) const;
    // The stored date at midnight.
    QDateTime ReadDateTime(const TElementDocXML* element, const QString& tagName, const QDateTime& defaultValue) const;
    // A file of the program folder, or a temporary copy of an embedded one.
    QString ReadFile(const TElementDocXML* element, const QString& tagName, const QString& defaultValue);

private:
    TElementDocXML* Find(const TElementDocXML* element, const QString& tagName) const;
    void ReadContainer(qint64 maxSize);

    QString FFileName;
    std::unique_ptr<TPendingFile> FPending;
    // The file itself when reading; a buffer, until FlushXML(), when writing.
    std::unique_ptr<QIODevice> FileStream;
    TSimploXML FXML;
};

}  // namespace vidomir
