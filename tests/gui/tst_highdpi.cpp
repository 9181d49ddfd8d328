// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a scaled screen. The program runs once for each scale factor that CMake
// registers (QT_SCALE_FACTOR): the layout stays, the captions fit, every picture comes from its
// variant drawn for the screen, and the copy of the picture panel holds the screen's pixels.

#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <memory>

#include "aboutwindow.h"
#include "colors.h"
#include "cp1251text.h"
#include "fonts.h"
#include "mainwindow.h"
#include "mainwindow_driver.h"
#include "resources.h"

using namespace Qt::StringLiterals;

namespace {

// Band pictures in slot order, as the resources name them.
const char16_t* const stripNames[12] = {u"silver", u"gold", u"black", u"brown", u"red", u"orange", u"yellow", u"green",
    u"blue", u"violet", u"grey", u"white"};

QImage rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

QImage doubledJpeg(QStringView name) { return rgb32(decodeJpeg(resourceData(u"JPEG", pictureVariant(name, 2)))); }

QImage doubledBitmap(QStringView name)
{
    return rgb32(QImage::fromData(resourceData(u"BITMAP", pictureVariant(name, 2)), "BMP"));
}

QByteArray where(int x, int y) { return QByteArray::number(x) + ',' + QByteArray::number(y); }

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestedMainWindow> form;
    qreal scale = 1;
    int ratio = 1; // of the pictures drawn for this screen

    // The picture panel as copied to the clipboard.
    QImage copiedPanel()
    {
        form->popupCopyPictureAction->trigger();
        return rgb32(QGuiApplication::clipboard()->image());
    }

private slots:
    void initTestCase()
    {
        scale = qGuiApp->devicePixelRatio();
        ratio = scale > 1 ? 2 : 1;
        qInfo("scale factor %g", scale);
        installFontSubstitutes(); // as the program does before it makes its windows
    }

    void init() { QVERIFY(setUpMainWindow(form, Shown::Exposed)); }

    void cleanup() { form.reset(); }

    void theLayoutStays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("bandCountPanel") << u"bandCountPanel"_s << QRect(0, 0, 632, 57);
        QTest::newRow("picturePanel") << u"picturePanel"_s << QRect(0, 145, 632, 120);
        QTest::newRow("resistorPicture") << u"resistorPicture"_s << QRect(80, 7, 457, 106);
        QTest::newRow("band1Strip") << u"band1Strip"_s << QRect(224, 26, 13, 62);
        QTest::newRow("radioPortalLink") << u"radioPortalLink"_s << QRect(544, 8, 80, 30);
        QTest::newRow("searchEngineLink") << u"searchEngineLink"_s << QRect(544, 48, 76, 48);
    }

    void theLayoutStays()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(form->centralWidget()->size(), QSize(632, 368));
        const auto* widget = form->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
    }

    void everyCaptionFits()
    {
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
            QVERIFY2(label->sizeHint().height() <= label->height() + 1, qPrintable(label->objectName()));
        }
        // a radio button's caption fits beside its indicator
        for (QRadioButton* button : {form->fourBandsButton, form->fiveBandsButton, form->sixBandsButton}) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= contents.width(),
                qPrintable(button->objectName()));
        }
    }

    // What the fonts may break beyond a caption's own box: a colour name wider than its box,
    // a band's caption running into the next one, the donation line running under the number.
    void nothingIsCutOrCovered()
    {
        for (const QComboBox* box : form->bandBoxes()) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            const QRect text
                = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            for (int i = 0; i < box->count(); ++i)
                QVERIFY2(box->fontMetrics().horizontalAdvance(box->itemText(i)) <= text.width(),
                    qPrintable(box->objectName() + u": "_s + box->itemText(i)));
        }
        QList<const QLabel*> captions; // "Первая полоса" … "Шестая полоса", left to right
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().endsWith(u" полоса"_s))
                captions.append(label);
        }
        std::sort(captions.begin(), captions.end(), [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
        QCOMPARE(captions.size(), 6);
        for (qsizetype k = 0; k + 1 < captions.size(); ++k)
            QVERIFY2(captions[k]->geometry().right() < captions[k + 1]->x(), qPrintable(captions[k]->text()));

        form->aboutWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(form->aboutWindow()));
        const QLabel* line = form->about().donationNote;
        QTextLayout layout(line->text(), line->font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        layout.beginLayout();
        QTextLine last;
        qreal top = 0;
        for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine()) {
            next.setLineWidth(line->contentsRect().width());
            next.setPosition(QPointF(0, top));
            top += next.height();
            last = next;
        }
        layout.endLayout();
        const QRect number = form->about().accountNumber->geometry();
        const bool besideTheNumber = last.y() + last.height() > number.y() - line->y();
        QVERIFY2(!besideTheNumber || line->x() + line->contentsRect().x() + last.naturalTextWidth() <= number.x(),
            "the donation line runs under the number");
        form->aboutWindow()->hide();
    }

    // The bar and its drop-down write their captions at one size on every screen.
    void theMenuBarWritesAsItsMenus()
    {
        const QFontMetrics bar(form->mainMenu->font(), form->mainMenu);
        for (const QWidget* menu : std::initializer_list<const QWidget*> {form->fileMenu, form->pictureMenu}) {
            const QFontMetrics dropDown(menu->font(), menu);
            QCOMPARE(bar.height(), dropDown.height());
            QCOMPARE(bar.horizontalAdvance(u"Копировать форму"_s), dropDown.horizontalAdvance(u"Копировать форму"_s));
        }
    }

    void picturesComeFromTheirVariant()
    {
        const QPixmap resistor = form->resistorPicture->pixmap();
        QCOMPARE(resistor.devicePixelRatio(), qreal(ratio));
        QCOMPARE(resistor.size(), QSize(471, 103) * ratio);
        // Each colour's strip, as a six-band pick of it in the first box that offers it shows it.
        form->sixBandsButton->setChecked(true);
        const auto boxes = form->bandBoxes();
        for (int slot = 1; slot <= 12; ++slot) {
            const QString color = toQString(colorOfSlot(slot));
            const auto box
                = std::find_if(boxes.begin(), boxes.end(), [&](QComboBox* b) { return b->findText(color) >= 0; });
            QVERIFY2(box != boxes.end(), qPrintable(color));
            pick(*box, color);
            const QPixmap strip = form->bandStrips()[std::size_t(box - boxes.begin())]->pixmap();
            QCOMPARE(strip.devicePixelRatio(), qreal(ratio));
            QCOMPARE(strip.width(), 16 * ratio);
        }
        for (const QLabel* badge : {form->radioPortalLink, form->searchEngineLink}) {
            QCOMPARE(badge->pixmap().devicePixelRatio(), qreal(ratio));
            QCOMPARE(badge->pixmap().deviceIndependentSize().toSize(), badge->size());
        }
        const QPixmap face = form->about().facePicture->pixmap();
        QCOMPARE(face.devicePixelRatio(), qreal(ratio));
        QCOMPARE(face.size(), QSize(32, 32) * ratio);
        QCOMPARE(form->aboutWindow()->heartCursor().pixmap().size(), QSize(32, 32) * ratio);

        // a menu glyph as the menu asks for it on this screen
        const QImage glyph = form->copyWindowAction->icon().pixmap(QSize(32, 32), ratio).toImage();
        QCOMPARE(glyph.size(), QSize(32, 32) * ratio);
        if (ratio == 2) {
            QImage drawn = doubledBitmap(u"copyform");
            drawn.setDevicePixelRatio(2);
            QCOMPARE(rgb32(glyph), drawn);
        }
    }

    void theCopyHoldsTheScreensPixels()
    {
        const QSize pixels = (QSizeF(632, 120) * scale).toSize();
        QCOMPARE(copiedPanel().size(), pixels);
        QCOMPARE(form->pictureCopy().size(), pixels);
        // At 1.25 and 1.5 the panel's edges fall between pixels, drawn on the window or alone.
        if (scale == qRound(scale))
            QCOMPARE(rgb32(form->pictureCopy()), rgb32(form->picturePanel->grab().toImage()));
    }

    // At twice the pixels the resistor and its bands on screen are the pictures drawn at twice
    // the size, pixel for pixel: nothing on them was blown up from the natural size. Each band
    // covers the pixels of the resistor it covers at scale 1, twice as many each way.
    void theResistorIsDrawnAtTwiceTheSize()
    {
        if (scale != 2)
            QSKIP("only a scale of 2 shows the doubled pictures pixel for pixel");
        form->sixBandsButton->setChecked(true); // six bands
        const auto boxes = form->bandBoxes();
        for (int k = 0; k < 6; ++k)
            pick(boxes[k], (3 * k + 4) % boxes[k]->count());

        // what the panel should show at resistorPicture, from the doubled pictures alone
        QImage expected = doubledJpeg(u"resist").copy(0, 0, 2 * 457, 2 * 103);
        const std::array<QLabel*, 6> lines = form->bandStrips();
        int bands = 0;
        for (int k = 0; k < 6; ++k) {
            const int slot = form->reading().bandSlots[std::size_t(k)];
            QVERIFY(isColorSlot(slot));
            const QImage strip = doubledJpeg(stripNames[slot - 1]);
            const QRect line = lines[k]->geometry().translated(-form->resistorPicture->pos());
            const QRect covered(line.topLeft() * 2, (line.size() * 2).boundedTo(strip.size()));
            for (int y = covered.top(); y <= covered.bottom(); ++y)
                for (int x = covered.left(); x <= covered.right(); ++x)
                    expected.setPixel(x, y, strip.pixel(x - covered.left(), y - covered.top()));
            ++bands;
        }
        QCOMPARE(bands, 6);

        // the captions that lie over the resistor are left out
        QList<QRect> captions;
        for (const QWidget* child : form->picturePanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != form->resistorPicture && child->isVisible()
                && std::find(lines.begin(), lines.end(), child) == lines.end())
                captions << QRect(
                    child->geometry().translated(-form->resistorPicture->pos()).topLeft() * 2, child->size() * 2);
        }
        const QImage panel = copiedPanel();
        const QPoint origin = form->resistorPicture->pos() * 2;
        int compared = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                if (std::any_of(captions.begin(), captions.end(), [&](const QRect& r) { return r.contains(x, y); }))
                    continue;
                QVERIFY2(panel.pixel(origin + QPoint(x, y)) == expected.pixel(x, y), where(x, y));
                ++compared;
            }
        }
        QVERIFY(compared > expected.width() * expected.height() * 9 / 10);
    }

    // The link pictures are drawn transparent: their corners, of the colour of the bottom-left
    // pixel, show the panel; the rest is the picture drawn for this screen.
    void linkPicturesShowThePanelAtTheirCorners()
    {
        const QImage panel = copiedPanel();
        const QRgb ground = panel.pixel(QPoint(540, 4) * scale); // left of radioPortalLink, nothing drawn there
        QVERIFY(ground != qRgb(255, 255, 255));
        const bool whole = scale == qRound(scale); // at 1.25 and 1.5 the pictures are resampled
        for (const QLabel* badge : {form->radioPortalLink, form->searchEngineLink}) {
            const QRect r = badge->geometry();
            QVERIFY2(panel.pixel(r.topLeft() * scale) == ground, qPrintable(badge->objectName()));
            if (!whole)
                continue;
            for (const QPoint corner : {r.topRight(), r.bottomLeft(), r.bottomRight()})
                QVERIFY2(panel.pixel(corner * scale) == ground, qPrintable(badge->objectName()));
            QCOMPARE(
                panel.pixel((r.topLeft() + QPoint(0, 10)) * scale), badge->pixmap().toImage().pixel(0, 10 * ratio));
        }
        if (scale == 2) {
            const QImage badge = doubledBitmap(u"radioportal");
            const QPoint origin = form->radioPortalLink->pos() * 2;
            for (int y = 0; y < badge.height(); ++y)
                for (int x = 0; x < badge.width(); ++x) {
                    const bool corner = (x < 2 || x >= badge.width() - 2) && (y < 2 || y >= badge.height() - 2);
                    QVERIFY2(panel.pixel(origin + QPoint(x, y)) == (corner ? ground : badge.pixel(x, y)), where(x, y));
                }
        }
    }
};

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
