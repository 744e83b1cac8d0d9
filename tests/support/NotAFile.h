#pragma once

// Things that stand where a table file is expected but are not regular files.

#include "platform/testhooks/TestHooks.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

struct NotAFile
{
    const char *what;
    const char *described; // a piece of the engine's message
    void (*make)(const QString &path);
};

// A folder everywhere; a FIFO and a link to itself where the system has them.
inline std::vector<NotAFile> notAFileCases()
{
    std::vector<NotAFile> cases = {
        {"a folder", "è una cartella",
         [](const QString &path) { ASSERT_TRUE(QDir().mkdir(path)); }},
    };
#ifdef Q_OS_UNIX
    cases.push_back({"a FIFO", "è un file speciale", [](const QString &path) {
                         ASSERT_FALSE(platform::makeFifo(QFile::encodeName(path).toStdString()));
                     }});
    cases.push_back({"a symbolic link to itself", "è un collegamento simbolico",
                     [](const QString &path) { ASSERT_TRUE(QFile::link(path, path)); }});
#endif
    return cases;
}
