// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colors.h"
#include "resources.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

quint16 u16At(const QByteArray& bytes, int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); }

quint32 u32At(const QByteArray& bytes, int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); }

qint32 s32At(const QByteArray& bytes, int offset) { return qFromLittleEndian<qint32>(bytes.constData() + offset); }

bool near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QByteArray describe(QRgb c)
{
    return QByteArray::number(qRed(c)) + ',' + QByteArray::number(qGreen(c)) + ',' + QByteArray::number(qBlue(c));
}

double luminance(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

bool isWhite(QRgb c) { return (c & 0xffffff) == 0xffffff; }

struct JpegFrame {
    bool jfif = false;
    int startOfFrame = -1; // the n of the first SOFn marker
    int width = 0;
    int height = 0;
    int components = 0;
};

// Walks the marker segments up to the first start-of-frame.
JpegFrame readJpegFrame(const QByteArray& data)
{
    JpegFrame frame;
    if (!data.startsWith("\xff\xd8"))
        return frame;
    int pos = 2;
    while (pos + 4 <= data.size() && uchar(data[pos]) == 0xff) {
        const uchar marker = uchar(data[pos + 1]);
        const int length = qFromBigEndian<quint16>(data.constData() + pos + 2);
        const QByteArray segment = data.mid(pos + 4, length - 2);
        if (marker == 0xe0 && segment.startsWith(QByteArray("JFIF\0", 5)))
            frame.jfif = true;
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            frame.startOfFrame = marker - 0xc0;
            frame.height = qFromBigEndian<quint16>(segment.constData() + 1);
            frame.width = qFromBigEndian<quint16>(segment.constData() + 3);
            frame.components = uchar(segment[5]);
            break;
        }
        pos += 2 + length;
    }
    return frame;
}

// Every embedded picture: its type, the name asked for, and the same name in other letter case.
const struct {
    const char *type, *lower, *mixed;
} pictureRows[] = {
    {"JPEG", "resist", "Resist"},
    {"JPEG", "silver", "sIlVeR"},
    {"JPEG", "gold", "Gold"},
    {"JPEG", "black", "blacK"},
    {"JPEG", "brown", "BrOwn"},
    {"JPEG", "red", "rEd"},
    {"JPEG", "orange", "Orange"},
    {"JPEG", "yellow", "YeLLow"},
    {"JPEG", "green", "greeN"},
    {"JPEG", "blue", "Blue"},
    {"JPEG", "violet", "vIOLET"},
    {"JPEG", "grey", "Grey"},
    {"JPEG", "white", "wHite"},
    {"BITMAP", "radioportal", "radioPortal"},
    {"BITMAP", "searchengine", "SEARCHENGINE"},
    {"BITMAP", "copyform", "CopyForm"},
    {"BITMAP", "copyimage", "copyImage"},
    {"BITMAP", "save", "Save"},
    {"BITMAP", "exit", "eXit"},
    {"BITMAP", "openeyes", "OpenEyes"},
    {"BITMAP", "closedeyes", "cLOSEDeYES"},
    {"CURSOR", "heart", "Heart"},
    {"ICON", "varnel", "Varnel"},
};

QImage loadResource(QStringView type, QStringView name) { return QImage::fromData(resourceData(type, name)); }

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void lookupIgnoresLetterCase_data();
    void lookupIgnoresLetterCase();
    void missingResourceGivesNoData_data();
    void missingResourceGivesNoData();
    void decodedAsQtsReaderReadsIt_data();
    void decodedAsQtsReaderReadsIt();

    void stripIsBaselineJfif_data();
    void stripIsBaselineJfif();
    void plainStripShading_data();
    void plainStripShading();
    void metalStripHasStripes_data();
    void metalStripHasStripes();

    void resistorPoints_data();
    void resistorPoints();
    void resistorExtents();

    void glyphIsUncompressed24Bit_data();
    void glyphIsUncompressed24Bit();
    void badgeIs24BitBitmap_data();
    void badgeIs24BitBitmap();

    void faceIsBlackWhiteBitmap_data();
    void faceIsBlackWhiteBitmap();
    void facesShareOutlineAndSmile();
    void openEyes();
    void closedEyes();

    void cursorHeader();
    void cursorIsTransparentAroundHeart();

    void iconIsPaletteImage();

    void doubledPictureIsTheSamePicture_data();
    void doubledPictureIsTheSamePicture();
    void variantForTheScreens();

    void regeneratedPicturesMatchCommittedOnes();
};

void TestPictures::lookupIgnoresLetterCase_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("mixed");
    QTest::addColumn<QString>("path");

    for (const auto& row : pictureRows) {
        const QString type = QString::fromLatin1(row.type);
        const QString lower = QString::fromLatin1(row.lower);
        QTest::addRow("%s/%s", row.type, row.lower)
            << type << lower << QString::fromLatin1(row.mixed) << QStringLiteral(":/%1/%2").arg(type, lower.toUpper());
    }
}

void TestPictures::lookupIgnoresLetterCase()
{
    QFETCH(QString, type);
    QFETCH(QString, lower);
    QFETCH(QString, mixed);
    QFETCH(QString, path);

    QCOMPARE(resourcePath(type, lower), path);
    QCOMPARE(resourcePath(type, mixed), path);
    const QByteArray data = resourceData(type, lower);
    QVERIFY(!data.isEmpty());
    QCOMPARE(resourceData(type, mixed), data);

    const QString suffix = type == u"JPEG" ? QStringLiteral(".jpg")
        : type == u"BITMAP"                ? QStringLiteral(".bmp")
        : type == u"CURSOR"                ? QStringLiteral(".cur")
                                           : QStringLiteral(".png");
    QFile committed(QStringLiteral(VARNEL_PICTURES_DIR) + u'/' + lower + suffix);
    QVERIFY(committed.open(QIODevice::ReadOnly));
    QCOMPARE(data, committed.readAll());
}

void TestPictures::missingResourceGivesNoData_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("unknown name") << QStringLiteral("JPEG") << QStringLiteral("purple");
    QTest::newRow("name of another type") << QStringLiteral("BITMAP") << QStringLiteral("silver");
    QTest::newRow("unknown type") << QStringLiteral("PNG") << QStringLiteral("varnel");
    QTest::newRow("empty name") << QStringLiteral("JPEG") << QStringLiteral("");
    QTest::newRow("file name with suffix") << QStringLiteral("JPEG") << QStringLiteral("silver.jpg");
}

void TestPictures::missingResourceGivesNoData()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QVERIFY(resourceData(type, name).isEmpty());
}

// The program's own decoder writes the pixmap's layout directly; its colours, byte order and
// opacity must be those Qt's image reader finds in the same data (up to the rounding of the two
// decoders' transforms).
void TestPictures::decodedAsQtsReaderReadsIt_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"resist", "red", "violet", "gold", "resist@2x"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPictures::decodedAsQtsReaderReadsIt()
{
    QFETCH(QString, name);
    const QByteArray data = resourceData(u"JPEG", name);
    const QImage decoded = decodeJpeg(data);
    const QImage read = QImage::fromData(data, "JPEG").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!read.isNull());
    QCOMPARE(decoded.size(), read.size());
    QVERIFY(!decoded.hasAlphaChannel());
    int worst = 0;
    for (int y = 0; y < read.height(); ++y) {
        for (int x = 0; x < read.width(); ++x) {
            const QRgb a = decoded.pixel(x, y), b = read.pixel(x, y);
            QCOMPARE(qAlpha(a), 255);
            worst = std::max(
                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    QVERIFY2(worst <= 4, qPrintable(u"a channel differs by %1"_s.arg(worst)));
}

void TestPictures::stripIsBaselineJfif_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("typicalPoint");
    QTest::addColumn<QRgb>("typical");

    // Each strip's flat middle shows its colour's look, which everything else that draws the band takes.
    const struct {
        int slot;
        int width, height, typicalRow;
    } rows[] = {
        {slot::Silver, 16, 47, 21},
        {slot::Gold, 16, 62, 24},
        {slot::Black, 16, 62, 25},
        {slot::Brown, 16, 62, 25},
        {slot::Red, 16, 61, 25},
        {slot::Orange, 16, 61, 25},
        {slot::Yellow, 16, 62, 25},
        {slot::Green, 16, 62, 25},
        {slot::Blue, 16, 62, 25},
        {slot::Violet, 16, 62, 25},
        {slot::Grey, 16, 62, 25},
        {slot::White, 16, 62, 25},
    };
    QTest::newRow("resist") << QStringLiteral("resist") << QSize(471, 103) << QPoint(240, 50) << qRgb(189, 183, 157);
    for (const auto& row : rows) {
        const QString name = QString::fromLatin1(BandPictures[static_cast<std::size_t>(row.slot - 1)]);
        QTest::newRow(qPrintable(name)) << name << QSize(row.width, row.height) << QPoint(8, row.typicalRow)
                                        << (0xff000000u | bandLook(row.slot));
    }
}

void TestPictures::stripIsBaselineJfif()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QPoint, typicalPoint);
    QFETCH(QRgb, typical);

    const QByteArray data = resourceData(u"JPEG", name);
    const JpegFrame frame = readJpegFrame(data);
    QVERIFY(frame.jfif);
    QCOMPARE(frame.startOfFrame, 0); // baseline
    QCOMPARE(frame.components, 3);
    QCOMPARE(QSize(frame.width, frame.height), size);

    const QImage image = QImage::fromData(data, "JPEG");
    QCOMPARE(image.size(), size);
    const QRgb actual = image.pixel(typicalPoint);
    QVERIFY2(near(actual, typical, 8), describe(actual));
}

void TestPictures::plainStripShading_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"brown", "red", "orange", "yellow", "green", "blue", "violet", "grey", "white"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPictures::plainStripShading()
{
    QFETCH(QString, name);
    const QImage image = loadResource(u"JPEG", name);
    QVERIFY(!image.isNull());
    const auto lum = [&](int row) { return luminance(image.pixel(8, row)); };

    // uniform across the width
    for (int y = 0; y < image.height(); ++y)
        QVERIFY2(near(image.pixel(0, y), image.pixel(15, y), 4), QByteArray::number(y));

    const double plain = lum(25);
    QVERIFY(lum(0) > plain * 1.05); // bright top rows
    QVERIFY(lum(8) < plain * 0.85); // the dark dip
    for (int y = 0; y < image.height(); ++y)
        QVERIFY2(lum(8) <= lum(y) + 3, QByteArray::number(y));
    QVERIFY(lum(43) > plain * 1.05); // the broad highlight
    QVERIFY(lum(40) > plain && lum(46) > plain);
    QVERIFY(lum(image.height() - 1) < lum(43) * 0.95); // darker at the bottom
}

void TestPictures::metalStripHasStripes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("silver") << QStringLiteral("silver");
    QTest::newRow("gold") << QStringLiteral("gold");
}

void TestPictures::metalStripHasStripes()
{
    QFETCH(QString, name);
    const QImage image = loadResource(u"JPEG", name);
    QVERIFY(!image.isNull());

    // Count alternations between rows clearly brighter and clearly darker than the plain colour.
    const double plain = luminance(image.pixel(8, name == u"silver" ? 21 : 24));
    int changes = 0;
    int last = 0;
    for (int y = 0; y < image.height(); ++y) {
        const double l = luminance(image.pixel(8, y));
        const int side = l > plain * 1.2 ? 1 : l < plain * 0.85 ? -1 : 0;
        if (side != 0 && side != last) {
            if (last != 0)
                ++changes;
            last = side;
        }
    }
    QVERIFY2(changes >= 5, QByteArray::number(changes));
}

void TestPictures::resistorPoints_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("tolerance");

    const QRgb white = qRgb(255, 255, 255);
    const QRgb lead = qRgb(139, 139, 139);
    const QRgb body = qRgb(189, 183, 157);
    QTest::newRow("left of the lead") << QPoint(60, 50) << white << 4;
    QTest::newRow("left lead") << QPoint(100, 50) << lead << 10;
    QTest::newRow("right lead") << QPoint(380, 50) << lead << 10;
    QTest::newRow("left end cap") << QPoint(160, 50) << body << 10;
    QTest::newRow("middle") << QPoint(240, 50) << body << 10;
    QTest::newRow("right end cap") << QPoint(325, 50) << body << 10;
    QTest::newRow("above the lead") << QPoint(100, 38) << white << 8;
    QTest::newRow("below the lead") << QPoint(100, 61) << white << 8;
    QTest::newRow("above the middle") << QPoint(240, 22) << white << 8;
    QTest::newRow("below the middle") << QPoint(240, 78) << white << 8;
    QTest::newRow("above the left cap") << QPoint(150, 12) << white << 8;
    QTest::newRow("below the right cap") << QPoint(325, 88) << white << 8;
}

void TestPictures::resistorPoints()
{
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    QFETCH(int, tolerance);
    const QImage image = loadResource(u"JPEG", u"resist");
    QVERIFY(!image.isNull());
    const QRgb actual = image.pixel(point);
    QVERIFY2(near(actual, colour, tolerance), describe(actual));
}

// Where the parts reach: the lead's rows 42..57, the caps' rows 17..82 and the middle's rows
// 26..73 are covered (darker than the ground) and the rows beyond are ground.
void TestPictures::resistorExtents()
{
    const QImage image = loadResource(u"JPEG", u"resist");
    QVERIFY(!image.isNull());
    for (int x = 408; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            QVERIFY2(
                near(image.pixel(x, y), qRgb(255, 255, 255), 3), QByteArray::number(x) + ',' + QByteArray::number(y));

    const auto covered = [&](int x, int y) { return luminance(image.pixel(x, y)) < 235; };
    const struct {
        int x, top, bottom;
    } spans[] = {{100, 42, 57}, {390, 42, 57}, {150, 17, 82}, {330, 17, 82}, {240, 26, 73}};
    for (const auto& s : spans) {
        for (int y = s.top; y <= s.bottom; ++y)
            QVERIFY2(covered(s.x, y), QByteArray::number(s.x) + ',' + QByteArray::number(y));
        QVERIFY(!covered(s.x, s.top - 2));
        QVERIFY(!covered(s.x, s.bottom + 2));
    }
    for (const int x : {73, 130, 200, 296, 348, 406})
        QVERIFY2(covered(x, 50), QByteArray::number(x));
    QVERIFY(!covered(70, 50));
}

void TestPictures::glyphIsUncompressed24Bit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");

    // one point of each glyph's character colour
    QTest::newRow("copyform") << QStringLiteral("copyform") << QPoint(5, 3) << qRgb(0, 0, 128);
    QTest::newRow("copyimage") << QStringLiteral("copyimage") << QPoint(16, 11) << qRgb(112, 112, 112);
    QTest::newRow("save") << QStringLiteral("save") << QPoint(12, 8) << qRgb(120, 56, 176);
    QTest::newRow("exit") << QStringLiteral("exit") << QPoint(15, 15) << qRgb(230, 20, 20);
}

void TestPictures::glyphIsUncompressed24Bit()
{
    QFETCH(QString, name);
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);

    const QByteArray data = resourceData(u"BITMAP", name);
    QCOMPARE(data.size(), 3126);
    QVERIFY(data.startsWith("BM"));
    QCOMPARE(u32At(data, 2), 3126u);
    QCOMPARE(u32At(data, 10), 54u);
    QCOMPARE(u32At(data, 14), 40u);
    QCOMPARE(s32At(data, 18), 32);
    QCOMPARE(s32At(data, 22), 32);
    QCOMPARE(u16At(data, 28), 24);
    QCOMPARE(u32At(data, 30), 0u);

    const QImage image = QImage::fromData(data, "BMP");
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(isWhite(image.pixel(0, 0))); // the white ground
    QVERIFY(isWhite(image.pixel(31, 31)));
    QCOMPARE(image.pixel(point) & 0xffffff, colour & 0xffffff);
}

void TestPictures::badgeIs24BitBitmap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("ham-radio portal") << QStringLiteral("radioportal") << QSize(80, 30);
    QTest::newRow("search engine") << QStringLiteral("searchengine") << QSize(76, 48);
}

void TestPictures::badgeIs24BitBitmap()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    const QByteArray data = resourceData(u"BITMAP", name);
    QVERIFY(data.startsWith("BM"));
    QCOMPARE(u32At(data, 14), 40u);
    QCOMPARE(QSize(s32At(data, 18), s32At(data, 22)), size);
    QCOMPARE(u16At(data, 28), 24);
    QCOMPARE(u32At(data, 30), 0u);
    QCOMPARE(qsizetype(u32At(data, 2)), data.size());
    QCOMPARE(QImage::fromData(data, "BMP").size(), size);
}

void TestPictures::faceIsBlackWhiteBitmap_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("open eyes") << QStringLiteral("openeyes");
    QTest::newRow("closed eyes") << QStringLiteral("closedeyes");
}

void TestPictures::faceIsBlackWhiteBitmap()
{
    QFETCH(QString, name);
    const QByteArray data = resourceData(u"BITMAP", name);
    // the file header, then a 176-byte bitmap: header, two-entry palette, 128 bytes of pixels
    QCOMPARE(data.size(), 14 + 176);
    QCOMPARE(u32At(data, 10), 14u + 40 + 8);
    QCOMPARE(u32At(data, 14), 40u);
    QCOMPARE(s32At(data, 18), 32);
    QCOMPARE(s32At(data, 22), 32);
    QCOMPARE(u16At(data, 26), 1);
    QCOMPARE(u16At(data, 28), 1);
    QCOMPARE(u32At(data, 30), 0u);
    QCOMPARE(data.mid(54, 8), QByteArray("\x00\x00\x00\x00\xff\xff\xff\x00", 8));

    const QImage image = QImage::fromData(data, "BMP");
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.depth(), 1);
}

void TestPictures::facesShareOutlineAndSmile()
{
    for (const auto name : {u"openeyes", u"closedeyes"}) {
        const QImage face = loadResource(u"BITMAP", name);
        QVERIFY(!face.isNull());
        const auto blackAt = [&](int x, int y) { return !isWhite(face.pixel(x, y)); };

        // the circle reaches rows 5 and 30 and columns 1 and 30, not beyond
        for (int i = 0; i < 32; ++i) {
            QVERIFY(!blackAt(i, 4) && !blackAt(i, 31) && !blackAt(0, i) && !blackAt(31, i));
            for (int y = 0; y < 5; ++y)
                QVERIFY(!blackAt(i, y));
        }
        QVERIFY(blackAt(15, 5) && blackAt(16, 30) && blackAt(1, 18) && blackAt(30, 17));

        // the smile's ends on row 22 and its bottom on row 26, inside the outline
        for (int x = 4; x < 28; ++x)
            QCOMPARE(blackAt(x, 22), (x >= 7 && x <= 10) || (x >= 21 && x <= 24));
        for (int x = 7; x <= 24; ++x)
            QCOMPARE(blackAt(x, 26), x >= 13 && x <= 18);
    }

    // everything else is shared: they differ only where the eyes are
    const QImage open = loadResource(u"BITMAP", u"openeyes");
    const QImage closed = loadResource(u"BITMAP", u"closedeyes");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (y < 11 || y > 15 || x < 7 || x > 24)
                QVERIFY2(open.pixel(x, y) == closed.pixel(x, y), QByteArray::number(x) + ',' + QByteArray::number(y));
}

void TestPictures::openEyes()
{
    const QImage face = loadResource(u"BITMAP", u"openeyes");
    for (const int left : {8, 19}) {
        for (int y = 10; y <= 16; ++y) {
            for (int x = left - 1; x <= left + 5; ++x) {
                const bool inEye = y >= 11 && y <= 15 && x >= left && x <= left + 4;
                const bool corner = (y == 11 || y == 15) && (x == left || x == left + 4);
                const bool highlight = y == 12 && x == left + 1;
                const bool expectBlack = inEye && !corner && !highlight;
                QVERIFY2(isWhite(face.pixel(x, y)) != expectBlack, QByteArray::number(x) + ',' + QByteArray::number(y));
            }
        }
    }
}

void TestPictures::closedEyes()
{
    const QImage face = loadResource(u"BITMAP", u"closedeyes");
    for (int y = 10; y <= 16; ++y) {
        for (int x = 6; x <= 25; ++x) {
            const bool stroke = y == 13
                && ((x >= 7 && x <= 9) || (x >= 11 && x <= 13) || (x >= 18 && x <= 20) || (x >= 22 && x <= 24));
            QVERIFY2(isWhite(face.pixel(x, y)) != stroke, QByteArray::number(x) + ',' + QByteArray::number(y));
        }
    }
}

void TestPictures::cursorHeader()
{
    const QByteArray data = resourceData(u"CURSOR", u"heart");
    QCOMPARE(u16At(data, 0), 0);
    QCOMPARE(u16At(data, 2), 2); // a cursor, not an icon
    QCOMPARE(u16At(data, 4), 1); // one image
    QCOMPARE(uchar(data[6]), 32);
    QCOMPARE(uchar(data[7]), 32);
    QCOMPARE(u16At(data, 10), 0); // hot spot x
    QCOMPARE(u16At(data, 12), 0); // hot spot y
    // header, palette, colour and transparency masks at 1 bit per pixel
    QCOMPARE(u32At(data, 14), 40u + 8 + 128 + 128);
    const int image = int(u32At(data, 18));
    QCOMPARE(data.size(), image + 40 + 8 + 128 + 128);
    QCOMPARE(u32At(data, image), 40u);
    QCOMPARE(s32At(data, image + 4), 32);
    QCOMPARE(s32At(data, image + 8), 64);
    QCOMPARE(u16At(data, image + 14), 1);
    QCOMPARE(data.mid(image + 40, 8), QByteArray("\x00\x00\x00\x00\xff\xff\xff\x00", 8));
}

void TestPictures::cursorIsTransparentAroundHeart()
{
    QImage heart = QImage(resourcePath(u"CURSOR", u"heart"));
    QCOMPARE(heart.size(), QSize(32, 32));
    heart = heart.convertToFormat(QImage::Format_ARGB32);
    const auto opaque = [&](int x, int y) { return qAlpha(heart.pixel(x, y)) == 255; };

    QVERIFY(!opaque(0, 0)); // the hot spot lies outside the heart
    int top = 32, bottom = -1, left = 32, right = -1;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int alpha = qAlpha(heart.pixel(x, y));
            QVERIFY(alpha == 0 || alpha == 255);
            if (alpha == 0)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    QCOMPARE(QRect(QPoint(left, top), QPoint(right, bottom)), QRect(QPoint(1, 0), QPoint(30, 28)));

    // the point: only columns 15 and 16 on row 28
    for (int x = 0; x < 32; ++x)
        QCOMPARE(opaque(x, 28), x == 15 || x == 16);
    // two lobes: the notch between them on the top row is transparent
    QVERIFY(opaque(8, 0) && opaque(23, 0) && !opaque(15, 0) && !opaque(16, 0));
    // white inside a black outline
    QCOMPARE(heart.pixel(15, 15), qRgba(255, 255, 255, 255));
    QCOMPARE(heart.pixel(8, 0), qRgba(0, 0, 0, 255));
    QCOMPARE(heart.pixel(1, 7), qRgba(0, 0, 0, 255));
    QCOMPARE(heart.pixel(15, 28), qRgba(0, 0, 0, 255));
}

void TestPictures::iconIsPaletteImage()
{
    const QByteArray data = resourceData(u"ICON", u"varnel");
    QVERIFY(data.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(data.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(qFromBigEndian<quint32>(data.constData() + 16), 48u);
    QCOMPARE(qFromBigEndian<quint32>(data.constData() + 20), 48u);
    QCOMPARE(uchar(data[24]), 8); // bits per palette index
    QCOMPARE(uchar(data[25]), 3); // palette colour type

    const QImage icon = QImage::fromData(data, "PNG");
    QCOMPARE(icon.size(), QSize(48, 48));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 256);
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(24, 24)), 255);
}

void TestPictures::doubledPictureIsTheSamePicture_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mixed");
    for (const auto& row : pictureRows)
        QTest::addRow("%s/%s", row.type, row.lower)
            << QString::fromLatin1(row.type) << QString::fromLatin1(row.lower) << QString::fromLatin1(row.mixed);
}

void TestPictures::doubledPictureIsTheSamePicture()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, mixed);

    const QByteArray data = resourceData(type, pictureVariant(name, 2));
    QVERIFY(!data.isEmpty());
    QCOMPARE(resourcePath(type, mixed + QStringLiteral("@2X")), resourcePath(type, name) + QStringLiteral("@2x"));
    QCOMPARE(resourceData(type, mixed + QStringLiteral("@2X")), data);
    // the file's format and layout are those of the picture at its natural size
    const QByteArray natural = resourceData(type, name);
    QCOMPARE(data.left(2), natural.left(2));

    const QImage small = QImage::fromData(natural).convertToFormat(QImage::Format_ARGB32);
    const QImage large = QImage::fromData(data).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(large.size(), small.size() * 2);

    // Each 2 x 2 block, averaged, comes close to its pixel of the natural size: the same shapes
    // in the same places, only finer.
    double difference = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            int sum[4] = {};
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb p = large.pixel(2 * x + d.x(), 2 * y + d.y());
                sum[0] += qRed(p);
                sum[1] += qGreen(p);
                sum[2] += qBlue(p);
                sum[3] += qAlpha(p);
            }
            const QRgb p = small.pixel(x, y);
            difference += std::abs(sum[0] / 4.0 - qRed(p)) + std::abs(sum[1] / 4.0 - qGreen(p))
                + std::abs(sum[2] / 4.0 - qBlue(p)) + std::abs(sum[3] / 4.0 - qAlpha(p));
        }
    }
    const double mean = difference / (4.0 * small.width() * small.height());
    // Shaded pictures stay within 2; the outlines of the two-colour ones move by half a pixel.
    QVERIFY2(mean < 8.0, QByteArray::number(mean));
}

void TestPictures::variantForTheScreens()
{
    // These tests run at the scale factor 1 (or as QT_SCALE_FACTOR says).
    const int ratio = qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
    QCOMPARE(pictureRatio(), ratio);
    QCOMPARE(pictureVariant(u"resist", 1), u"resist"_s);
    QCOMPARE(pictureVariant(u"resist", 2), u"resist@2x"_s);
    const QImage face = loadPicture(u"BITMAP", u"openeyes", "BMP");
    QCOMPARE(face.size(), QSize(32, 32) * ratio);
    QCOMPARE(face.devicePixelRatio(), qreal(ratio));
    QVERIFY(loadPicture(u"BITMAP", u"purple", "BMP").isNull());
}

void TestPictures::regeneratedPicturesMatchCommittedOnes()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess tool;
    tool.start(QStringLiteral(VARNEL_PICTURES_TOOL), {out.path()});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);

    const QDir committed(QStringLiteral(VARNEL_PICTURES_DIR));
    const QStringList names = committed.entryList(QDir::Files, QDir::Name);
    QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name), names);
    QCOMPARE(names.size(), 2 * 23); // each at its natural size and at twice that
    for (const QString& name : names) {
        QFile fresh(QDir(out.path()).filePath(name));
        QFile kept(committed.filePath(name));
        QVERIFY(fresh.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
        QVERIFY2(fresh.readAll() == kept.readAll(),
            qPrintable(name + QStringLiteral(" differs: rebuild the target varnel_regenerate_pictures")));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
