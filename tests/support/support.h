// What most tests need: waiting, small files, outside programs and readable failures.
#pragma once

#include <QFile>
#include <QStringList>
#include <chrono>
#include <functional>
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const QString& text);
QT_END_NAMESPACE

namespace vidomir::test {

// Runs the event loop until the condition holds. The limit only ends a test that has already failed.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(60));

// Writes the file, creating its folder, and returns its name.
QString PutFile(const QString& fileName, const QByteArray& content);
QByteArray FileContent(const QString& fileName);
// A file of that size that begins with the bytes and takes no room for the rest.
QString PutSparseFile(const QString& fileName, const QByteArray& beginning, qint64 size);
// The most memory that this process has held so far.
double PeakMemoryMib();
// The sorted names of everything in the folder, hidden entries included.
QStringList FolderEntries(const QString& folder);

// The permissions that open a file or a folder to others than its owner.
constexpr QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Runs the program and returns its standard output. Any exit code but 0 fails the test.
QByteArray RunTool(const QString& program, const QStringList& arguments);

}  // namespace vidomir::test
