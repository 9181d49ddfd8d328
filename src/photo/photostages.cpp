// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "photostages.h"

#include "check.h"

#include <QImage>
#include <QLineF>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <unordered_map>

namespace photo::detail {

namespace {

// The working image: the photo scaled so that its longer side is at most this.
constexpr int WorkingSide = 640;
// The luminance the body is brought to before its bands are named.
constexpr double BodyLuminance = 0.3;
// What a reading loses for each factor e by which its bands' threshold is off the usual one.
constexpr double ThresholdPenalty = 2.0;
// What a reading loses for a band supposed in a wide gap rather than seen.
constexpr double SupposedBandPenalty = 1.5;
// What a reading loses per unit of the log ratio of a gap between value bands to their usual gap.
constexpr double UnevenPenalty = 2.0;
// What a reading loses per unit by which the strongest stretch of a gap between its bands departs
// from the body more than the body's spread allows.
constexpr double GapPenalty = 1.5;
// The widest gap before the tolerance band, in usual gaps between value bands, that a reading's
// layout has without a band missed in it; beyond it the gap counts as uneven.
constexpr double ToleranceGapWidest = 1.5;
// A background this much rougher than the photo's smoothest part is told from the body by texture.
constexpr float RoughBackground = 1.8f;

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

std::array<double, 256> makeLinearTable()
{
    std::array<double, 256> table {};
    for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        table[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
}

const std::array<double, 256>& linearTable()
{
    static const std::array<double, 256> table = makeLinearTable();
    return table;
}

double luminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

template <typename T>
T quantile(std::vector<T> values, double q)
{
    if (values.empty())
        return T {};
    const auto k = static_cast<std::size_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

bool invert3(const std::array<double, 9>& m, std::array<double, 9>& inv, double& det)
{
    det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (!(det > 1e-9))
        return false;
    inv[0] = (m[4] * m[8] - m[5] * m[7]) / det;
    inv[1] = (m[2] * m[7] - m[1] * m[8]) / det;
    inv[2] = (m[1] * m[5] - m[2] * m[4]) / det;
    inv[3] = (m[5] * m[6] - m[3] * m[8]) / det;
    inv[4] = (m[0] * m[8] - m[2] * m[6]) / det;
    inv[5] = (m[2] * m[3] - m[0] * m[5]) / det;
    inv[6] = (m[3] * m[7] - m[4] * m[6]) / det;
    inv[7] = (m[1] * m[6] - m[0] * m[7]) / det;
    inv[8] = (m[0] * m[4] - m[1] * m[3]) / det;
    return true;
}

// The working image and its colours.
struct Work {
    int width = 0, height = 0;
    double scale = 1;
    std::vector<QRgb> pixels;
    std::vector<Lab> lab; // without a white reference
    QRgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Work makeWork(const QImage& photo)
{
    Work work;
    QImage image = photo;
    const int side = std::max(image.width(), image.height());
    if (side > 4 * WorkingSide) // a coarse first scaling bounds the memory of the smooth one
        image = image.scaled(4 * WorkingSide, 4 * WorkingSide, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (std::max(image.width(), image.height()) > WorkingSide)
        image = image.scaled(WorkingSide, WorkingSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGB32);
    work.width = image.width();
    work.height = image.height();
    work.scale = work.width > 0 ? static_cast<double>(photo.width()) / work.width : 1;
    work.pixels.resize(static_cast<std::size_t>(work.width) * static_cast<std::size_t>(work.height));
    work.lab.resize(work.pixels.size());
    for (int y = 0; y < work.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < work.width; ++x) {
            const auto i = static_cast<std::size_t>(y * work.width + x);
            work.pixels[i] = line[x];
            work.lab[i] = labOf(line[x]);
        }
    }
    return work;
}

// A box blur of the colours, radius r, so that texture and noise count less than colour.
std::vector<Lab> blurred(const Work& work, int r)
{
    const int w = work.width, h = work.height;
    std::vector<Lab> across(work.lab.size()), out(work.lab.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Lab sum;
            int n = 0;
            for (int d = -r; d <= r; ++d) {
                const int xx = std::clamp(x + d, 0, w - 1);
                const Lab& c = work.lab[static_cast<std::size_t>(y * w + xx)];
                sum.L += c.L, sum.a += c.a, sum.b += c.b, ++n;
            }
            across[static_cast<std::size_t>(y * w + x)] = {sum.L / n, sum.a / n, sum.b / n};
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Lab sum;
            int n = 0;
            for (int d = -r; d <= r; ++d) {
                const int yy = std::clamp(y + d, 0, h - 1);
                const Lab& c = across[static_cast<std::size_t>(yy * w + x)];
                sum.L += c.L, sum.a += c.a, sum.b += c.b, ++n;
            }
            out[static_cast<std::size_t>(y * w + x)] = {sum.L / n, sum.a / n, sum.b / n};
        }
    return out;
}

// Distance of each pixel to the nearest background colour, the background being what the
// border of the photo shows (a few clusters, for wood, lines and shadows).
std::vector<double> backgroundDistance(const Work& work, const std::vector<Lab>& smooth, double& borderLevel)
{
    const int w = work.width, h = work.height;
    const int strip = std::max(3, std::min(w, h) / 25);
    std::vector<Lab> border;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2)
            if (x < strip || y < strip || x >= w - strip || y >= h - strip)
                border.push_back(smooth[static_cast<std::size_t>(y * w + x)]);
    std::sort(border.begin(), border.end(), [](const Lab& p, const Lab& q) { return p.L < q.L; });
    constexpr int K = 6;
    std::vector<Lab> centres;
    for (int k = 0; k < K; ++k)
        centres.push_back(border[(border.size() - 1) * static_cast<std::size_t>(2 * k + 1) / (2 * K)]);
    std::vector<int> nearest(border.size());
    for (int round = 0; round < 8; ++round) {
        std::vector<Lab> sum(K);
        std::vector<int> count(K);
        for (std::size_t i = 0; i < border.size(); ++i) {
            int best = 0;
            double bestD = std::numeric_limits<double>::max();
            for (int k = 0; k < K; ++k) {
                const double d = distance(border[i], centres[static_cast<std::size_t>(k)]);
                if (d < bestD)
                    bestD = d, best = k;
            }
            nearest[i] = best;
            sum[static_cast<std::size_t>(best)].L += border[i].L;
            sum[static_cast<std::size_t>(best)].a += border[i].a;
            sum[static_cast<std::size_t>(best)].b += border[i].b;
            ++count[static_cast<std::size_t>(best)];
        }
        for (std::size_t k = 0; k < K; ++k)
            if (count[k] > 0)
                centres[k] = {sum[k].L / count[k], sum[k].a / count[k], sum[k].b / count[k]};
    }
    // Clusters that hold almost nothing of the border (a lead crossing it) are not background.
    // Lightness counts for half as much as the colour's hue and strength: it varies with the
    // light across a photo (a shadow, a vignette) more than they do.
    struct Cluster {
        Lab centre;
        std::array<double, 9> inverse {};
    };
    std::vector<int> members(K);
    for (int k : nearest)
        ++members[static_cast<std::size_t>(k)];
    std::vector<Cluster> kept;
    for (std::size_t k = 0; k < K; ++k)
        if (members[k] * 50 >= static_cast<int>(border.size()))
            kept.push_back({centres[k], {0.25, 0, 0, 0, 1, 0, 0, 0, 1}});
    std::vector<double> out(smooth.size());
    for (std::size_t i = 0; i < smooth.size(); ++i) {
        double best = std::numeric_limits<double>::max();
        for (const Cluster& c : kept) {
            const double dL = smooth[i].L - c.centre.L, da = smooth[i].a - c.centre.a, db = smooth[i].b - c.centre.b;
            best = std::min(best, c.inverse[0] * dL * dL + c.inverse[4] * da * da + c.inverse[8] * db * db);
        }
        out[i] = std::sqrt(best);
    }
    std::vector<double> onBorder;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2)
            if (x < strip || y < strip || x >= w - strip || y >= h - strip)
                onBorder.push_back(out[static_cast<std::size_t>(y * w + x)]);
    borderLevel = quantile(onBorder, 0.95);
    return out;
}

// The texture of each pixel's neighbourhood: the spread of lightness within radius r, averaged
// over radius r again. Lacquer is smooth; wood grain, paper fibre and scratched foil are not.
std::vector<float> textureOf(const Work& work, int r)
{
    const int w = work.width, h = work.height;
    std::vector<float> across(work.lab.size());
    // The mean over (2r + 1)² boxes, clamped at the edges, by running sums along the rows and
    // then the columns.
    const auto boxMean = [&](std::vector<float>& values) {
        for (int y = 0; y < h; ++y) {
            float* row = values.data() + static_cast<std::ptrdiff_t>(y) * w;
            float* out = across.data() + static_cast<std::ptrdiff_t>(y) * w;
            float sum = 0;
            for (int x = 0; x < std::min(r, w); ++x)
                sum += row[x];
            for (int x = 0; x < w; ++x) {
                if (x + r < w)
                    sum += row[x + r];
                if (x - r - 1 >= 0)
                    sum -= row[x - r - 1];
                out[x] = sum / static_cast<float>(std::min(w, x + r + 1) - std::max(0, x - r));
            }
        }
        std::vector<float> sums(static_cast<std::size_t>(w));
        for (int y = 0; y < std::min(r, h); ++y)
            for (int x = 0; x < w; ++x)
                sums[static_cast<std::size_t>(x)] += across[static_cast<std::size_t>(y * w + x)];
        for (int y = 0; y < h; ++y) {
            const float n = static_cast<float>(std::min(h, y + r + 1) - std::max(0, y - r));
            for (int x = 0; x < w; ++x) {
                float& sum = sums[static_cast<std::size_t>(x)];
                if (y + r < h)
                    sum += across[static_cast<std::size_t>((y + r) * w + x)];
                if (y - r - 1 >= 0)
                    sum -= across[static_cast<std::size_t>((y - r - 1) * w + x)];
                values[static_cast<std::size_t>(y * w + x)] = sum / n;
            }
        }
    };
    std::vector<float> mean(work.lab.size()), meanSquare(work.lab.size());
    for (std::size_t i = 0; i < mean.size(); ++i) {
        mean[i] = static_cast<float>(work.lab[i].L);
        meanSquare[i] = mean[i] * mean[i];
    }
    boxMean(mean);
    boxMean(meanSquare);
    for (std::size_t i = 0; i < mean.size(); ++i)
        mean[i] = std::sqrt(std::max(0.0f, meanSquare[i] - mean[i] * mean[i]));
    boxMean(mean);
    return mean;
}

// What the photo's border reaches through the pixels that pass (from neighbour to neighbour across
// their sides): 1 where reached.
template <typename Passes>
std::vector<std::uint8_t> reachedFromBorder(int w, int h, Passes passes)
{
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<int> stack;
    const auto reach = [&](int x, int y) {
        const auto i = static_cast<std::size_t>(y * w + x);
        if (!reached[i] && passes(i)) {
            reached[i] = 1;
            stack.push_back(static_cast<int>(i));
        }
    };
    for (int x = 0; x < w; ++x)
        reach(x, 0), reach(x, h - 1);
    for (int y = 0; y < h; ++y)
        reach(0, y), reach(w - 1, y);
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w, y = i / w;
        if (x > 0)
            reach(x - 1, y);
        if (x + 1 < w)
            reach(x + 1, y);
        if (y > 0)
            reach(x, y - 1);
        if (y + 1 < h)
            reach(x, y + 1);
    }
    return reached;
}

// Chamfer distance of each mask pixel to the nearest pixel outside the mask.
std::vector<float> distanceInside(const std::vector<std::uint8_t>& mask, int w, int h)
{
    constexpr float Far = 1e9f, A = 1.0f, B = 1.41421356f;
    std::vector<float> d(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        d[i] = mask[i] ? Far : 0;
    // Outside the photo counts as outside the mask (distance 0).
    for (int y = 0; y < h; ++y) {
        float* row = d.data() + static_cast<std::ptrdiff_t>(y) * w;
        const float* above = y > 0 ? row - w : nullptr;
        for (int x = 0; x < w; ++x) {
            float& v = row[x];
            if (v == 0)
                continue;
            float m = std::min(v, (x > 0 ? row[x - 1] : 0) + A);
            m = std::min(m, (above ? above[x] : 0) + A);
            m = std::min(m, (above && x > 0 ? above[x - 1] : 0) + B);
            m = std::min(m, (above && x + 1 < w ? above[x + 1] : 0) + B);
            v = m;
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        float* row = d.data() + static_cast<std::ptrdiff_t>(y) * w;
        const float* below = y + 1 < h ? row + w : nullptr;
        for (int x = w - 1; x >= 0; --x) {
            float& v = row[x];
            if (v == 0)
                continue;
            float m = std::min(v, (x + 1 < w ? row[x + 1] : 0) + A);
            m = std::min(m, (below ? below[x] : 0) + A);
            m = std::min(m, (below && x + 1 < w ? below[x + 1] : 0) + B);
            m = std::min(m, (below && x > 0 ? below[x - 1] : 0) + B);
            v = m;
        }
    }
    return d;
}

// The body: where the photo departs from its background, holes filled, thin parts (leads)
// opened away, the part around the thickest point.
struct Body {
    bool found = false;
    std::vector<std::uint8_t> mask;
    double thickness = 0; // the largest distance inside, working pixels
};

// What departs from the background: by colour (raw), and by smooth lacquer on a rough
// background (lacquer; empty when the background is as smooth as the body).
struct Departure {
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> lacquer;
    std::vector<double> away; // distance to the nearest background colour
    double threshold = 0;     // what departs by colour is farther than this
};

Departure departure(const Work& work)
{
    const int w = work.width, h = work.height;
    Departure out;
    if (w < 16 || h < 16)
        return out;
    const std::vector<Lab> smooth = blurred(work, 2);
    double borderLevel = 0;
    const std::vector<double> away = backgroundDistance(work, smooth, borderLevel);
    const double threshold = std::max(8.0, 1.3 * borderLevel);
    std::vector<std::uint8_t> mask(away.size());
    for (std::size_t i = 0; i < away.size(); ++i)
        mask[i] = away[i] > threshold;
    out.raw = mask;
    out.away = away;
    out.threshold = threshold;
    // A body of the background's colour still stands out on a textured background (wood, foil)
    // by its smooth lacquer: where the border is much rougher than the smoothest part of the
    // photo (the lacquer, at the camera's noise), what is nearer the smooth end than the rough
    // one is taken too, unless it is clipped glare (flat white) or reaches the photo's edge (a
    // smooth stretch of the background, a dark corner).
    {
        const std::vector<float> texture = textureOf(work, 2);
        const int strip = std::max(3, std::min(w, h) / 25);
        std::vector<float> onBorder;
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2)
                if (x < strip || y < strip || x >= w - strip || y >= h - strip)
                    onBorder.push_back(texture[static_cast<std::size_t>(y * w + x)]);
        const float rough = quantile(onBorder, 0.5), smoothest = quantile(texture, 0.05);
        if (rough > RoughBackground * smoothest) {
            const float smoothBelow = std::sqrt(rough * smoothest);
            std::vector<std::uint8_t> lacquer(mask.size());
            for (std::size_t i = 0; i < mask.size(); ++i) {
                const QRgb c = work.pixels[i];
                const bool clipped = qRed(c) >= 250 || qGreen(c) >= 250 || qBlue(c) >= 250;
                lacquer[i] = texture[i] < smoothBelow && !clipped;
            }
            const std::vector<std::uint8_t> reached
                = reachedFromBorder(w, h, [&](std::size_t i) { return lacquer[i] != 0; });
            for (std::size_t i = 0; i < mask.size(); ++i)
                mask[i] = mask[i] || (lacquer[i] && !reached[i]);
            out.lacquer = std::move(mask);
        }
    }
    return out;
}

// The body in <departing> (what departs from the background): its pieces joined, holes filled, thin
// parts (leads) opened away, the part around the thickest point.
Body findBody(const Work& work, const std::vector<std::uint8_t>& departing)
{
    const int w = work.width, h = work.height;
    Body body;
    if (departing.empty())
        return body;
    std::vector<std::uint8_t> mask = departing;
    // Closing: the body's pieces (bands, and body colour between them) joined.
    {
        const int r = std::max(2, std::min(w, h) / 36);
        std::vector<std::uint8_t> outsideMask(mask.size());
        for (std::size_t i = 0; i < mask.size(); ++i)
            outsideMask[i] = !mask[i];
        const std::vector<float> toMask = distanceInside(outsideMask, w, h);
        std::vector<std::uint8_t> grown(mask.size());
        for (std::size_t i = 0; i < mask.size(); ++i)
            grown[i] = toMask[i] <= static_cast<float>(r);
        const std::vector<float> inGrown = distanceInside(grown, w, h);
        for (std::size_t i = 0; i < mask.size(); ++i)
            mask[i] = inGrown[i] > static_cast<float>(r);
    }

    // Fill holes: what the border cannot reach through the background is body.
    const std::vector<std::uint8_t> outside = reachedFromBorder(w, h, [&](std::size_t i) { return !mask[i]; });
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = !outside[i];

    const std::vector<float> inside = distanceInside(mask, w, h);
    // The thickest point away from the photo's edge.
    const int margin = std::min(w, h) / 20;
    std::size_t centre = 0;
    float thickest = 0;
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            if (inside[i] > thickest)
                thickest = inside[i], centre = i;
        }
    if (thickest < 3)
        return body;
    // Opening: the core (farther inside than half the thickness) grown back by as much.
    const float radius = 0.5f * thickest;
    std::vector<std::uint8_t> notCore(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        notCore[i] = !(inside[i] >= radius);
    const std::vector<float> fromCore = distanceInside(notCore, w, h);
    std::vector<std::uint8_t> opened(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        opened[i] = mask[i] && fromCore[i] <= radius + 1;
    // The parts of the opened mask; the body is the one around the thickest point, with the
    // parts that lie on its line (a band the background's colour splits a body in two).
    std::vector<int> label(mask.size(), -1);
    struct Part {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    };
    std::vector<Part> parts;
    std::vector<int> stack;
    for (std::size_t start = 0; start < mask.size(); ++start) {
        if (!opened[start] || label[start] >= 0)
            continue;
        const int id = static_cast<int>(parts.size());
        Part p;
        stack.assign(1, static_cast<int>(start));
        label[start] = id;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            p.n += 1, p.sx += x, p.sy += y, p.sxx += double(x) * x, p.sxy += double(x) * y, p.syy += double(y) * y;
            for (auto [dx, dy] : {std::pair {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int xx = x + dx, yy = y + dy;
                if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                    continue;
                const auto j = static_cast<std::size_t>(yy * w + xx);
                if (opened[j] && label[j] < 0) {
                    label[j] = id;
                    stack.push_back(static_cast<int>(j));
                }
            }
        }
        parts.push_back(p);
    }
    const int main = label[centre];
    std::vector<std::uint8_t> chosen(parts.size());
    chosen[static_cast<std::size_t>(main)] = 1;
    {
        const Part& m = parts[static_cast<std::size_t>(main)];
        const double mx = m.sx / m.n, my = m.sy / m.n;
        const double cxx = m.sxx / m.n - mx * mx, cxy = m.sxy / m.n - mx * my, cyy = m.syy / m.n - my * my;
        const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
        const double ux = std::cos(angle), uy = std::sin(angle);
        const double halfLength = std::sqrt(std::max(0.0, 3 * (cxx * ux * ux + 2 * cxy * ux * uy + cyy * uy * uy)));
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const Part& p = parts[k];
            if (static_cast<int>(k) == main || p.n < 0.1 * m.n)
                continue;
            const double dx = p.sx / p.n - mx, dy = p.sy / p.n - my;
            const double along = dx * ux + dy * uy, off = std::abs(-dx * uy + dy * ux);
            // A main part hardly longer than wide may be one band of a body whose colour is the
            // background's: its neighbours then count in any direction.
            const double lengthwise = halfLength / std::max(1.0, static_cast<double>(thickest));
            const bool inLine = off < thickest && std::abs(along) < halfLength + 4 * thickest;
            const bool nearby = lengthwise < 2 && std::hypot(dx, dy) < halfLength + 3 * thickest;
            if (inLine || nearby)
                chosen[k] = 1;
        }
    }
    std::vector<std::uint8_t> part(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        part[i] = label[i] >= 0 && chosen[static_cast<std::size_t>(label[i])];
    body.found = true;
    body.mask = std::move(part);
    body.thickness = thickest;
    return body;
}

// The light's colour: the brightest unclipped pixels on and around the body (glare on its
// lacquer and its leads show the light itself).
White estimateWhite(const Work& work, const std::vector<std::uint8_t>& mask, QPointF origin, QPointF direction,
    double start, double end, double halfWidth)
{
    struct Bright {
        double y, r, g, b;
    };
    std::vector<Bright> bright;
    const QPointF normal(-direction.y(), direction.x());
    for (int y = 0; y < work.height; ++y)
        for (int x = 0; x < work.width; ++x) {
            const QPointF p = QPointF(x, y) - origin;
            const double t = p.x() * direction.x() + p.y() * direction.y();
            const double s = p.x() * normal.x() + p.y() * normal.y();
            const bool near = t > start - halfWidth && t < end + halfWidth && std::abs(s) < 2 * halfWidth;
            if (!near && !(mask.empty() ? false : mask[static_cast<std::size_t>(y * work.width + x)]))
                continue;
            const QRgb c = work.at(x, y);
            if (qRed(c) >= 250 || qGreen(c) >= 250 || qBlue(c) >= 250)
                continue;
            const double r = linearOf(qRed(c)), g = linearOf(qGreen(c)), b = linearOf(qBlue(c));
            bright.push_back({luminance(r, g, b), r, g, b});
        }
    White white;
    if (bright.size() < 50)
        return white;
    const std::size_t n = std::max<std::size_t>(10, bright.size() / 50);
    std::nth_element(bright.begin(), bright.begin() + static_cast<std::ptrdiff_t>(n), bright.end(),
        [](const Bright& p, const Bright& q) { return p.y > q.y; });
    double r = 0, g = 0, b = 0;
    for (std::size_t i = 0; i < n; ++i)
        r += bright[i].r, g += bright[i].g, b += bright[i].b;
    const double y = luminance(r, g, b);
    if (!(y > 0))
        return white;
    // The cast is taken away, not beyond what a light plausibly has, and the light is made as
    // bright as the glare shows it.
    const double level = std::clamp(y / n / 0.8, 0.25, 2.0);
    white.r = level * std::clamp(r / y, 0.6, 1.6);
    white.g = level * std::clamp(g / y, 0.6, 1.6);
    white.b = level * std::clamp(b / y, 0.6, 1.6);
    return white;
}

// The bands along the axis of <out>: the light, the colour profile, the body's colour, the runs
// that depart from it and their colours. mask: the body's pixels, or empty to take every pixel.
void readAlong(Analysis& out, const Work& work, const std::vector<std::uint8_t>& mask, const ColourModel& model,
    const std::stop_token& stop)
{
    const int w = work.width, h = work.height;
    Body body;
    body.mask = mask;
    out.found = true;
    out.white = estimateWhite(work, body.mask, out.origin, out.direction, out.bodyStart, out.bodyEnd, out.halfWidth);

    // The colour profile along the axis: at each pixel along it, the colours across the body's middle,
    // glare (the brightest) and the darkest few set aside.
    const QPointF normal(-out.direction.y(), out.direction.x());
    const double across = 0.55 * out.halfWidth;
    auto inBody = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return false;
        return body.mask.empty() || body.mask[static_cast<std::size_t>(y * w + x)] != 0;
    };
    auto samplesAt = [&](double t, double halfAlong, double halfAcross, bool masked = true) {
        std::vector<Lab> samples;
        for (double dt = -halfAlong; dt <= halfAlong + 1e-9; dt += 1)
            for (double s = -halfAcross; s <= halfAcross + 1e-9; s += 1) {
                const QPointF p = out.origin + (t + dt) * out.direction + s * normal;
                const int x = static_cast<int>(std::lround(p.x())), y = static_cast<int>(std::lround(p.y()));
                if (masked ? inBody(x, y) : x >= 0 && y >= 0 && x < w && y < h)
                    samples.push_back(labOf(work.at(x, y), out.white));
            }
        return samples;
    };
    const double length = out.bodyEnd - out.bodyStart;
    const int positions = static_cast<int>(std::floor(length)) + 1;
    const int perPosition = static_cast<int>(2 * std::floor(across)) + 1;
    std::vector<Lab> profile(static_cast<std::size_t>(positions));
    std::vector<std::uint8_t> valid(static_cast<std::size_t>(positions));
    for (int i = 0; i < positions; ++i) {
        const double t = out.bodyStart + i;
        std::vector<Lab> samples = samplesAt(t, 0, across);
        // A band of the background's colour leaves a hole across the body's colour mask; the
        // body is there all the same (between its ends, along its middle).
        if (static_cast<int>(samples.size()) * 5 < perPosition * 2 && t > out.bodyStart + 0.1 * length
            && t < out.bodyEnd - 0.1 * length)
            samples = samplesAt(t, 0, across, false);
        if (static_cast<int>(samples.size()) * 5 < perPosition * 2)
            continue;
        profile[static_cast<std::size_t>(i)] = bandColour(std::move(samples));
        valid[static_cast<std::size_t>(i)] = 1;
    }
    if (stop.stop_requested()) {
        out.found = false;
        return;
    }
    // The body's colour: the colour most of the profile is near.
    std::vector<double> L, a, b;
    for (int i = 0; i < positions; ++i)
        if (valid[static_cast<std::size_t>(i)]) {
            const Lab& c = profile[static_cast<std::size_t>(i)];
            L.push_back(c.L), a.push_back(c.a), b.push_back(c.b);
        }
    if (L.size() < 10) {
        out.found = false;
        out.refusal = QStringLiteral("Резистор на снимке не найден.");
        return;
    }
    // The body's colour: the colour most of the profile is near (bands are of several colours
    // and the body shows between them and at its ends).
    {
        std::vector<std::size_t> at;
        for (int i = 0; i < positions; ++i)
            if (valid[static_cast<std::size_t>(i)])
                at.push_back(static_cast<std::size_t>(i));
        std::size_t densest = at.front();
        int most = -1;
        for (std::size_t i : at) {
            int near = 0;
            for (std::size_t j : at)
                near += distance(profile[i], profile[j]) < 8;
            if (near > most)
                most = near, densest = i;
        }
        Lab sum;
        int n = 0;
        for (std::size_t j : at)
            if (distance(profile[densest], profile[j]) < 8) {
                sum.L += profile[j].L, sum.a += profile[j].a, sum.b += profile[j].b;
                ++n;
            }
        out.body = {sum.L / n, sum.a / n, sum.b / n};
    }
    // Bands: runs where the profile departs from the body's colour.
    std::vector<double> departure(static_cast<std::size_t>(positions));
    for (int i = 0; i < positions; ++i)
        departure[static_cast<std::size_t>(i)]
            = valid[static_cast<std::size_t>(i)] ? distance(profile[static_cast<std::size_t>(i)], out.body) : 0;
    std::vector<double> smoothDeparture(departure.size());
    for (int i = 0; i < positions; ++i) {
        double s = 0;
        int n = 0;
        for (int d = -1; d <= 1; ++d)
            if (i + d >= 0 && i + d < positions)
                s += departure[static_cast<std::size_t>(i + d)], ++n;
        smoothDeparture[static_cast<std::size_t>(i)] = s / n;
    }
    const double level = std::clamp(0.5 * (quantile(smoothDeparture, 0.5) + quantile(smoothDeparture, 0.9)), 8.0, 30.0);
    // Runs above a threshold, at a few thresholds: a faint band (gold on a beige body) shows only
    // at a low one, two close bands part only at a high one. The ranking weighs them all.
    const double narrowest = std::max(2.0, 0.02 * length);
    const auto departureAt = [&](int i) { return smoothDeparture[static_cast<std::size_t>(i)]; };
    auto runsAbove = [&](double threshold) {
        std::vector<std::pair<int, int>> runs; // first and one past the last position
        int i = 0;
        while (i < positions) {
            if (departureAt(i) <= threshold) {
                ++i;
                continue;
            }
            int j = i;
            while (j < positions && departureAt(j) > threshold)
                ++j;
            runs.emplace_back(i, j);
            i = j;
        }
        // Two bands with a narrow gap make one run with a valley in it: parted at the valley
        // when it falls well below the peaks on both sides.
        std::vector<std::pair<int, int>> parted;
        while (!runs.empty()) {
            const auto [from, to] = runs.back();
            runs.pop_back();
            int valley = -1;
            double deepest = 1;
            for (int v = from + static_cast<int>(narrowest); v < to - static_cast<int>(narrowest); ++v) {
                double left = 0, right = 0;
                for (int k = from; k < v; ++k)
                    left = std::max(left, departureAt(k));
                for (int k = v + 1; k < to; ++k)
                    right = std::max(right, departureAt(k));
                const double depth = departureAt(v) / std::min(left, right);
                if (depth < deepest)
                    deepest = depth, valley = v;
            }
            if (valley >= 0 && deepest < 0.7) {
                runs.emplace_back(from, valley);
                runs.emplace_back(valley + 1, to);
            } else {
                parted.emplace_back(from, to);
            }
        }
        std::sort(parted.begin(), parted.end());
        std::vector<Segment> found;
        for (const auto& [from, to] : parted) {
            if (to - from < narrowest)
                continue;
            Segment s;
            s.start = out.bodyStart + from;
            s.end = out.bodyStart + to - 1;
            double sum = 0;
            for (int k = from; k < to; ++k)
                sum += departureAt(k);
            s.contrast = sum / (to - from);
            found.push_back(s);
        }
        return found;
    };
    out.alternatives.clear();
    // The body's own spread along the axis (the quieter part of the profile): a faint band (silver
    // on a blue body) stands out of it though it stays below the strong bands' level.
    out.departure = smoothDeparture;
    out.spread = std::max(2.0, quantile(smoothDeparture, 0.2));
    const double quiet = std::max(5.0, 2.5 * out.spread);
    std::vector<double> factors {1.0, 0.7, 1.4, 0.5};
    if (quiet < 0.5 * level)
        factors.push_back(quiet / level);
    for (const double factor : factors) {
        std::vector<Segment> found = runsAbove(std::max(std::min(6.0, quiet), level * factor));
        const bool known = std::any_of(out.alternatives.begin(), out.alternatives.end(), [&](const Alternative& other) {
            if (other.segments.size() != found.size())
                return false;
            for (std::size_t k = 0; k < found.size(); ++k)
                if (std::abs(other.segments[k].start - found[k].start) > 2
                    || std::abs(other.segments[k].end - found[k].end) > 2)
                    return false;
            return true;
        });
        if (!known && !found.empty())
            out.alternatives.push_back({std::move(found), std::abs(std::log(factor)) * ThresholdPenalty});
    }
    // A band of little contrast (silver or gold on a blue body, a band of the body's own hue)
    // leaves a gap about twice the others in a row of evenly spaced bands: a band is supposed
    // about one usual gap after the band before the gap, or one before the band after it, where
    // the profile departs most from the body there. A band missed at an end of the row (the
    // tolerance band, set apart by a gap up to about twice the usual one) is supposed where the
    // profile departs most beyond the last band seen, when it departs there more than the body's
    // spread allows.
    const auto strongest = [&](double from, double to, double width) {
        // The centre in [from, to] of the stretch of <width> that departs most, and its departure.
        const int half = std::max(1, static_cast<int>(std::lround(width / 2)));
        std::pair<double, double> best {0.5 * (from + to), -1};
        for (int c = static_cast<int>(std::ceil(from - out.bodyStart));
             c <= static_cast<int>(std::floor(to - out.bodyStart)); ++c) {
            if (c - half < 0 || c + half >= positions)
                continue;
            double sum = 0;
            for (int k = c - half; k <= c + half; ++k)
                sum += departureAt(k);
            const double mean = sum / (2 * half + 1);
            if (mean > best.second)
                best = {out.bodyStart + c, mean};
        }
        return best;
    };
    const auto suppose = [&](double centre, double width, double strength) {
        Segment supposed;
        supposed.start = centre - width / 2;
        supposed.end = centre + width / 2;
        supposed.contrast = std::max(0.0, strength);
        return supposed;
    };
    const double capLength = 0.06 * length;
    const std::size_t parted = out.alternatives.size();
    for (std::size_t k = 0; k < parted; ++k) {
        const std::vector<Segment> found = out.alternatives[k].segments;
        if (found.size() < 3 || found.size() > 4)
            continue;
        std::vector<double> centres, gaps, widths;
        for (const Segment& s : found)
            centres.push_back(0.5 * (s.start + s.end)), widths.push_back(s.end - s.start);
        for (std::size_t i = 0; i + 1 < centres.size(); ++i)
            gaps.push_back(centres[i + 1] - centres[i]);
        const auto widest = static_cast<std::size_t>(std::max_element(gaps.begin(), gaps.end()) - gaps.begin());
        std::vector<double> others;
        for (std::size_t i = 0; i < gaps.size(); ++i)
            if (i != widest)
                others.push_back(gaps[i]);
        const double usual = quantile(others, 0.5), width = quantile(widths, 0.5);
        if (!(usual > 0))
            continue;
        const double penalty = out.alternatives[k].penalty + SupposedBandPenalty;
        if (gaps[widest] >= 1.7 * usual) {
            std::vector<double> placed;
            for (const double centre : {centres[widest] + usual, centres[widest + 1] - usual}) {
                const auto [at, strength] = strongest(std::max(centre - 0.35 * usual, centres[widest] + 0.5 * usual),
                    std::min(centre + 0.35 * usual, centres[widest + 1] - 0.5 * usual), width);
                const double place = at; // a structured binding, which clang 14's lambdas cannot capture
                if (strength < 0
                    || std::any_of(placed.begin(), placed.end(), [place](double p) { return std::abs(p - place) < 2; }))
                    continue;
                placed.push_back(at);
                std::vector<Segment> more = found;
                more.insert(more.begin() + static_cast<std::ptrdiff_t>(widest) + 1, suppose(at, width, strength));
                out.alternatives.push_back({std::move(more), penalty});
            }
        }
        if (found.size() != 4)
            continue;
        for (const bool atStart : {true, false}) {
            const double outer = atStart ? centres.front() : centres.back();
            const double sign = atStart ? -1 : 1;
            const double near = outer + sign * (0.8 * usual), far = outer + sign * (2.2 * usual);
            const double limit = atStart ? out.bodyStart + capLength : out.bodyEnd - capLength;
            const auto [at, strength]
                = atStart ? strongest(std::max(far, limit), near, width) : strongest(near, std::min(far, limit), width);
            if (strength < 2 * out.spread)
                continue;
            std::vector<Segment> more = found;
            more.insert(atStart ? more.begin() : more.end(), suppose(at, width, strength));
            out.alternatives.push_back({std::move(more), penalty});
        }
    }
    out.segments.clear();
    for (const Alternative& tried : out.alternatives)
        if (tried.segments.size() >= 4 || &tried == &out.alternatives.back()) {
            out.segments = tried.segments;
            break;
        }
    // The light's brightness from the body: the bands are named in proportion to it, whatever
    // the exposure.
    {
        const double fy = (out.body.L + 16) / 116;
        const double y = fy * fy * fy;
        const double factor = std::clamp(y / BodyLuminance, 0.2, 5.0);
        out.white.r *= factor, out.white.g *= factor, out.white.b *= factor;
    }
    auto name = [&](Segment& s) {
        const double centre = 0.5 * (s.start + s.end);
        const double halfAlong = std::max(0.0, std::floor((s.end - s.start) / 4));
        std::vector<Lab> samples = samplesAt(centre, halfAlong, 0.6 * out.halfWidth);
        // A band in a hole of the body's mask (see the profile) is read across the body's middle.
        const std::size_t expected
            = static_cast<std::size_t>(2 * halfAlong + 1) * static_cast<std::size_t>(perPosition);
        if (samples.size() * 5 < expected * 2 && centre > out.bodyStart + 0.1 * length
            && centre < out.bodyEnd - 0.1 * length)
            samples = samplesAt(centre, halfAlong, across, false);
        s.colour = bandColour(std::move(samples));
        s.likely = likelyColours(s.colour, model);
    };
    for (Segment& s : out.segments)
        name(s);
    for (Alternative& tried : out.alternatives)
        for (Segment& s : tried.segments)
            name(s);
}

} // namespace

double linearOf(int channel8) { return linearTable()[static_cast<std::size_t>(std::clamp(channel8, 0, 255))]; }

Lab labOfLinear(double r, double g, double b)
{
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / 0.95047), fy = labF(y), fz = labF(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Lab labOf(QRgb rgb, const White& white)
{
    return labOfLinear(linearOf(qRed(rgb)) / white.r, linearOf(qGreen(rgb)) / white.g, linearOf(qBlue(rgb)) / white.b);
}

double distance(const Lab& x, const Lab& y)
{
    const double dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

const ColourModel& defaultModel()
{
    static const ColourModel model = [] {
        ColourModel m = {
#include "colourmodel.inc"
        };
        return m;
    }();
    return model;
}

std::optional<ColourModel> parseModel(std::string_view text)
{
    std::vector<double> numbers;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (line.find("//") != std::string_view::npos)
            line = line.substr(0, line.find("//"));
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
                double v = 0;
                const auto [end, ec] = std::from_chars(line.data() + i, line.data() + line.size(), v);
                if (ec != std::errc())
                    return std::nullopt;
                numbers.push_back(v);
                i = static_cast<std::size_t>(end - line.data());
            } else if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else {
                return std::nullopt;
            }
        }
    }
    if (numbers.empty() || numbers.size() % 13 != 0)
        return std::nullopt;
    ColourModel model;
    for (std::size_t k = 0; k < numbers.size(); k += 13) {
        ColourClass c;
        c.slot = static_cast<int>(numbers[k]);
        if (!isColorSlot(c.slot))
            return std::nullopt;
        for (std::size_t j = 0; j < 3; ++j)
            c.mean[j] = numbers[k + 1 + j];
        for (std::size_t j = 0; j < 9; ++j)
            c.covariance[j] = numbers[k + 4 + j];
        model.push_back(c);
    }
    return model;
}

Lab bandColour(std::vector<Lab> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end(), [](const Lab& p, const Lab& q) { return p.L < q.L; });
    const std::size_t n = samples.size();
    std::size_t from = n / 20, to = n - n * 35 / 100;
    if (to <= from)
        from = 0, to = n;
    std::vector<double> L, a, b;
    for (std::size_t i = from; i < to; ++i)
        L.push_back(samples[i].L), a.push_back(samples[i].a), b.push_back(samples[i].b);
    return {quantile(L, 0.5), quantile(a, 0.5), quantile(b, 0.5)};
}

std::vector<BandMark::Likely> likelyColours(const Lab& colour, const ColourModel& model)
{
    std::vector<std::pair<double, int>> logs;
    for (const ColourClass& c : model) {
        std::array<double, 9> inv {};
        double det = 0;
        if (!invert3(c.covariance, inv, det))
            continue;
        const double d[3] = {colour.L - c.mean[0], colour.a - c.mean[1], colour.b - c.mean[2]};
        double m = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m += d[i] * inv[static_cast<std::size_t>(3 * i + j)] * d[j];
        logs.emplace_back(-0.5 * m - 0.5 * std::log(det), c.slot);
    }
    std::vector<BandMark::Likely> out;
    if (logs.empty())
        return out;
    const double top = std::max_element(logs.begin(), logs.end())->first;
    double sum = 0;
    for (auto& [l, s] : logs)
        sum += std::exp(l - top);
    for (auto& [l, s] : logs)
        out.push_back({s, std::exp(l - top) / sum});
    std::sort(out.begin(), out.end(), [](const auto& p, const auto& q) { return p.chance > q.chance; });
    return out;
}

double directionScore(const std::vector<double>& centres, double bodyStart, double bodyEnd)
{
    const std::size_t n = centres.size();
    if (n < 3)
        return 0;
    const double sign = centres.back() >= centres.front() ? 1 : -1;
    std::vector<double> gaps;
    for (std::size_t i = 0; i + 1 < n; ++i)
        gaps.push_back(std::abs(centres[i + 1] - centres[i]));
    // The last gap (before the tolerance band) against the first.
    const double first = std::max(gaps.front(), 1e-6), last = std::max(gaps.back(), 1e-6);
    const double gapScore = std::clamp(std::log(last / first) / std::log(1.6), -1.0, 1.0);
    // The first band's distance to its end of the body against the last band's to the other.
    double endScore = 0;
    const double length = std::abs(bodyEnd - bodyStart);
    if (length > 0) {
        const double start = sign > 0 ? bodyStart : bodyEnd, end = sign > 0 ? bodyEnd : bodyStart;
        const double lead = std::abs(centres.front() - start), tail = std::abs(end - centres.back());
        endScore = std::clamp((tail - lead) / length * 8, -1.0, 1.0);
    }
    return 1.5 * gapScore + 1.0 * endScore;
}

bool standardReading(BandCount count, const BandSlots& bandSlots)
{
    const auto reading = valuecode::readBands(count, bandSlots);
    if (!reading || reading->value.isZero())
        return false;
    return valuecode::checkSeries(reading->value, reading->toleranceHundredths).standard;
}

namespace {

// The axis of a body whose colour is near its background's: the line the leads and the bands
// lie on (the longest straight run of what departs from the background), the body between the
// leads' inner ends.
bool axisFromLine(Analysis& out, const Work& work, const std::vector<std::uint8_t>& raw)
{
    const int w = work.width, h = work.height;
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (raw[static_cast<std::size_t>(y * w + x)])
                points.emplace_back(x, y);
    if (points.size() < 50)
        return false;
    const std::size_t stride = std::max<std::size_t>(1, points.size() / 20000);
    constexpr int Angles = 180;
    const int diagonal = static_cast<int>(std::ceil(std::hypot(w, h)));
    std::vector<int> votes(static_cast<std::size_t>(Angles * (2 * diagonal + 1)));
    std::array<double, Angles> cosines {}, sines {};
    for (int k = 0; k < Angles; ++k) {
        cosines[static_cast<std::size_t>(k)] = std::cos(k * std::numbers::pi / Angles);
        sines[static_cast<std::size_t>(k)] = std::sin(k * std::numbers::pi / Angles);
    }
    for (std::size_t i = 0; i < points.size(); i += stride)
        for (int k = 0; k < Angles; ++k) {
            const auto [x, y] = points[i];
            const int rho = static_cast<int>(
                std::lround(x * cosines[static_cast<std::size_t>(k)] + y * sines[static_cast<std::size_t>(k)]));
            ++votes[static_cast<std::size_t>(k * (2 * diagonal + 1) + rho + diagonal)];
        }
    const auto best = static_cast<int>(std::max_element(votes.begin(), votes.end()) - votes.begin());
    const int k = best / (2 * diagonal + 1), rho = best % (2 * diagonal + 1) - diagonal;
    // The line through the points near it, fitted.
    const double c = cosines[static_cast<std::size_t>(k)], s = sines[static_cast<std::size_t>(k)];
    double n = 0, sx = 0, sy = 0;
    for (const auto& [x, y] : points)
        if (std::abs(x * c + y * s - rho) <= 2)
            n += 1, sx += x, sy += y;
    if (n < 30)
        return false;
    const double mx = sx / n, my = sy / n;
    double cxx = 0, cxy = 0, cyy = 0;
    for (const auto& [x, y] : points)
        if (std::abs(x * c + y * s - rho) <= 2)
            cxx += (x - mx) * (x - mx), cxy += (x - mx) * (y - my), cyy += (y - my) * (y - my);
    const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    const QPointF origin(mx, my), direction(std::cos(angle), std::sin(angle));
    // Along the line: which positions lie on something that departs from the background.
    const int reach = diagonal;
    std::vector<std::uint8_t> on(static_cast<std::size_t>(2 * reach + 1));
    std::vector<std::uint8_t> inside(on.size());
    const QPointF normal(-direction.y(), direction.x());
    for (int t = -reach; t <= reach; ++t) {
        int hits = 0, seen = 0;
        for (int d = -2; d <= 2; ++d) {
            const QPointF p = origin + t * direction + d * normal;
            const int x = static_cast<int>(std::lround(p.x())), y = static_cast<int>(std::lround(p.y()));
            if (x < 0 || y < 0 || x >= w || y >= h)
                continue;
            ++seen;
            hits += raw[static_cast<std::size_t>(y * w + x)];
        }
        inside[static_cast<std::size_t>(t + reach)] = seen > 0;
        on[static_cast<std::size_t>(t + reach)] = hits >= 2;
    }
    struct Run {
        int start, end;
    };
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(on.size());) {
        if (!on[static_cast<std::size_t>(i)]) {
            ++i;
            continue;
        }
        int j = i;
        int gap = 0;
        while (j + 1 < static_cast<int>(on.size()) && gap <= 1) {
            ++j;
            gap = on[static_cast<std::size_t>(j)] ? 0 : gap + 1;
        }
        j -= gap;
        runs.push_back({i, j});
        i = j + 1;
    }
    int first = 0, last = static_cast<int>(on.size()) - 1;
    while (first < last && !inside[static_cast<std::size_t>(first)])
        ++first;
    while (last > first && !inside[static_cast<std::size_t>(last)])
        --last;
    const double seenLength = last - first;
    // Leads are long runs, bands short ones: the body is the longest row of short runs close
    // together, widened by one gap at each end (its caps) but never into a lead.
    const double longRun = 0.08 * seenLength;
    std::vector<Run> shortRuns, leads;
    for (const Run& r : runs)
        (r.end - r.start >= longRun ? leads : shortRuns).push_back(r);
    int bestStart = 0, bestEnd = 0, bestBands = 0;
    const double closeGap = 0.07 * seenLength;
    for (std::size_t i = 0; i < shortRuns.size();) {
        std::size_t j = i;
        while (j + 1 < shortRuns.size() && shortRuns[j + 1].start - shortRuns[j].end <= closeGap)
            ++j;
        const int count = static_cast<int>(j - i + 1);
        if (count > bestBands) {
            const double gap = count > 1 ? static_cast<double>(shortRuns[j].start - shortRuns[i].end) / (count - 1) : 0;
            int from = static_cast<int>(shortRuns[i].start - gap), to = static_cast<int>(shortRuns[j].end + gap);
            for (const Run& lead : leads) {
                if (lead.end < shortRuns[i].start)
                    from = std::max(from, lead.end);
                if (lead.start > shortRuns[j].end)
                    to = std::min(to, lead.start);
            }
            bestBands = count, bestStart = std::max(from, first), bestEnd = std::min(to, last);
        }
        i = j + 1;
    }
    if (bestBands < 2 || bestEnd - bestStart < 20)
        return false;
    out.origin = origin;
    out.direction = direction;
    out.bodyStart = bestStart - reach;
    out.bodyEnd = bestEnd - reach;
    out.halfWidth = std::max(3.0, (out.bodyEnd - out.bodyStart) / 6);
    return true;
}

// The axis of a body found by its mask: the principal direction of its pixels, then the line
// through the middles of its cross-sections; its ends and half its width.
void axisOfBody(Analysis& out, const Body& body, int w, int h)
{
    // The axis: the principal direction of the body's pixels.
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (body.mask[static_cast<std::size_t>(y * w + x)])
                sx += x, sy += y, ++n;
    const double mx = sx / n, my = sy / n;
    double cxx = 0, cxy = 0, cyy = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (body.mask[static_cast<std::size_t>(y * w + x)])
                cxx += (x - mx) * (x - mx), cxy += (x - mx) * (y - my), cyy += (y - my) * (y - my);
    const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    out.origin = QPointF(mx, my);
    out.direction = QPointF(std::cos(angle), std::sin(angle));
    // The principal direction leans toward what is left of a lead or a neighbouring blob:
    // the axis is fitted again through the middles of the body's cross-sections.
    for (int round = 0; round < 2; ++round) {
        const QPointF normal(-out.direction.y(), out.direction.x());
        std::vector<double> along;
        std::map<int, std::pair<double, double>> section; // along → lowest and highest across
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (body.mask[static_cast<std::size_t>(y * w + x)]) {
                    const QPointF p = QPointF(x, y) - out.origin;
                    const double t = p.x() * out.direction.x() + p.y() * out.direction.y();
                    const double c = p.x() * normal.x() + p.y() * normal.y();
                    along.push_back(t);
                    auto [it, fresh] = section.try_emplace(static_cast<int>(std::lround(t)), c, c);
                    if (!fresh)
                        it->second = {std::min(it->second.first, c), std::max(it->second.second, c)};
                }
        out.bodyStart = quantile(along, 0.003);
        out.bodyEnd = quantile(along, 0.997);
        std::vector<double> widths;
        for (const auto& [t, range] : section)
            widths.push_back(range.second - range.first);
        out.halfWidth = std::max(2.0, 0.5 * quantile(widths, 0.8));
        if (round == 1) {
            // The body ends where its cross-section narrows to a lead's (a lead is a fraction of
            // the body's width, its caps the widest part): what is left of a lead is cut off.
            const auto wide = [&](const auto& entry) {
                return entry.second.second - entry.second.first > out.halfWidth && entry.first >= out.bodyStart
                    && entry.first <= out.bodyEnd;
            };
            const auto first = std::find_if(section.begin(), section.end(), wide);
            const auto last = std::find_if(section.rbegin(), section.rend(), wide);
            if (first != section.end() && last != section.rend() && last->first - first->first > 4 * out.halfWidth / 3)
                out.bodyStart = first->first, out.bodyEnd = last->first;
            break;
        }
        // The middles of the wide sections (the body, not the leads' stubs or the caps).
        double count = 0, st = 0, sc = 0, stt = 0, stc = 0;
        for (const auto& [t, range] : section)
            if (range.second - range.first > 1.2 * out.halfWidth) {
                const double c = 0.5 * (range.first + range.second);
                count += 1, st += t, sc += c, stt += double(t) * t, stc += t * c;
            }
        const double denominator = count * stt - st * st;
        if (count < 10 || !(std::abs(denominator) > 1e-9))
            break;
        const double slope = (count * stc - st * sc) / denominator, offset = (sc - slope * st) / count;
        out.origin += offset * normal;
        const QPointF turned = out.direction + slope * normal;
        out.direction = turned / std::hypot(turned.x(), turned.y());
    }
}

// Whether a reading of these bands is worth more than of those: four to six bands first, then
// the stronger bands.
bool betterBands(const Analysis& x, const Analysis& y)
{
    auto plausible = [](const Analysis& a) { return a.found && a.segments.size() >= 4 && a.segments.size() <= 6; };
    if (plausible(x) != plausible(y))
        return plausible(x);
    double cx = 0, cy = 0;
    for (const Segment& s : x.segments)
        cx += s.contrast;
    for (const Segment& s : y.segments)
        cy += s.contrast;
    return cx > cy;
}

} // namespace

Analysis analyse(const Request& request, const ColourModel& model, std::stop_token stop)
{
    Analysis out;
    if (request.image.isNull() || request.image.width() < 8 || request.image.height() < 8) {
        out.refusal = QStringLiteral("На снимке ничего нет.");
        return out;
    }
    const Work work = makeWork(request.image);
    out.scale = work.scale;
    if (stop.stop_requested())
        return out;
    const int w = work.width, h = work.height;

    const Departure departed = departure(work);
    const Body body = findBody(work, departed.raw);
    if (stop.stop_requested())
        return out;
    if (request.axis && request.axis->length() / work.scale >= 8) {
        const QLineF line(request.axis->p1() / work.scale, request.axis->p2() / work.scale);
        out.userAxis = true;
        out.origin = line.p1();
        out.direction = (line.p2() - line.p1()) / line.length();
        out.bodyStart = 0;
        out.bodyEnd = line.length();
        out.halfWidth = std::max(3.0, line.length() / 8);
        if (body.found)
            out.halfWidth = std::clamp(body.thickness, 3.0, line.length() / 3);
        readAlong(out, work, {}, model, stop);
        return out;
    }
    // Candidates: the body by colour, by colour or smooth lacquer, and the leads' line. Each is
    // read along; the one whose likeliest reading is likeliest wins, a body of plausible shape
    // and band count before the others.
    Analysis chosen = out;
    int chosenLevel = -1;
    double chosenScore = 0;
    // A candidate is worth more for a body of plausible shape with four to six bands, then for
    // a likelier first reading.
    const auto consider = [&](Analysis&& candidate) {
        if (!candidate.found)
            return;
        const bool plausible = candidate.segments.size() >= 4 && candidate.segments.size() <= 6;
        const Result read = rank(candidate, request);
        const int level = read.readings.empty() ? 0 : plausible && candidate.plausibleShape ? 3 : plausible ? 2 : 1;
        const double score = read.readings.empty() ? 0 : read.readings.front().score;
        if (level > chosenLevel || (level == chosenLevel && level > 0 && score > chosenScore)
            || (level == chosenLevel && level == 0 && betterBands(candidate, chosen)))
            chosen = std::move(candidate), chosenLevel = level, chosenScore = score;
    };
    std::vector<std::vector<std::uint8_t>> tried; // bodies already read (thresholds often agree)
    const auto byMask = [&](const Body& found) {
        if (!found.found || std::find(tried.begin(), tried.end(), found.mask) != tried.end())
            return;
        tried.push_back(found.mask);
        Analysis candidate = out;
        axisOfBody(candidate, found, w, h);
        readAlong(candidate, work, found.mask, model, stop);
        const double aspect = (candidate.bodyEnd - candidate.bodyStart) / (2 * candidate.halfWidth);
        // A resistor's body is a few times longer than wide, a solid capsule that fills most of
        // the rectangle of its length and width (a blob of background pieces is ragged), and lies
        // inside the photo: what runs along the photo's edge is background.
        int onEdge = 0;
        for (int x = 0; x < w; ++x)
            onEdge += found.mask[static_cast<std::size_t>(x)] + found.mask[static_cast<std::size_t>((h - 1) * w + x)];
        for (int y = 0; y < h; ++y)
            onEdge += found.mask[static_cast<std::size_t>(y * w)] + found.mask[static_cast<std::size_t>(y * w + w - 1)];
        std::size_t area = 0;
        for (const std::uint8_t m : found.mask)
            area += m;
        const double fill
            = static_cast<double>(area) / ((candidate.bodyEnd - candidate.bodyStart) * 2 * candidate.halfWidth);
        candidate.plausibleShape = aspect > 1.6 && aspect < 6 && onEdge < candidate.halfWidth && fill > 0.85;
        consider(std::move(candidate));
    };
    // The body by its colour; by its colour or its smooth lacquer; by a colour farther from the
    // background's (a body of a strong colour apart from the background's pieces that touch
    // it) and nearer (a body near the background's colour); the leads' line.
    byMask(body);
    if (!departed.lacquer.empty() && !stop.stop_requested())
        byMask(findBody(work, departed.lacquer));
    for (const double factor : {2.0, 0.6}) {
        // The nearer threshold takes in background beside a body read well already.
        if (stop.stop_requested() || (factor < 1 && chosenLevel == 3))
            break;
        std::vector<std::uint8_t> departing(departed.away.size());
        for (std::size_t i = 0; i < departing.size(); ++i)
            departing[i] = departed.away[i] > factor * departed.threshold;
        byMask(findBody(work, departing));
    }
    if (!stop.stop_requested() && !departed.raw.empty()) {
        Analysis byLine = out;
        if (axisFromLine(byLine, work, departed.raw)) {
            readAlong(byLine, work, {}, model, stop);
            consider(std::move(byLine));
        }
    }
    if (stop.stop_requested())
        return out;
    if (chosenLevel < 0)
        chosen.refusal = QStringLiteral("Резистор на снимке не найден.");
    return chosen;
}

namespace {

// How much a band seems to lie in the gaps between segments [from, to) of a parting: the
// strongest stretch of a band's width in each gap, by how many times the body's spread it departs
// from the body's colour beyond twice that, summed over the gaps (a stretch at most as strong as
// the body's own blotches costs nothing).
double unexplained(const Analysis& analysis, const std::vector<Segment>& segments, std::size_t from, std::size_t to)
{
    if (analysis.departure.empty() || !(analysis.spread > 0) || to - from < 2)
        return 0;
    std::vector<double> widths;
    for (std::size_t i = from; i < to; ++i)
        widths.push_back(segments[i].end - segments[i].start + 1);
    const int width = std::max(3, static_cast<int>(std::lround(0.6 * quantile(widths, 0.5))));
    const int margin = std::max(1, width / 3); // a band's blurred edge
    const int positions = static_cast<int>(analysis.departure.size());
    double sum = 0;
    for (std::size_t i = from; i + 1 < to; ++i) {
        const int first = static_cast<int>(std::ceil(segments[i].end - analysis.bodyStart)) + 1 + margin;
        const int last = static_cast<int>(std::floor(segments[i + 1].start - analysis.bodyStart)) - 1 - margin;
        double strongest = 0;
        for (int k = std::max(0, first); k + width - 1 <= std::min(last, positions - 1); ++k) {
            double s = 0;
            for (int j = k; j < k + width; ++j)
                s += analysis.departure[static_cast<std::size_t>(j)];
            strongest = std::max(strongest, s / width);
        }
        sum += std::clamp(strongest / analysis.spread - 2, 0.0, 3.0);
    }
    return sum;
}

} // namespace

namespace {

// What a set of colours reads, each set read once: the same sets come up in many partings and in
// both directions, and reading one (the value in exact decimals, the series check) is the costly part.
class ColoursReader {
public:
    struct Read {
        bool ok = false;
        double ohms = 0;
        int toleranceHundredths = 0;
        bool inSeries = false;
    };
    const Read& operator()(BandCount bands, const BandSlots& bandSlots)
    {
        auto key = static_cast<std::uint32_t>(bands);
        for (int p = 0; p < static_cast<int>(bands); ++p)
            key = key * 16 + static_cast<std::uint32_t>(bandSlots[static_cast<std::size_t>(p)]);
        const auto [it, fresh] = reads_.try_emplace(key);
        if (fresh) {
            if (const auto value = valuecode::readBands(bands, bandSlots); value && !value->value.isZero()) {
                Read& read = it->second;
                read.ok = true;
                read.ohms = std::stod(value->value.digits) * std::pow(10.0, value->value.exponent);
                read.toleranceHundredths = value->toleranceHundredths;
                read.inSeries = valuecode::checkSeries(value->value, value->toleranceHundredths).standard;
            }
        }
        return it->second;
    }

private:
    std::unordered_map<std::uint32_t, Read> reads_;
};

// Every reading of bands whose likely colours are given in reading order: the likeliest few
// colours of each band that its place allows (a colour the user fixed is the only one, however
// unlikely the photo makes it), each reading scored by base, its colours' chances and what the
// series and the band lists make likely, and handed to add.
template <typename Add>
void colourReadings(BandCount bands, const std::vector<const std::vector<BandMark::Likely>*>& likely, double base,
    const std::vector<std::optional<int>>& fixed, ColoursReader& readColours, Add add)
{
    const auto count = static_cast<std::size_t>(bands);
    std::vector<std::vector<std::pair<int, double>>> options;
    for (std::size_t p = 0; p < likely.size(); ++p) {
        std::vector<std::pair<int, double>> o;
        const bool isFixed = p < fixed.size() && fixed[p] && boxOffers(static_cast<int>(p) + 1, bands, *fixed[p]);
        for (const auto& l : *likely[p])
            if (boxOffers(static_cast<int>(p) + 1, bands, l.slot) && (isFixed ? l.slot == *fixed[p] : o.size() < 4))
                o.emplace_back(l.slot, std::log(std::max(l.chance, 1e-4)));
        if (o.empty())
            return;
        options.push_back(o);
    }
    if (options.size() != count)
        return;
    std::vector<std::size_t> pick(options.size());
    while (true) {
        Reading r;
        r.bands = bands;
        double score = base;
        for (std::size_t p = 0; p < options.size(); ++p) {
            r.bandSlots[p] = options[p][pick[p]].first;
            score += options[p][pick[p]].second;
        }
        if (const ColoursReader::Read& read = readColours(bands, r.bandSlots); read.ok) {
            r.ohms = read.ohms;
            r.toleranceHundredths = read.toleranceHundredths;
            r.inSeries = read.inSeries;
            score += r.inSeries ? 0 : -2.5;
            if (r.ohms < 0.1 || r.ohms > 22e6)
                score -= 3;
            const int tolerance = r.bandSlots[count - 1];
            if (bands == BandCount::Four && tolerance != slot::Gold && tolerance != slot::Silver)
                score -= 1.5;
            if (bands == BandCount::Five && tolerance != slot::Brown && tolerance != slot::Red)
                score -= 1.0;
            for (std::size_t p = 0; p < fixed.size() && p < options.size(); ++p)
                if (fixed[p] && *fixed[p] != r.bandSlots[p])
                    score -= 50;
            r.score = score;
            add(r);
        }
        std::size_t p = 0;
        while (p < pick.size() && ++pick[p] == options[p].size())
            pick[p++] = 0;
        if (p == pick.size())
            break;
    }
}

// At most three readings of different values, likeliest first, each with how sure it is: the
// chance of its value is that of all its readings together. scored: every reading, likeliest first.
std::vector<Reading> likeliestValues(const std::vector<const Reading*>& scored)
{
    std::vector<Reading> readings;
    if (scored.empty())
        return readings;
    const double top = scored.front()->score;
    double total = 0;
    std::map<double, double> byValue;
    for (const Reading* r : scored) {
        const double e = std::exp(r->score - top);
        total += e;
        byValue[r->ohms] += e;
    }
    for (const Reading* scoredReading : scored) {
        if (std::any_of(
                readings.begin(), readings.end(), [&](const Reading& r) { return r.ohms == scoredReading->ohms; }))
            continue;
        Reading r = *scoredReading;
        const double chance = byValue[r.ohms] / total;
        r.sureness = chance >= 0.8 ? Sureness::Sure : chance >= 0.45 ? Sureness::Likely : Sureness::Guess;
        readings.push_back(r);
        if (readings.size() == 3)
            break;
    }
    return readings;
}

} // namespace

Result rank(const Analysis& analysis, const Request& request)
{
    Result result;
    result.found = analysis.found;
    result.refusal = analysis.refusal;
    if (!analysis.found)
        return result;
    const auto toPhoto = [&](double t) { return (analysis.origin + t * analysis.direction) * analysis.scale; };
    std::size_t most = 0;
    for (const Alternative& a : analysis.alternatives)
        most = std::max(most, a.segments.size());
    if (most < 4) {
        result.axis = QLineF(toPhoto(analysis.bodyStart), toPhoto(analysis.bodyEnd));
        result.refusal = QStringLiteral("Полосы на резисторе не различить.");
        return result;
    }
    struct Candidate {
        Reading reading;
        const Alternative* bands = nullptr;
        std::vector<std::size_t> order; // segments in reading order
        bool reversed = false;
    };
    std::vector<Candidate> all;
    ColoursReader readColours;
    for (const Alternative& alternative : analysis.alternatives) {
        const std::vector<Segment>& segments = alternative.segments;
        const std::size_t n = segments.size();
        for (int count : {4, 5}) {
            for (std::size_t left = 0; left <= 2; ++left)
                for (std::size_t right = 0; left + right <= 2; ++right) {
                    if (left + right + static_cast<std::size_t>(count) != n)
                        continue;
                    for (bool reversed : {false, true}) {
                        if (reversed && analysis.userAxis)
                            continue;
                        std::vector<std::size_t> order;
                        for (std::size_t i = left; i < n - right; ++i)
                            order.push_back(i);
                        if (reversed)
                            std::reverse(order.begin(), order.end());
                        std::vector<double> centres;
                        for (std::size_t i : order)
                            centres.push_back(0.5 * (segments[i].start + segments[i].end));
                        // A band left out costs less at the very end of the body, where the
                        // shading of its cap looks like a band.
                        double leftOut = 0;
                        const double nearEnd = 0.06 * (analysis.bodyEnd - analysis.bodyStart);
                        for (std::size_t i = 0; i < n; ++i)
                            if (i < left || i >= n - right) {
                                const bool atEnd = segments[i].start - analysis.bodyStart < nearEnd
                                    || analysis.bodyEnd - segments[i].end < nearEnd;
                                leftOut += atEnd ? 0.5 : 3.0;
                            }
                        // The value bands are evenly spaced: a parting whose gaps between them
                        // differ (a band missed or a glare counted) is less likely.
                        double uneven = 0;
                        {
                            std::vector<double> gaps;
                            for (std::size_t i = 0; i + 2 < centres.size(); ++i)
                                gaps.push_back(std::abs(centres[i + 1] - centres[i]));
                            const double usual = quantile(gaps, 0.5);
                            if (usual > 0) {
                                for (const double g : gaps)
                                    uneven += std::abs(std::log(std::max(g, 1e-3) / usual));
                                // The tolerance band is set apart by up to about one and a half
                                // usual gaps: a wider gap is a band missed in it.
                                const double last = std::abs(centres.back() - centres[centres.size() - 2]);
                                uneven += std::max(0.0, std::log(last / (ToleranceGapWidest * usual)));
                            }
                        }
                        const double base = directionScore(centres, analysis.bodyStart, analysis.bodyEnd) - leftOut
                            - alternative.penalty - UnevenPenalty * uneven
                            - GapPenalty * unexplained(analysis, segments, left, n - right);
                        const BandCount bands = count == 4 ? BandCount::Four : BandCount::Five;
                        std::vector<const std::vector<BandMark::Likely>*> likely;
                        for (std::size_t i : order)
                            likely.push_back(&segments[i].likely);
                        colourReadings(bands, likely, base, request.fixed, readColours, [&](const Reading& r) {
                            all.push_back({r, &alternative, order, reversed});
                        });
                    }
                }
        }
    }
    if (all.empty()) {
        result.axis = QLineF(toPhoto(analysis.bodyStart), toPhoto(analysis.bodyEnd));
        result.refusal = QStringLiteral("Полосы на резисторе не различить.");
        return result;
    }
    std::sort(all.begin(), all.end(),
        [](const Candidate& p, const Candidate& q) { return p.reading.score > q.reading.score; });
    std::vector<const Reading*> scored;
    for (const Candidate& c : all)
        scored.push_back(&c.reading);
    result.readings = likeliestValues(scored);
    const Candidate& best = all.front();
    result.axis = best.reversed ? QLineF(toPhoto(analysis.bodyEnd), toPhoto(analysis.bodyStart))
                                : QLineF(toPhoto(analysis.bodyStart), toPhoto(analysis.bodyEnd));
    for (std::size_t i : best.order) {
        const Segment& s = best.bands->segments[i];
        BandMark mark;
        mark.centre = toPhoto(0.5 * (s.start + s.end));
        mark.halfWidth = 0.5 * (s.end - s.start + 1) * analysis.scale;
        mark.likely = s.likely;
        result.bands.push_back(mark);
    }
    return result;
}

Result rankKept(const Request& request)
{
    Result result;
    result.found = true;
    if (request.axis)
        result.axis = *request.axis;
    result.bands = request.kept;
    const BandCount bands = request.kept.size() == 4 ? BandCount::Four : BandCount::Five;
    std::vector<const std::vector<BandMark::Likely>*> likely;
    for (const BandMark& mark : request.kept)
        likely.push_back(&mark.likely);
    std::vector<Reading> all;
    ColoursReader readColours;
    colourReadings(bands, likely, 0, request.fixed, readColours, [&](const Reading& r) { all.push_back(r); });
    std::sort(all.begin(), all.end(), [](const Reading& p, const Reading& q) { return p.score > q.score; });
    std::vector<const Reading*> scored;
    for (const Reading& r : all)
        scored.push_back(&r);
    result.readings = likeliestValues(scored);
    if (result.readings.empty())
        result.refusal = QStringLiteral("Полосы на резисторе не различить.");
    return result;
}

Result readPhotoWith(const Request& request, const ColourModel& model, std::stop_token stop)
{
    // Colours fixed on the bands as marked: the same bands, read again with the fixed colours.
    if (request.kept.size() == 4 || request.kept.size() == 5)
        return rankKept(request);
    const Analysis analysis = analyse(request, model, stop);
    if (stop.stop_requested())
        return {};
    return rank(analysis, request);
}

} // namespace photo::detail
