// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemreason.h"

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

QString systemReason(int error)
{
    switch (error) {
    case ENOSPC:
        return u"На устройстве не осталось свободного места"_s;
#ifdef EDQUOT
    case EDQUOT:
        return u"Превышена дисковая квота"_s;
#endif
    case EFBIG:
        return u"Файл слишком велик"_s;
    case EACCES:
        return u"Отказано в доступе"_s;
    case EPERM:
        return u"Операция не позволена"_s;
    case EROFS:
        return u"Файловая система доступна только для чтения"_s;
    case ENOENT:
        return u"Нет такого файла или каталога"_s;
    case ENOTDIR:
        return u"Не является каталогом"_s;
    case EISDIR:
        return u"Является каталогом"_s;
    case ENAMETOOLONG:
        return u"Слишком длинное имя файла"_s;
    case EEXIST:
        return u"Файл существует"_s;
    case EBUSY:
        return u"Устройство или ресурс занято"_s;
    case EIO:
        return u"Ошибка ввода-вывода"_s;
    case EMFILE:
    case ENFILE:
        return u"Слишком много открытых файлов"_s;
#ifdef ELOOP
    case ELOOP:
        return u"Слишком много уровней символьных ссылок"_s;
#endif
    default:
        // A rare one keeps the system's own words, with its number to look it up by.
        return u"Системная ошибка %1: %2"_s.arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}
