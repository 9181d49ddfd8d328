// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "hyperlinklabel.h"
#include "notice.h"
#include "shownlabel.h"
#include "urlcatcher.h"

#include <cmath>

using namespace Qt::StringLiterals;

class HyperlinkLabelTest : public QObject {
    Q_OBJECT

private:
    static QString clickTarget(HyperlinkLabel& label)
    {
        UrlCatcher catcher;
        QSignalSpy clicked(&label, &HyperlinkLabel::clicked);
        label.resize(80, 20);
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
        if (catcher.opened.size() != 1 || clicked.size() != 1)
            return u"<%1 opened, %2 clicked>"_s.arg(catcher.opened.size()).arg(clicked.size());
        return catcher.opened.first().toString();
    }

    // The tool tip Qt shows now, if any.
    static QLabel* shownToolTip()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"qtooltip_label"_s && w->isVisible())
                return qobject_cast<QLabel*>(w);
        }
        return nullptr;
    }

private slots:
    void defaults()
    {
        HyperlinkLabel label;
        QVERIFY(label.font().underline());
        QCOMPARE(label.font().pointSize(), 10);
        QCOMPARE(label.font().family(), u"Times New Roman"_s);
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(label.text().isEmpty());
        QVERIFY(label.address().isEmpty());
    }

    void addres_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("target");
        const QString a56(56, u'a'), a57(57, u'a'), a70(70, u'a');
        const QString m57 = QString(53, u'm') + u"@x.r"_s; // 57 characters with "@"
        const QString m58 = u'x' + m57;
        QTest::newRow("web") << u"example.org"_s << u"http://example.org/"_s << u"http://example.org/"_s;
        QTest::newRow("mail") << u"a@b.c"_s << u"mailto: a@b.c"_s << u"mailto:a@b.c"_s;
        QTest::newRow("@ first") << u"@host"_s << u"mailto: @host"_s << u"mailto:@host"_s;
        QTest::newRow("@ last") << u"user@"_s << u"mailto: user@"_s << u"mailto:user@"_s;
        QTest::newRow("empty") << QString() << u"http:///"_s << u"http:///"_s;
        QTest::newRow("web 56") << a56 << u"http://"_s + a56 + u'/' << u"http://"_s + a56 + u'/';
        QTest::newRow("web 57") << a57 << u"http://"_s + a57 + u'/' << u"http://"_s + a57;
        QTest::newRow("mail 57") << m57 << u"mailto: "_s + m57 << u"mailto:"_s + m57;
        QTest::newRow("mail 58") << m58 << u"mailto: "_s + m58 << u"mailto:"_s + m58.left(57);
        QTest::newRow("web 70") << a70 << u"http://"_s + a70.left(64) + u'/' << u"http://"_s + a70.left(57);
    }

    void addres()
    {
        QFETCH(QString, value);
        QFETCH(QString, hint);
        QFETCH(QString, target);
        HyperlinkLabel label;
        label.setAddress(value);
        QCOMPARE(label.address(), value.left(64));
        QCOMPARE(label.toolTip(), hint);
        QVERIFY(label.toolTip().size() <= 72);
        QCOMPARE(label.text(), value); // an empty caption takes the whole value, even past 64
        QCOMPARE(label.target(), target);
        QCOMPARE(clickTarget(label), target);
    }

    void captionSetBeforeAddresStays()
    {
        HyperlinkLabel label;
        label.setText(u"Автор"_s);
        label.setToolTip(u"from the description"_s);
        label.setAddress(u"a@b.c"_s);
        QCOMPARE(label.text(), u"Автор"_s);
        QCOMPARE(label.toolTip(), u"mailto: a@b.c"_s); // the hint is always made from the address
    }

    // A caption or hint that looks like markup is shown as typed, neither rendered nor decoded.
    void markupIsShownAsTyped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("hint");
        QTest::newRow("tag") << u"<b>x</b>"_s << u"http://<b>x</b>/"_s;
        QTest::newRow("entity") << u"a &lt; b"_s << u"http://a &lt; b/"_s;
        QTest::newRow("mail with tags") << u"<i>a</i>@b.c"_s << u"mailto: <i>a</i>@b.c"_s;
        QTest::newRow("quote and ampersand") << u"a\"&b"_s << u"http://a\"&b/"_s;
        QTest::newRow("no markup") << u"example.org"_s << u"http://example.org/"_s;
    }

    void markupIsShownAsTyped()
    {
        QFETCH(QString, value);
        QFETCH(QString, hint);
        HyperlinkLabel label;
        label.setAddress(value);
        QCOMPARE(shownText(label), value);

        label.resize(80, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&label, &help);
        QLabel* tip = shownToolTip();
        QVERIFY(tip);
        QCOMPARE(label.toolTip(), hint);
        QCOMPARE(shownText(*tip), hint);
        QToolTip::hideText();
    }

    // A click is a press and its release; the second press of a double click is not one.
    void aDoubleClickOpensOnce()
    {
        HyperlinkLabel label;
        label.setAddress(u"example.org"_s);
        label.resize(80, 20);
        UrlCatcher catcher;
        QSignalSpy clicked(&label, &HyperlinkLabel::clicked);
        const QPoint at(5, 5);
        QTest::mousePress(&label, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&label, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, at);
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(clicked.size(), 1);
        QTest::mouseClick(&label, Qt::LeftButton, {}, at); // a later click opens again
        QCOMPARE(catcher.opened.size(), 2);
        QCOMPARE(clicked.size(), 2);
    }

    void neverWrittenKeepsItsHint()
    {
        HyperlinkLabel label;
        label.setToolTip(u"hint"_s);
        QCOMPARE(label.toolTip(), u"hint"_s);
        QCOMPARE(clickTarget(label), u"http:///"_s);
    }

    void colorFollowsThePointer()
    {
        HyperlinkLabel label;
        label.setAddress(u"example.org"_s);
        label.resize(80, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QTest::mouseMove(&label, QPoint(5, 5));
        QTRY_COMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&label, &leave);
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    void onlyALeftClickInsideOpens()
    {
        HyperlinkLabel label;
        label.setAddress(u"example.org"_s);
        label.resize(80, 20);
        UrlCatcher catcher;
        QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, 5)); // released outside
        QVERIFY(catcher.opened.isEmpty());
    }

    // A caption that only turns is drawn from glyphs shaped once: each turn must look exactly as
    // the caption drawn whole, kerning across the seam, overhanging letters and the underline
    // included. A label sized to its caption is as wide as all of it, trailing blanks too, so the
    // edge of its window is what cuts it, there as in the reference; a label made narrower than
    // its caption cuts it at its own edge, as QLabel does.
    void turnsLookAsTheWholeCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("width");     // 0: sized to the whole caption
        QTest::addColumn<int>("pointSize"); // 0: the label's own
        const QString kerned = u"AVAТу Wa fj(yТ) ТоV.   "_s;
        for (qreal scale : {1.0, 1.5, 2.0}) {
            const QByteArray at = " at " + QByteArray::number(scale);
            QTest::newRow("notice" + at) << noticeText() << scale << 0 << 0;
            QTest::newRow("kerned" + at) << kerned << scale << 0 << 0;
            QTest::newRow("kerned, cut" + at) << kerned << scale << 40 << 0;
            QTest::newRow("kerned, 19 points" + at) << kerned << scale << 0 << 19;
        }
    }

    void turnsLookAsTheWholeCaption()
    {
        QFETCH(QString, caption);
        QFETCH(qreal, scale);
        QFETCH(int, width);
        QFETCH(int, pointSize);
        QWidget window;
        HyperlinkLabel link(&window);
        QWidget referenceWindow;
        QLabel label(&referenceWindow);
        if (pointSize) {
            QFont larger = link.font();
            larger.setPointSize(pointSize);
            link.setFont(larger);
        }
        link.move(3, 2);
        link.setText(caption);
        link.adjustSize();
        const auto advance = [&link](const QString& text) {
            return int(std::ceil(QFontMetricsF(link.font(), &link).horizontalAdvance(text)));
        };
        // The label's own sizing counts the trailing blanks.
        QVERIFY(link.width() >= advance(caption));
        if (width)
            link.resize(width, link.height());
        // The window's edge lies halfway into the trailing blanks of the caption as it starts.
        qsizetype text = caption.size();
        while (text > 0 && caption[text - 1] == u' ')
            --text;
        const int edge = width ? width + 10 : (advance(caption.left(text)) + advance(caption)) / 2;
        window.resize(link.x() + edge, link.height() + 4);
        referenceWindow.resize(window.size());
        label.setTextFormat(Qt::PlainText);
        label.setFont(link.font());
        label.setPalette(link.palette());
        const auto picture = [scale](QWidget& widget) {
            QImage image(widget.size() * scale, QImage::Format_RGB32);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::white);
            widget.render(&image, {}, {}, QWidget::DrawChildren);
            return image;
        };
        QImage blank = picture(window);
        blank.fill(Qt::white);
        // The first round draws each turn once to check it; the second draws it from the pair.
        QString turned = caption;
        for (qsizetype turn = 0; turn < 2 * caption.size(); ++turn) {
            link.setText(turned);
            label.setText(turned);
            label.setGeometry(link.x(), link.y(), width ? width : advance(turned), link.height());
            const QImage drawn = picture(window);
            QVERIFY2(drawn == picture(referenceWindow), qPrintable(u"turn %1: \"%2\""_s.arg(turn).arg(turned)));
            QVERIFY2(drawn != blank, "nothing drawn");
            turned = turned.mid(1) + turned.front();
        }
    }
};

QTEST_MAIN(HyperlinkLabelTest)
#include "tst_hyperlinklabel.moc"
