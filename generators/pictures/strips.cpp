// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"
#include "colors.h"
#include "pictures.h"

#include <array>
#include <utility>
#include <vector>

namespace {

using Profile = std::vector<std::pair<int, double>>; // (row, brightness factor), rows ascending

// A band around a cylindrical body: bright top rows, a dark dip around row 8, plain colour in
// the middle, a broad highlight over rows 40..46 and a slightly darker bottom.
const Profile& plainProfile()
{
    static const Profile profile {{0, 1.30}, {2, 1.24}, {5, 0.86}, {8, 0.70}, {12, 0.86}, {16, 1.0}, {34, 1.0},
        {39, 1.20}, {40, 1.22}, {46, 1.22}, {51, 1.06}, {56, 0.96}, {61, 0.88}};
    return profile;
}

// Polished metal: several light and dark stripes along the height.
const Profile& silverProfile()
{
    static const Profile profile {{0, 1.55}, {2, 1.35}, {4, 0.80}, {6, 0.65}, {8, 0.90}, {10, 1.50}, {12, 1.20},
        {14, 0.75}, {16, 0.95}, {18, 1.0}, {24, 1.0}, {26, 1.45}, {28, 1.60}, {30, 1.10}, {32, 0.70}, {34, 0.85},
        {36, 1.30}, {38, 1.50}, {40, 1.0}, {42, 0.75}, {44, 0.90}, {46, 1.05}};
    return profile;
}

const Profile& goldProfile()
{
    static const Profile profile {{0, 1.50}, {3, 1.20}, {5, 0.70}, {8, 0.60}, {11, 0.90}, {14, 1.45}, {16, 1.25},
        {18, 0.85}, {20, 1.0}, {28, 1.0}, {31, 1.50}, {33, 1.60}, {35, 1.10}, {38, 0.70}, {41, 0.90}, {43, 1.40},
        {46, 1.55}, {48, 1.10}, {51, 0.75}, {54, 0.90}, {57, 1.30}, {59, 1.0}, {61, 0.85}};
    return profile;
}

const Profile& profileOf(const Strip& strip)
{
    if (!strip.metallic)
        return plainProfile();
    return strip.slot == slot::Silver ? silverProfile() : goldProfile();
}

double factorAt(const Profile& profile, double row)
{
    if (row <= profile.front().first)
        return profile.front().second;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const auto [r1, f1] = profile[i];
        if (row <= r1) {
            const auto [r0, f0] = profile[i - 1];
            return f0 + (f1 - f0) * (row - r0) / double(r1 - r0);
        }
    }
    return profile.back().second;
}

// How each colour's strip looks, one row per colour of the vocabulary in its master order.
constexpr std::array<Strip, AllColors.size()> Strips = {{
    {slot::Silver, qRgb(144, 144, 144), 47, true},
    {slot::Gold, qRgb(154, 113, 28), 62, true},
    {slot::Black, qRgb(0, 0, 0), 62, false},
    {slot::Brown, qRgb(114, 65, 31), 62, false},
    {slot::Red, qRgb(158, 8, 9), 61, false},
    {slot::Orange, qRgb(201, 85, 10), 61, false},
    {slot::Yellow, qRgb(229, 227, 10), 62, false},
    {slot::Green, qRgb(11, 161, 10), 62, false},
    {slot::Blue, qRgb(11, 11, 161), 62, false},
    {slot::Violet, qRgb(114, 0, 140), 62, false},
    {slot::Grey, qRgb(96, 95, 100), 62, false},
    {slot::White, qRgb(224, 224, 234), 62, false},
}};
static_assert(oneRowPerColor(Strips, &Strip::slot), "one strip for each colour of the vocabulary, in its master order");

} // namespace

std::span<const Strip> strips() { return Strips; }

QString stripFile(const Strip& strip)
{
    return QLatin1StringView(BandPictures[static_cast<std::size_t>(strip.slot - 1)]) + QLatin1StringView(".jpg");
}

int typicalRow(const Strip& strip)
{
    if (!strip.metallic)
        return 25;
    return strip.slot == slot::Silver ? 21 : 24;
}

QImage drawStrip(const Strip& strip, int scale)
{
    QImage image = makeCanvas(16 * scale, strip.height * scale, strip.typical);
    const Profile& profile = profileOf(strip);
    for (int y = 0; y < image.height(); ++y) {
        // the profile at the centre of this image row, rows of the natural size centred on whole numbers
        const double row = (y + 0.5) / scale - 0.5;
        fillRect(image, QRect(0, y, image.width(), 1), shaded(strip.typical, factorAt(profile, row)));
    }
    return image;
}
