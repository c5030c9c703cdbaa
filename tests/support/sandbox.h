// The throw-away world that a test program runs in.
#pragma once

#include <QTemporaryDir>
#include <QUrl>

namespace vidomir::test {

// While it lives, the home, settings, temp and runtime folders are private and empty, neither the desktop's
// session bus nor its sound devices can be reached, and the program fetches no notices from the web.
class TSandbox {
public:
    TSandbox();

private:
    QTemporaryDir FRoot;
};

// The addresses and files that the program has asked the desktop to open; nothing is really opened.
QList<QUrl>& OpenedUrls();

// A new empty folder, with a trailing separator. Its name has a blank, a quote and Cyrillic letters.
QString NewFolder();

}  // namespace vidomir::test
