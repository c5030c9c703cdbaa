// The encoder's refusal of a task's input or output, as the log and the user are told of it.
#pragma once

#include <QString>

namespace vidomir {

struct TRefusal {
    enum class TOf { Input, Output };

    TOf Of = TOf::Input;
    QString Error;

    QString LogLine() const {
        return (Of == TOf::Input ? "***File open error: " : "***Cannot do convert, error: ") + Error;
    }
    QString Message() const { return "Ошибка открытия файла\n" + Error; }
};

}  // namespace vidomir
