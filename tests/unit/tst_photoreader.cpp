// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

#include "photoreader.h"
#include "photostages.h"

using namespace photo;
using namespace Qt::StringLiterals;

namespace {

const QString DataDir = QStringLiteral(VARNEL_PHOTO_DATA);

int slotOfEnglish(const QString& name)
{
    static const std::map<QString, int> names
        = {{u"silver"_s, slot::Silver}, {u"gold"_s, slot::Gold}, {u"black"_s, slot::Black}, {u"brown"_s, slot::Brown},
            {u"red"_s, slot::Red}, {u"orange"_s, slot::Orange}, {u"yellow"_s, slot::Yellow}, {u"green"_s, slot::Green},
            {u"blue"_s, slot::Blue}, {u"violet"_s, slot::Violet}, {u"grey"_s, slot::Grey}, {u"white"_s, slot::White}};
    const auto it = names.find(name);
    return it == names.end() ? 0 : it->second;
}

struct Labelled {
    QString file;
    double ohms = 0;
    std::vector<int> bands;
};

std::vector<Labelled> labelledPhotos()
{
    std::vector<Labelled> out;
    QFile file(DataDir + u"/labels.csv"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    file.readLine();
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(u',');
        if (fields.size() != 3)
            continue;
        Labelled p {fields[0], fields[1].toDouble(), {}};
        for (const QString& name : fields[2].split(u'-'))
            p.bands.push_back(slotOfEnglish(name));
        out.push_back(p);
    }
    return out;
}

Request requestFor(const QString& file)
{
    Request request;
    request.image = QImage(DataDir + u'/' + file);
    return request;
}

// A colour given in CIELAB as 8-bit sRGB seen under a light of colour <white> (the inverse of
// what the reader does).
QRgb underLight(const detail::Lab& lab, const detail::White& white)
{
    auto fInverse = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
    const double fy = (lab.L + 16) / 116, fx = fy + lab.a / 500, fz = fy - lab.b / 200;
    const double x = 0.95047 * fInverse(fx), y = fInverse(fy), z = 1.08883 * fInverse(fz);
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    auto encode = [](double c) {
        c = std::clamp(c, 0.0, 1.0);
        const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        return static_cast<int>(std::lround(255 * v));
    };
    return qRgb(encode(r * white.r), encode(g * white.g), encode(b * white.b));
}

bool sameValue(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); }

} // namespace

class TestPhotoReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeReading_data();
    void wholeReading();
    void followsTheUsersAxis();
    void fixedColourReranks();
    void fixedColourKeepsTheBands();
    void evenSpacingWins();
    void bandBetweenBandsIsNotSteppedOver();
    void largePhotoIsScaledDown_data();
    void largePhotoIsScaledDown();
    void refusesAndStops();
    void smoothBodyOnRoughBackground();
    void bandColourUnderACast_data();
    void bandColourUnderACast();
    void namesBandsSeenOnPhotos_data();
    void namesBandsSeenOnPhotos();
    void direction_data();
    void direction();
    void seriesCheck_data();
    void seriesCheck();
};

void TestPhotoReader::wholeReading_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("ohms");
    QTest::addColumn<std::vector<int>>("bands");
    const std::vector<Labelled> photos = labelledPhotos();
    QVERIFY2(photos.size() >= 3, qPrintable(u"the labelled photos in "_s + DataDir));
    for (const Labelled& p : photos)
        QTest::newRow(qPrintable(p.file)) << p.file << p.ohms << p.bands;
}

// The photos are read as labelled: the value, the colours in reading order, the bands marked
// along the axis from its first end, at most three distinct readings, likeliest first.
void TestPhotoReader::wholeReading()
{
    QFETCH(QString, file);
    QFETCH(double, ohms);
    QFETCH(std::vector<int>, bands);
    const Result result = readPhoto(requestFor(file));
    QVERIFY(result.found);
    QVERIFY(result.refusal.isEmpty());
    QVERIFY(!result.readings.empty() && result.readings.size() <= 3);
    const Reading& first = result.readings.front();
    QCOMPARE(first.ohms, ohms);
    QCOMPARE(bandsIn(first.bands), static_cast<int>(bands.size()));
    for (std::size_t b = 0; b < bands.size(); ++b)
        QCOMPARE(first.bandSlots[b], bands[b]);
    QVERIFY(first.inSeries);
    for (std::size_t i = 1; i < result.readings.size(); ++i) {
        QVERIFY(result.readings[i].score <= result.readings[i - 1].score);
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY(!sameValue(result.readings[i].ohms, result.readings[j].ohms));
    }
    QCOMPARE(result.bands.size(), bands.size());
    double last = -1;
    for (const BandMark& mark : result.bands) {
        const double along = QLineF(result.axis.p1(), mark.centre).length();
        QVERIFY(along > last);
        last = along;
        QVERIFY(mark.halfWidth > 0);
        QVERIFY(!mark.likely.empty());
        for (std::size_t k = 1; k < mark.likely.size(); ++k)
            QVERIFY(mark.likely[k].chance <= mark.likely[k - 1].chance);
    }
    QVERIFY(last < result.axis.length() * 1.05);
}

// A line drawn by the user is read along, its start first: drawn from the tolerance band's end,
// the bands come out in the other order and the axis is the user's.
void TestPhotoReader::followsTheUsersAxis()
{
    Request request = requestFor(u"4B-1K-T5-2.jpg"_s);
    const Result found = readPhoto(request);
    QVERIFY(found.found && !found.readings.empty());
    request.axis = found.axis;
    const Result along = readPhoto(request);
    QVERIFY(!along.readings.empty());
    QCOMPARE(along.readings.front().ohms, 1000.0);

    request.axis = QLineF(found.axis.p2(), found.axis.p1());
    const Result against = readPhoto(request);
    QVERIFY(against.found);
    QCOMPARE(against.axis.p1(), request.axis->p1());
    QVERIFY(!against.bands.empty());
    // The bands are marked from the line's start, the old first one (beside the value's end) no
    // longer first. (Whether the tolerance band is marked first or left out for the cap at the
    // other end is a choice between two readings that are both wrong: gold cannot lead.)
    double last = -1;
    for (const BandMark& mark : against.bands) {
        const double fromStart = QLineF(against.axis.p1(), mark.centre).length();
        QVERIFY(fromStart > last);
        last = fromStart;
    }
    const QPointF oldFirst = found.bands.front().centre;
    QVERIFY(QLineF(against.bands.front().centre, oldFirst).length() > found.bands.front().halfWidth * 4);
    for (const Reading& r : against.readings)
        QVERIFY(r.bandSlots[0] != slot::Brown || r.bandSlots[1] != slot::Black || r.bandSlots[2] != slot::Red);
}

// A colour fixed by the user wins over what the photo suggests.
void TestPhotoReader::fixedColourReranks()
{
    Request request = requestFor(u"4B-27K-T5-8.jpg"_s);
    request.fixed = {std::nullopt, std::nullopt, slot::Red};
    const Result result = readPhoto(request);
    QVERIFY(!result.readings.empty());
    QCOMPARE(result.readings.front().bandSlots[2], slot::Red);
    QCOMPARE(result.readings.front().ohms, 2700.0);

    // A colour the photo hardly suggests (white for a red band) is still the one read.
    request.fixed = {slot::White};
    const Result unlikely = readPhoto(request);
    QVERIFY(!unlikely.readings.empty());
    for (const Reading& r : unlikely.readings)
        QCOMPARE(r.bandSlots[0], slot::White);
}

// A colour fixed on bands as marked reads those bands again, where they are and in their order:
// red-black-yellow-gold read first, the first band fixed brown makes 100 kΩ of the same four bands.
void TestPhotoReader::fixedColourKeepsTheBands()
{
    using namespace slot;
    Request request; // no image: the kept bands are all there is to read
    request.axis = QLineF(100, 50, 500, 50);
    const std::vector<std::vector<BandMark::Likely>> likely = {{{Red, 0.95}, {Brown, 0.04}, {Violet, 0.01}},
        {{Black, 0.9}, {Brown, 0.1}}, {{Yellow, 0.9}, {Orange, 0.1}}, {{Gold, 0.9}, {Brown, 0.1}}};
    const double centres[] = {160, 220, 280, 420};
    for (std::size_t i = 0; i < likely.size(); ++i)
        request.kept.push_back({QPointF(centres[i], 50), 12, likely[i]});
    request.fixed = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    const Result asMarked = readPhoto(request);
    QVERIFY(!asMarked.readings.empty());
    QCOMPARE(asMarked.readings.front().ohms, 200000.0);

    request.fixed[0] = Brown;
    const Result fixed = readPhoto(request);
    QVERIFY(fixed.found && !fixed.readings.empty());
    QCOMPARE(fixed.readings.front().ohms, 100000.0);
    QCOMPARE(fixed.readings.front().bands, BandCount::Four);
    QCOMPARE(fixed.axis, *request.axis);
    QCOMPARE(fixed.bands.size(), request.kept.size());
    for (std::size_t i = 0; i < fixed.bands.size(); ++i) {
        QCOMPARE(fixed.bands[i].centre, request.kept[i].centre);
        QCOMPARE(fixed.bands[i].likely.front().slot, request.kept[i].likely.front().slot);
    }
    for (const Reading& r : fixed.readings)
        QCOMPARE(r.bandSlots[0], Brown);

    // A colour the band's place does not take (gold cannot lead) is no fix.
    request.fixed[0] = Gold;
    const Result notTaken = readPhoto(request);
    QVERIFY(!notTaken.readings.empty());
    QCOMPARE(notTaken.readings.front().ohms, 200000.0);
}

// Of two partings of the same body, the one whose value bands are evenly spaced is read first,
// though the other's colours are a little likelier (a glare beside a band counted as one).
void TestPhotoReader::evenSpacingWins()
{
    detail::Analysis analysis;
    analysis.found = true;
    analysis.direction = QPointF(1, 0);
    analysis.bodyStart = 0;
    analysis.bodyEnd = 100;
    const auto parting = [](std::vector<std::pair<double, int>> bands, double chance) {
        detail::Alternative alternative;
        for (const auto& [centre, colour] : bands) {
            detail::Segment s;
            s.start = centre - 2;
            s.end = centre + 2;
            s.likely = {{colour, chance}, {slot::White, 1 - chance}};
            alternative.segments.push_back(s);
        }
        return alternative;
    };
    // 1 kΩ with its bands 10 apart, 4,7 kΩ with gaps of 4 and 16.
    analysis.alternatives = {
        parting({{20, slot::Yellow}, {24, slot::Violet}, {40, slot::Red}, {60, slot::Gold}}, 0.95),
        parting({{20, slot::Brown}, {30, slot::Black}, {40, slot::Red}, {60, slot::Gold}}, 0.8),
    };
    const Result result = detail::rank(analysis, Request {});
    QVERIFY(!result.readings.empty());
    QCOMPARE(result.readings.front().ohms, 1000.0);
}

// A parting that leaves out a band the profile shows between its bands (a faint multiplier
// band on a blue body, seen only at the lowest threshold) loses to the one that counts it.
void TestPhotoReader::bandBetweenBandsIsNotSteppedOver()
{
    detail::Analysis analysis;
    analysis.found = true;
    analysis.direction = QPointF(1, 0);
    analysis.bodyStart = 0;
    analysis.bodyEnd = 100;
    analysis.spread = 2;
    analysis.departure.assign(101, 2.0);
    const auto parting = [&](std::vector<std::pair<double, int>> bands, double penalty) {
        detail::Alternative alternative;
        alternative.penalty = penalty;
        for (const auto& [centre, colour] : bands) {
            detail::Segment s;
            s.start = centre - 3;
            s.end = centre + 3;
            s.likely = {{colour, 0.9}, {slot::White, 0.1}};
            alternative.segments.push_back(s);
        }
        return alternative;
    };
    // Five bands 12 apart, the tolerance band 18 after the fourth: 15 kΩ ± 1 %. The fourth departs
    // from the body by 5 times its spread, the others by 15 times.
    for (const double centre : {16, 28, 40, 52, 70})
        for (int t = static_cast<int>(centre) - 3; t <= static_cast<int>(centre) + 3; ++t)
            analysis.departure[static_cast<std::size_t>(t)] = centre == 52 ? 10 : 30;
    analysis.alternatives = {
        // Without the faint band: 15 Ω ± 1 % read as four bands, no gold or silver at the end.
        parting({{16, slot::Brown}, {28, slot::Green}, {40, slot::Black}, {70, slot::Brown}}, 0),
        parting({{16, slot::Brown}, {28, slot::Green}, {40, slot::Black}, {52, slot::Red}, {70, slot::Brown}}, 1.4),
    };
    const Result result = detail::rank(analysis, Request {});
    QVERIFY(!result.readings.empty());
    QCOMPARE(result.readings.front().ohms, 15000.0);
    QCOMPARE(result.bands.size(), std::size_t(5));
}

void TestPhotoReader::largePhotoIsScaledDown_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("14.7 MP") << QSize(5120, 2880);
    QTest::newRow("24 MP") << QSize(6000, 4000);
    // The page refuses more than 25 million pixels; the reader itself has no limit.
    QTest::newRow("just over 25 million pixels") << QSize(6064, 4123);
}

// A photo of many megapixels is read as the small one is, through the same working size.
void TestPhotoReader::largePhotoIsScaledDown()
{
    QFETCH(QSize, size);
    Request request = requestFor(u"5B-20R-T1-2.jpg"_s);
    request.image = request.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Result result = readPhoto(request);
    QVERIFY(!result.readings.empty());
    QCOMPARE(result.readings.front().ohms, 20.0);
    // The marks are in the large photo's pixels.
    QVERIFY(result.axis.length() > 1000);
}

void TestPhotoReader::refusesAndStops()
{
    const Result empty = readPhoto(Request {});
    QVERIFY(!empty.found);
    QVERIFY(!empty.refusal.isEmpty());
    QVERIFY(empty.readings.empty());

    Request plain;
    plain.image = QImage(640, 360, QImage::Format_RGB32);
    plain.image.fill(qRgb(200, 190, 170));
    const Result nothing = readPhoto(plain);
    QVERIFY(nothing.readings.empty());
    QVERIFY(!nothing.refusal.isEmpty());

    std::stop_source stop;
    stop.request_stop();
    const Result stopped = readPhoto(requestFor(u"4B-1K-T5-2.jpg"_s), stop.get_token());
    QVERIFY(!stopped.found);
    QVERIFY(stopped.readings.empty());
}

// A body of the background's own colour on a rough background (wood, scratched foil) is found
// by its smooth lacquer: the axis runs along the whole body, cap to cap, not only over the bands.
void TestPhotoReader::smoothBodyOnRoughBackground()
{
    constexpr int W = 640, H = 360;
    const QPointF centre(320, 180), along(std::cos(0.35), std::sin(0.35)), across(-along.y(), along.x());
    constexpr double HalfLength = 150, HalfWidth = 38;
    const QRgb beige = qRgb(196, 168, 130);
    const std::vector<std::pair<double, QRgb>> bands
        = {{-95, qRgb(100, 52, 30)}, {-55, qRgb(30, 30, 30)}, {-15, qRgb(185, 35, 30)}, {80, qRgb(165, 135, 60)}};
    QImage image(W, H, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QPointF p = QPointF(x, y) - centre;
            const double t = p.x() * along.x() + p.y() * along.y(), c = p.x() * across.x() + p.y() * across.y();
            QRgb colour = beige;
            if (std::abs(t) <= HalfLength && std::abs(c) <= HalfWidth) {
                for (const auto& [at, band] : bands)
                    if (std::abs(t - at) <= 8)
                        colour = band;
            } else if (std::abs(c) <= 2.5) {
                colour = qRgb(170, 170, 175); // a lead
            } else {
                noise = noise * 1664525u + 1013904223u;
                const int grain = static_cast<int>(noise >> 24) % 61 - 30;
                colour = qRgb(std::clamp(qRed(beige) + grain, 0, 255), std::clamp(qGreen(beige) + grain, 0, 255),
                    std::clamp(qBlue(beige) + grain, 0, 255));
            }
            image.setPixel(x, y, colour);
        }
    Request request;
    request.image = image;
    const Result result = readPhoto(request);
    QVERIFY(result.found);
    const QPointF start = centre - HalfLength * along, end = centre + HalfLength * along;
    const auto near = [&](QPointF p, QPointF q) { return QLineF(p, q).length() < 0.15 * HalfLength; };
    QVERIFY2((near(result.axis.p1(), start) && near(result.axis.p2(), end))
            || (near(result.axis.p1(), end) && near(result.axis.p2(), start)),
        qPrintable(u"axis (%1, %2) - (%3, %4)"_s.arg(result.axis.x1())
                       .arg(result.axis.y1())
                       .arg(result.axis.x2())
                       .arg(result.axis.y2())));
}

void TestPhotoReader::bandColourUnderACast_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    const struct {
        const char* name;
        double r, g, b;
    } lights[]
        = {{"neutral", 1, 1, 1}, {"warm", 1.3, 1.0, 0.65}, {"cool", 0.8, 1.0, 1.35}, {"dim green", 0.5, 0.7, 0.5}};
    for (const auto& light : lights)
        for (const detail::ColourClass& c : detail::defaultModel())
            QTest::addRow("%s, slot %d", light.name, c.slot) << c.slot << light.r << light.g << light.b;
}

// A band's pixels (its colour with some glare and a few dark pixels) under a coloured light are
// named as the same pixels under a neutral light, once the light's colour is given.
void TestPhotoReader::bandColourUnderACast()
{
    QFETCH(int, colour);
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    const detail::White light {r, g, b};
    const auto& model = detail::defaultModel();
    const auto it = std::find_if(model.begin(), model.end(), [&](const auto& c) { return c.slot == colour; });
    QVERIFY(it != model.end());
    const detail::Lab mean {it->mean[0], it->mean[1], it->mean[2]};
    std::vector<detail::Lab> samples;
    for (int i = 0; i < 60; ++i) {
        const double wobble = (i % 5 - 2) * 0.8;
        const detail::Lab lab {mean.L + wobble, mean.a - wobble, mean.b + wobble};
        samples.push_back(detail::labOf(underLight(lab, light), light));
    }
    for (int i = 0; i < 15; ++i) // glare
        samples.push_back(detail::labOf(underLight({92, 0, 2}, light), light));
    for (int i = 0; i < 3; ++i) // a speck of shadow
        samples.push_back(detail::labOf(underLight({3, 0, 0}, light), light));
    const detail::Lab seen = detail::bandColour(samples);
    QVERIFY2(detail::distance(seen, mean) < 3, qPrintable(u"%1 %2 %3"_s.arg(seen.L).arg(seen.a).arg(seen.b)));
    const auto likely = detail::likelyColours(seen, model);
    QVERIFY(!likely.empty());
    QCOMPARE(likely.front().slot, colour);
    double sum = 0;
    for (const auto& l : likely)
        sum += l.chance;
    QVERIFY(std::abs(sum - 1) < 1e-9);
}

void TestPhotoReader::namesBandsSeenOnPhotos_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("colour");
    // Band colours as the reader measured them on labelled photos, each of which one spread
    // pooled over all colours (learned with the stray bands among them) named as its neighbour.
    QTest::newRow("dark brown, not black (4B-1K-T5-4)") << 14.6 << 13.4 << 8.7 << static_cast<int>(slot::Brown);
    QTest::newRow("dull red, not brown (5B-22R-T1-3)") << 31.1 << 20.5 << 3.6 << static_cast<int>(slot::Red);
    QTest::newRow("bright red, not orange (4B-22R-T5-9)") << 38.9 << 63.7 << 23.0 << static_cast<int>(slot::Red);
    QTest::newRow("pale orange, not red (5B-330K-T1-3)") << 44.8 << 23.3 << 13.8 << static_cast<int>(slot::Orange);
    QTest::newRow("dark gold, not brown (4B-12K-T5-1)") << 35.1 << 2.4 << 14.5 << static_cast<int>(slot::Gold);
    QTest::newRow("dark green, not silver (4B-560K-T5-10)") << 30.4 << -14.2 << 11.9 << static_cast<int>(slot::Green);
}

// The learned model tells apart neighbouring colours as they are seen on photos.
void TestPhotoReader::namesBandsSeenOnPhotos()
{
    QFETCH(double, L);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, colour);
    const auto likely = detail::likelyColours({L, a, b}, detail::defaultModel());
    QVERIFY(!likely.empty());
    QCOMPARE(likely.front().slot, colour);
}

void TestPhotoReader::direction_data()
{
    QTest::addColumn<std::vector<double>>("centres");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("sign"); // 1: read as given, -1: the other way, 0: no evidence either way
    QTest::newRow("tolerance band set apart at the end") << std::vector<double> {20, 30, 40, 65} << 0.0 << 80.0 << 1;
    QTest::newRow("the same, listed from the other end") << std::vector<double> {65, 40, 30, 20} << 0.0 << 80.0 << -1;
    QTest::newRow("five bands, first near its end") << std::vector<double> {12, 22, 32, 42, 60} << 0.0 << 80.0 << 1;
    QTest::newRow("even gaps, first band near the start") << std::vector<double> {10, 25, 40, 55} << 0.0 << 80.0 << 1;
    QTest::newRow("even gaps, first band near the end") << std::vector<double> {70, 55, 40, 25} << 0.0 << 80.0 << 1;
    QTest::newRow("even gaps, centred") << std::vector<double> {25, 35, 45, 55} << 0.0 << 80.0 << 0;
    QTest::newRow("too few bands") << std::vector<double> {20, 60} << 0.0 << 80.0 << 0;
}

void TestPhotoReader::direction()
{
    QFETCH(std::vector<double>, centres);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(int, sign);
    const double score = detail::directionScore(centres, start, end);
    if (sign == 0) {
        QVERIFY2(std::abs(score) < 0.2, qPrintable(QString::number(score)));
    } else {
        QVERIFY2(score * sign > 0.3, qPrintable(QString::number(score)));
        std::vector<double> reversed(centres.rbegin(), centres.rend());
        QCOMPARE(detail::directionScore(reversed, start, end), -score);
    }
}

void TestPhotoReader::seriesCheck_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<std::vector<int>>("bands");
    QTest::addColumn<bool>("standard");
    using namespace slot;
    QTest::newRow("1 kOhm 5 %") << 4 << std::vector<int> {Brown, Black, Red, Gold} << true;
    QTest::newRow("2.7 MOhm 5 %") << 4 << std::vector<int> {Red, Violet, Green, Gold} << true;
    QTest::newRow("3.3 Ohm 5 %") << 4 << std::vector<int> {Orange, Orange, Gold, Gold} << true;
    QTest::newRow("4.4 kOhm is no E24 value") << 4 << std::vector<int> {Yellow, Yellow, Red, Gold} << false;
    QTest::newRow("1.02 kOhm 1 % (E96)") << 5 << std::vector<int> {Brown, Black, Red, Brown, Brown} << true;
    QTest::newRow("20 Ohm 1 % (E24)") << 5 << std::vector<int> {Red, Black, Black, Gold, Brown} << true;
    QTest::newRow("1.23 kOhm 1 % is neither") << 5 << std::vector<int> {Brown, Red, Orange, Brown, Brown} << false;
    QTest::newRow("gold cannot lead") << 4 << std::vector<int> {Gold, Black, Red, Brown} << false;
    QTest::newRow("a digit band cannot be silver") << 5 << std::vector<int> {Brown, Silver, Black, Red, Brown} << false;
}

void TestPhotoReader::seriesCheck()
{
    QFETCH(int, count);
    QFETCH(std::vector<int>, bands);
    QFETCH(bool, standard);
    BandSlots slotsOf {};
    std::copy(bands.begin(), bands.end(), slotsOf.begin());
    QCOMPARE(detail::standardReading(count == 4 ? BandCount::Four : BandCount::Five, slotsOf), standard);
}

QTEST_GUILESS_MAIN(TestPhotoReader)
#include "tst_photoreader.moc"
