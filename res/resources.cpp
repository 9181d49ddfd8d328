#include "resources.h"

#include <QFile>

QString resourcePath(QStringView type, QStringView name)
{
    // The resources are stored under upper-case names; callers ask in any case.
    return QStringLiteral(":/") + type.toString().toUpper() + u'/' + name.toString().toUpper();
}

QByteArray resourceData(QStringView type, QStringView name)
{
    if (type.isEmpty() || name.isEmpty())
        return {};
    QFile file(resourcePath(type, name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
