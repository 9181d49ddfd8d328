#pragma once
#include <QByteArray>
#include <QString>

// Path of the embedded resource of this type ("JPEG", "BITMAP", "CURSOR", "ICON") whatever the letter case of name:
// resourcePath(u"JPEG", u"silver") == ":/JPEG/SILVER". Does not check that it exists.
QString resourcePath(QStringView type, QStringView name);

// The resource's bytes, or an empty array when there is no such resource.
QByteArray resourceData(QStringView type, QStringView name);
