// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A setting holding markup, entities, quotes, backslashes, a list separator, a placeholder
// and a line break is pasted into a window description, a C++ literal and a shell file as the
// program's own settings are (tests/CMakeLists.txt): the build succeeds and each gives it back
// as written.

#include <QLabel>
#include <QProcess>
#include <QTest>

#include "settings_probe.h"
#include "ui_settings_probe.h"

using namespace Qt::StringLiterals;

namespace {

// The value set in tests/CMakeLists.txt, spelled here on its own.
const QString Written = QString::fromUtf16(uR"probe(<b>a</b> &amp; & "q" 'a' \ \n \" ; ${Y} @VARNEL_AUTHOR_NAME@ ]]> ё
second line)probe");

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void windowDescription()
    {
        QWidget window;
        Ui::SettingsProbe ui;
        ui.setupUi(&window);
        QCOMPARE(ui.label->text(), Written);
        QCOMPARE(ui.label->toolTip(), u"→ "_s + Written);
    }

    void literal() { QCOMPARE(QString::fromUtf16(ProbeText), Written); }

    // As the end-to-end scripts read the settings: sourced by bash, with nothing expanded.
    void shellFile()
    {
        QProcess bash;
        bash.start(u"bash"_s,
            {u"-euc"_s, u"source \"$1\"; printf %s \"$VARNEL_PROBE_TEXT\""_s, u"probe"_s,
                QString::fromUtf8(VARNEL_PROBE_SH)});
        QVERIFY(bash.waitForFinished());
        QCOMPARE(bash.readAllStandardError(), QByteArray());
        QCOMPARE(bash.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()), Written);
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
