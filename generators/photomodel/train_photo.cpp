// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// train_photo DIR OUT [--values OHMS,...]: learns the colour model of the photo reader from the
// labelled photos in DIR (labels.csv: file,value_ohm,bands with English colour names, first band
// first) and writes it to OUT in the form of src/photo/colourmodel.inc. Each photo is read up to
// its bands; where at least as many bands were found as the label has, the label's colours are
// laid on the run of bands (and the direction) that the current model finds likeliest for them,
// and each colour's mean and covariance in CIELAB are learned from the bands it was laid on
// (see learn() below: stray bands set aside, each spread drawn toward the pooled one).
// Four rounds, starting from a rough model set by hand (below), so that the result depends on
// the photos and the reader's stages only, never on the model it replaces. --values learns from those values only
// (to score the model on the others). The result depends on nothing but the photos: the photos
// are read in the order of labels.csv and the figures are written rounded.

#include "photostages.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

int slotOfEnglish(const QString& name)
{
    static const std::map<QString, int> bands
        = {{QStringLiteral("silver"), slot::Silver}, {QStringLiteral("gold"), slot::Gold},
            {QStringLiteral("black"), slot::Black}, {QStringLiteral("brown"), slot::Brown},
            {QStringLiteral("red"), slot::Red}, {QStringLiteral("orange"), slot::Orange},
            {QStringLiteral("yellow"), slot::Yellow}, {QStringLiteral("green"), slot::Green},
            {QStringLiteral("blue"), slot::Blue}, {QStringLiteral("violet"), slot::Violet},
            {QStringLiteral("grey"), slot::Grey}, {QStringLiteral("white"), slot::White}};
    const auto it = bands.find(name);
    return it == bands.end() ? 0 : it->second;
}

double chanceOf(const std::vector<photo::BandMark::Likely>& likely, int s)
{
    for (const auto& l : likely)
        if (l.slot == s)
            return std::max(l.chance, 1e-6);
    return 1e-6;
}

// Where each colour starts: a rough guess in CIELAB under the reader's white reference, wide.
photo::detail::ColourModel startingModel()
{
    const struct {
        int slot;
        double L, a, b;
    } guesses[] = {{slot::Silver, 65, 0, 2}, {slot::Gold, 53, 6, 18}, {slot::Black, 26, 0, 0}, {slot::Brown, 30, 8, 6},
        {slot::Red, 35, 30, 12}, {slot::Orange, 45, 30, 25}, {slot::Yellow, 60, 0, 35}, {slot::Green, 35, -15, 10},
        {slot::Blue, 38, 5, -25}, {slot::Violet, 32, 15, -15}, {slot::Grey, 40, 0, 0}, {slot::White, 70, 0, 0}};
    photo::detail::ColourModel model;
    for (const auto& g : guesses)
        model.push_back({g.slot, {g.L, g.a, g.b}, {200, 0, 0, 0, 120, 0, 0, 0, 120}});
    return model;
}

// How many bands' worth the pooled spread counts for in each colour's own.
constexpr double PriorBands = 20;
// The squared Mahalanobis distance beyond which a band is set aside while learning: 95 % of a
// three-dimensional Gaussian's mass lies within it.
constexpr double OutlierDistance = 7.81;
// The fewest bands a colour's mean is learned from.
constexpr std::size_t MinimumBands = 10;

// The squared Mahalanobis distance of <x> from a colour's mean under its spread.
double farness(const photo::detail::Lab& x, const photo::detail::ColourClass& c)
{
    const double d[3] = {x.L - c.mean[0], x.a - c.mean[1], x.b - c.mean[2]};
    const auto& m = c.covariance;
    const double det
        = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (!(det > 1e-9))
        return 0;
    const std::array<double, 9> inv
        = {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
            (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
            (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
    double out = 0;
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t q = 0; q < 3; ++q)
            out += d[r] * inv[3 * r + q] * d[q];
    return out;
}

// The model learned from the colours laid on each slot. Each colour's mean and its own spread,
// drawn toward the spread pooled over all colours as if that were seen PriorBands times more: a
// colour of a few dozen bands keeps most of the pooled spread, a common one learns its own shape
// (gold spreads along its hue, black hardly at all). Bands far from their colour (beyond 95 % of
// a Gaussian's mass: a glare spot, a lead's end or a band of the wrong run laid on it) are set
// aside and the colours learned again without them, so that they neither drag a mean nor widen
// every spread. A colour laid on fewer than MinimumBands bands keeps the starting guess's mean
// (a handful of bands laid on a colour the reader seldom finds are as likely strays as that
// colour: on these photos the silver multiplier bands are mostly missed) and the pooled spread.
photo::detail::ColourModel learn(
    const photo::detail::ColourModel& start, const std::map<int, std::vector<photo::detail::Lab>>& samples)
{
    photo::detail::ColourModel model = start;
    std::map<int, std::vector<photo::detail::Lab>> kept = samples;
    for (int pass = 0; pass < 4; ++pass) {
        photo::detail::ColourModel next;
        std::array<double, 9> pooled {};
        double pooledCount = 0;
        std::map<int, std::pair<std::array<double, 9>, double>> own;
        for (const auto& old : start) {
            photo::detail::ColourClass c = old;
            const auto it = kept.find(old.slot);
            if (it != kept.end() && it->second.size() >= MinimumBands) {
                const auto& list = it->second;
                c.mean = {0, 0, 0};
                const double n = static_cast<double>(list.size());
                for (const auto& x : list)
                    c.mean[0] += x.L / n, c.mean[1] += x.a / n, c.mean[2] += x.b / n;
                std::array<double, 9> scatter {};
                for (const auto& x : list) {
                    const double d[3] = {x.L - c.mean[0], x.a - c.mean[1], x.b - c.mean[2]};
                    for (std::size_t r = 0; r < 3; ++r)
                        for (std::size_t q = 0; q < 3; ++q)
                            scatter[3 * r + q] += d[r] * d[q];
                }
                for (std::size_t j = 0; j < 9; ++j)
                    pooled[j] += scatter[j];
                own[c.slot] = {scatter, n};
                pooledCount += n;
            }
            next.push_back(c);
        }
        if (!(pooledCount > 0))
            return start;
        for (double& v : pooled)
            v /= pooledCount;
        for (auto& c : next) {
            const auto it = own.find(c.slot);
            const double n = it == own.end() ? 0 : it->second.second;
            for (std::size_t j = 0; j < 9; ++j)
                c.covariance[j]
                    = ((it == own.end() ? 0 : it->second.first[j]) + PriorBands * pooled[j]) / (n + PriorBands);
        }
        model = next;
        kept.clear();
        for (const auto& c : model) {
            const auto it = samples.find(c.slot);
            if (it == samples.end())
                continue;
            for (const auto& x : it->second)
                if (farness(x, c) <= OutlierDistance)
                    kept[c.slot].push_back(x);
        }
    }
    // Other cameras, other light: colours spread wider there than on these photos.
    for (auto& c : model)
        for (std::size_t r = 0; r < 3; ++r)
            c.covariance[4 * r] = c.covariance[4 * r] * 1.5 + 4;
    return model;
}

struct Labelled {
    QString file;
    double ohms = 0;
    std::vector<int> bands;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: train_photo DIR OUT [--values OHMS,...]\n");
        return 2;
    }
    std::vector<double> values;
    if (args.size() >= 5 && args[3] == QStringLiteral("--values"))
        for (const QString& v : args[4].split(QLatin1Char(',')))
            values.push_back(v.toDouble());
    QFile labels(args[1] + QStringLiteral("/labels.csv"));
    if (!labels.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s/labels.csv\n", qPrintable(args[1]));
        return 2;
    }
    std::vector<Labelled> photos;
    QTextStream in(&labels);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char(','));
        if (fields.size() < 3)
            continue;
        Labelled p {fields[0], fields[1].toDouble(), {}};
        if (!values.empty()
            && std::none_of(values.begin(), values.end(), [&](double v) { return std::abs(v - p.ohms) < 1e-9; }))
            continue;
        for (const QString& name : fields[2].split(QLatin1Char('-')))
            p.bands.push_back(slotOfEnglish(name));
        photos.push_back(p);
    }
    // The bands of each photo once: what is found does not depend on the model, only the
    // chances do, and they are worked out again each round.
    struct Found {
        std::vector<photo::detail::Lab> colours;
        std::vector<int> bands;
    };
    std::vector<Found> found;
    for (const Labelled& p : photos) {
        photo::Request request;
        request.image = QImage(args[1] + QLatin1Char('/') + p.file);
        const auto analysis = photo::detail::analyse(request, photo::detail::defaultModel(), {});
        Found f;
        for (const auto& s : analysis.segments)
            f.colours.push_back(s.colour);
        f.bands = p.bands;
        if (f.colours.size() >= f.bands.size())
            found.push_back(f);
    }
    std::fprintf(stderr, "%zu of %zu photos with enough bands\n", found.size(), photos.size());
    photo::detail::ColourModel model = startingModel();
    for (int round = 0; round < 4; ++round) {
        std::map<int, std::vector<photo::detail::Lab>> samples;
        for (const Found& f : found) {
            const std::size_t n = f.colours.size(), k = f.bands.size();
            double best = -1e300;
            std::vector<std::pair<int, photo::detail::Lab>> laid;
            for (std::size_t left = 0; left + k <= n; ++left)
                for (bool reversed : {false, true}) {
                    double score = 0;
                    std::vector<std::pair<int, photo::detail::Lab>> here;
                    for (std::size_t i = 0; i < k; ++i) {
                        const std::size_t at = reversed ? left + k - 1 - i : left + i;
                        const auto& colour = f.colours[at];
                        score += std::log(chanceOf(photo::detail::likelyColours(colour, model), f.bands[i]));
                        here.emplace_back(f.bands[i], colour);
                    }
                    score -= 3.0 * static_cast<double>(n - k); // as the reader counts bands left out
                    if (score > best)
                        best = score, laid = here;
                }
            for (const auto& [s, colour] : laid)
                samples[s].push_back(colour);
        }
        model = learn(model, samples);
    }
    // How well the model learned names the bands it was learned from, laid as in the last round.
    {
        int named = 0, laidCount = 0;
        for (const Found& f : found) {
            const std::size_t n = f.colours.size(), k = f.bands.size();
            double best = -1e300;
            int right = 0;
            for (std::size_t left = 0; left + k <= n; ++left)
                for (bool reversed : {false, true}) {
                    double score = -3.0 * static_cast<double>(n - k);
                    int here = 0;
                    for (std::size_t i = 0; i < k; ++i) {
                        const auto likely
                            = photo::detail::likelyColours(f.colours[reversed ? left + k - 1 - i : left + i], model);
                        score += std::log(chanceOf(likely, f.bands[i]));
                        here += !likely.empty() && likely.front().slot == f.bands[i];
                    }
                    if (score > best)
                        best = score, right = here;
                }
            named += right;
            laidCount += static_cast<int>(k);
        }
        std::fprintf(stderr, "bands named as labelled: %d of %d\n", named, laidCount);
    }
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 2;
    }
    QTextStream text(&out);
    text << "// SPDX-FileCopyrightText: 2026 The Варнел developers\n"
            "// SPDX-License-Identifier: GPL-3.0-or-later\n"
            "// The colour model: slot, mean L a b, covariance row by row. Written by generators/photomodel\n"
            "// (train_photo) from the labelled photos; do not edit.\n";
    for (const auto& c : model) {
        text << '{' << c.slot << ", {";
        for (std::size_t j = 0; j < 3; ++j)
            text << (j ? ", " : "") << QString::number(c.mean[j], 'f', 2);
        text << "}, {";
        for (std::size_t j = 0; j < 9; ++j)
            text << (j ? ", " : "") << QString::number(c.covariance[j], 'f', 2);
        text << "}},\n";
    }
    return 0;
}
