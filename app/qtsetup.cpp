#include "qtsetup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

using namespace Qt::StringLiterals;

void installRussianQtTexts(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), u"qtbase"_s, u"_"_s,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // without the translations Qt keeps its English texts
}

void keepQtSettingsInMemory()
{
    // "/dev/null" exists and is no folder, so no settings folder or file can be made under
    // it, for root neither; reads find nothing. What the dialog keeps while it lives is
    // kept in the dialog itself.
    const QString nowhere = u"/dev/null"_s;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}
