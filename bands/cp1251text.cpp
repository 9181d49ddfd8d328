#include "cp1251text.h"

#include <QStringDecoder>
#include <QStringEncoder>

// QStringConverter::encodingForName does not know windows-1251; the converters built
// by name go through ICU and do.
static constexpr const char* codec = "windows-1251";

QByteArray toCp1251(const QString& text)
{
    QStringEncoder encoder(codec);
    return encoder.encode(text);
}

QString fromCp1251(std::string_view bytes)
{
    QStringDecoder decoder(codec);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
