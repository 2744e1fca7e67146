#pragma once
// Standard error of the test's own process, caught while some work runs.

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

namespace vq {

inline std::string standardErrorOf(const std::function<void()>& work) {
    QTemporaryDir dir;
    const QString caught = dir.filePath("stderr");
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* file = std::fopen(caught.toLocal8Bit().constData(), "w");
    dup2(fileno(file), 2);
    work();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(file);
    QFile read(caught);
    return read.open(QIODevice::ReadOnly) ? read.readAll().toStdString() : "";
}

}  // namespace vq
