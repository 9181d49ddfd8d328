// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notice that turns along the contact label: its text and one turn of it, without a window.

#include <QTest>

#include "notice.h"
#include "varnel_settings.h"

using namespace Qt::StringLiterals;

class NoticeTest : public QObject {
    Q_OBJECT

private slots:
    void theText()
    {
        const QString notice = noticeText();
        QCOMPARE(notice.size(), 86 + QString::fromUtf16(VarnelContactEmail).size());
        QVERIFY(notice.contains(u"         Oбращаться: "_s));
        QCOMPARE(notice.at(notice.indexOf(u"бращаться"_s) - 1).unicode(), u'O'); // Latin, not Cyrillic
    }

    void turning_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("after");
        QString long300;
        for (int i = 0; i < 300; ++i)
            long300 += QChar(u'a' + i % 26);
        QTest::newRow("two") << u"ab"_s << u"ba"_s;
        QTest::newRow("one") << u"ж"_s << u"ж"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("255") << u'y' + QString(254, u'x') << QString(254, u'x') + u'y';
        QTest::newRow("300") << long300 << long300.mid(1, 255);
    }

    void turning()
    {
        QFETCH(QString, caption);
        QFETCH(QString, after);
        QCOMPARE(turnNotice(caption), after);
    }
};

QTEST_GUILESS_MAIN(NoticeTest)
#include "tst_notice.moc"
