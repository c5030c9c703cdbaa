// The throw-away world that a test program runs in.
#pragma once

#include <QTemporaryDir>
#include <QUrl>

namespace vidomir::test {

// While it lives, the home, settings, temp and runtime folders are private and empty, neither the desktop's
// session bus nor its sound devices can be reached, no browser or file manager can be started, and the program
// fetches no notices from the web.
class TSandbox {
public:
    TSandbox();

private:
    QTemporaryDir FRoot;
};

// What the program has given the desktop's opener: the one on the PATH is a stand-in that only notes it. Each
// runs beside the program, so they note in no set order; this waits until at least `atLeast` are noted.
QList<QUrl> OpenedUrls(qsizetype atLeast = 0);
void ForgetOpenedUrls();
// From now on the stand-in answers as an opener that finds no program for anything.
void SetOpenerFails(bool fails);

// A new empty folder, with a trailing separator. Its name has a blank, a quote and Cyrillic letters.
QString NewFolder();

}  // namespace vidomir::test
