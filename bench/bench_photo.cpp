// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_photo DIR [--each] [--model FILE] [--only LIST]: reads DIR/labels.csv (file,value_ohm,bands),
// reads every photo named there and prints the median and worst time of a reading, then, as its
// last two lines, how often the first reading and any reading shown has the labelled value.
// --each prints a line per photo; --model reads the colour model from a file written as
// colourmodel.inc is (to score a model learned on other photos); --only keeps the photos whose
// value is listed (comma-separated ohms); --draw DIR writes each photo there with the axis and
// the bands found drawn on it; --size WxH scales each photo to that size first (untimed), to time
// photos of many megapixels.

#include "photostages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

QString slotName(int s)
{
    static const char* names[] = {
        "?", "silver", "gold", "black", "brown", "red", "orange", "yellow", "green", "blue", "violet", "grey", "white"};
    return QString::fromLatin1(names[isColorSlot(s) ? s : 0]);
}

bool sameValue(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); }

} // namespace

int main(int argc, char** argv)
{
    // No window is shown: the photos are read (and, with --draw, drawn on) in memory, so the
    // command runs on a machine without a display as well.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(
            stderr, "usage: bench_photo DIR [--each] [--model FILE] [--only OHMS,...] [--draw DIR] [--size WxH]\n");
        return 2;
    }
    const QString dir = args[1];
    const bool each = args.contains(QStringLiteral("--each"));
    photo::detail::ColourModel model = photo::detail::defaultModel();
    std::vector<double> only;
    QString drawDir;
    QSize size;
    for (qsizetype i = 2; i + 1 < args.size(); ++i) {
        if (args[i] == QStringLiteral("--model")) {
            QFile file(args[i + 1]);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(args[i + 1]));
                return 2;
            }
            const QByteArray text = file.readAll();
            const auto parsed = photo::detail::parseModel(std::string_view(text.constData(), text.size()));
            if (!parsed) {
                std::fprintf(stderr, "not a colour model: %s\n", qPrintable(args[i + 1]));
                return 2;
            }
            model = *parsed;
        } else if (args[i] == QStringLiteral("--size")) {
            const QStringList wh = args[i + 1].split(QLatin1Char('x'));
            if (wh.size() == 2)
                size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (args[i] == QStringLiteral("--draw")) {
            drawDir = args[i + 1];
            QDir().mkpath(drawDir);
        } else if (args[i] == QStringLiteral("--only")) {
            for (const QString& v : args[i + 1].split(QLatin1Char(',')))
                only.push_back(v.toDouble());
        }
    }
    QFile labels(dir + QStringLiteral("/labels.csv"));
    if (!labels.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s/labels.csv\n", qPrintable(dir));
        return 2;
    }
    QTextStream in(&labels);
    in.readLine(); // the header
    std::vector<double> times;
    int total = 0, firstRight = 0, shownRight = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char(','));
        if (fields.size() < 3)
            continue;
        const double label = fields[1].toDouble();
        if (!only.empty() && std::none_of(only.begin(), only.end(), [&](double v) { return sameValue(v, label); }))
            continue;
        QElapsedTimer timer;
        photo::Request request;
        request.image = QImage(dir + QLatin1Char('/') + fields[0]);
        if (size.isValid())
            request.image = request.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        timer.start();
        const photo::Result result = photo::detail::readPhotoWith(request, model, {});
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        times.push_back(ms);
        ++total;
        const bool first = !result.readings.empty() && sameValue(result.readings.front().ohms, label);
        const bool shown = std::any_of(result.readings.begin(), result.readings.end(),
            [&](const photo::Reading& r) { return sameValue(r.ohms, label); });
        firstRight += first;
        shownRight += shown;
        if (!drawDir.isEmpty()) {
            QImage drawn = request.image.convertToFormat(QImage::Format_RGB32);
            QPainter painter(&drawn);
            painter.setPen(QPen(Qt::green, 2));
            painter.drawLine(result.axis);
            painter.setBrush(Qt::green);
            painter.drawEllipse(result.axis.p1(), 6, 6);
            for (const photo::BandMark& band : result.bands) {
                painter.setPen(QPen(Qt::magenta, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(band.centre, band.halfWidth, band.halfWidth);
                if (!band.likely.empty())
                    painter.drawText(band.centre + QPointF(0, 40), slotName(band.likely.front().slot));
            }
            painter.end();
            drawn.save(drawDir + QLatin1Char('/') + QFileInfo(fields[0]).fileName());
        }
        if (each) {
            QString reading = QStringLiteral("-");
            if (!result.readings.empty()) {
                const photo::Reading& r = result.readings.front();
                QStringList names;
                for (int b = 0; b < bandsIn(r.bands); ++b)
                    names << slotName(r.bandSlots[static_cast<std::size_t>(b)]);
                static const char* sureness[] = {"sure", "likely", "guess"};
                reading = names.join(QLatin1Char('-'))
                    + QStringLiteral(" (%1, %2)")
                          .arg(r.ohms)
                          .arg(QLatin1String(sureness[static_cast<int>(r.sureness)]));
            } else if (!result.refusal.isEmpty()) {
                reading = QStringLiteral("refused: ") + result.refusal;
            }
            std::printf("%s %s %s %s %s %.1f ms\n", qPrintable(fields[0]), qPrintable(fields[2]), qPrintable(reading),
                first ? "right" : "wrong", shown ? "shown" : "-", ms);
        }
    }
    if (times.empty()) {
        std::fprintf(stderr, "no photos\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    const double median
        = times.size() % 2 ? times[times.size() / 2] : 0.5 * (times[times.size() / 2 - 1] + times[times.size() / 2]);
    std::printf("time per photo: median %.1f ms, worst %.1f ms\n", median, times.back());
    std::printf("first right: %d of %d\n", firstRight, total);
    std::printf("right among shown: %d of %d\n", shownRight, total);
    return 0;
}
