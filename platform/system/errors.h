// Failures that travel as exceptions are plain std::runtime_error with a UTF-8 text.
#pragma once

#include <QString>
#include <stdexcept>

namespace vidomir {

[[noreturn]] inline void Fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

inline QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

}  // namespace vidomir
