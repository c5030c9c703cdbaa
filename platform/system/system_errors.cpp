#include "platform/system/system_errors.h"

#include <cerrno>
#include <utility>

namespace vidomir {

QString SystemErrorText(int error) {
    static constexpr std::pair<int, const char*> kTexts[] = {
        {ENOSPC, "Недостаточно места на диске."},
        {EDQUOT, "Недостаточно места на диске."},
        {EFBIG, "Файл превысил наибольший допустимый размер."},
        {EACCES, "Нет прав на доступ к файлу."},
        {EPERM, "Нет прав на доступ к файлу."},
        {EROFS, "Диск доступен только для чтения."},
        {ENOENT, "Файл не найден."},
        {ENOTDIR, "Папка не найдена."},
        {EISDIR, "Это имя занято папкой."},
        {EEXIST, "Файл с таким именем уже существует."},
        {ENOTEMPTY, "Папка не пуста."},
        {EIO, "Ошибка чтения или записи на диске."},
        {EXDEV, "Файл нельзя перенести на другой диск."},
        {ENAMETOOLONG, "Слишком длинное имя файла."},
        {ELOOP, "Слишком много символических ссылок в пути."},
        {EBUSY, "Файл занят другой программой."},
        {ETXTBSY, "Файл занят другой программой."},
        {EMFILE, "Открыто слишком много файлов."},
        {ENFILE, "Открыто слишком много файлов."},
        {ENOMEM, "Недостаточно памяти."},
        {EINVAL, "Недопустимые параметры."},
        {ENOSYS, "Операция не поддерживается."},
        {EOPNOTSUPP, "Операция не поддерживается."},
        {ENXIO, "Устройство недоступно."},
        {ENODEV, "Устройство недоступно."},
        {EAGAIN, "Ресурс временно недоступен, попробуйте ещё раз."},
        {EINTR, "Операция прервана."},
        {ESTALE, "Файл на сетевом диске больше недоступен."},
        {ETIMEDOUT, "Время ожидания истекло."},
        {ECONNREFUSED, "В соединении отказано."},
        {EPIPE, "Соединение прервано."},
        {ECONNRESET, "Соединение прервано."},
    };
    for (const auto& [number, text] : kTexts) {
        if (number == error)
            return QString::fromUtf8(text);
    }
    return QString("Системная ошибка номер %1.").arg(error);
}

}  // namespace vidomir
