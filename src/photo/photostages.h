// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stages of reading a photo, open to the tests, the benchmark and the tool that learns the
// colour model: colours in CIELAB under a white reference, the colour of a band from its
// samples, which end is read first, the series check, and the analysis of a photo up to its
// bands with their colours.

#include "photoreader.h"

#include <QRgb>

#include <array>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

namespace photo::detail {

struct Lab {
    double L = 0, a = 0, b = 0;
};

// The light in linear RGB, its colour and brightness: a colour under it is divided by it channel
// by channel, as if seen in a neutral light of a set brightness.
struct White {
    double r = 1, g = 1, b = 1;
};

double linearOf(int channel8); // sRGB 0..255 to linear 0..1
Lab labOfLinear(double r, double g, double b);
Lab labOf(QRgb rgb, const White& white = {});
double distance(const Lab& x, const Lab& y);

// One colour of the model: its band slot and a Gaussian in CIELAB.
struct ColourClass {
    int slot = 0;
    std::array<double, 3> mean {};
    std::array<double, 9> covariance {}; // row by row
};
using ColourModel = std::vector<ColourClass>;

const ColourModel& defaultModel(); // the learned one (colourmodel.inc)
// A model written as colourmodel.inc is: comments (// lines) and numbers, 13 to a colour.
std::optional<ColourModel> parseModel(std::string_view text);

// The one colour that a band's pixels show: glare (the brightest part) and the darkest few set
// aside, the median of each channel of the rest.
Lab bandColour(std::vector<Lab> samples);
// Every colour of the model with its chance, likeliest first.
std::vector<BandMark::Likely> likelyColours(const Lab& colour, const ColourModel& model);

// Evidence that the bands are in reading order as given (centres along the axis, the body from
// start to end): positive for this order, negative for the other. The tolerance band stands
// apart from the others, and the first band sits nearer its end of the body than the last.
double directionScore(const std::vector<double>& centres, double bodyStart, double bodyEnd);

// Whether the colours read a value of the series of their tolerance (E24 for 5 %, E96 for 1 %…);
// false for colours that read no value.
bool standardReading(BandCount count, const BandSlots& bandSlots);

// A band found along the axis, in the working image's pixels.
struct Segment {
    double start = 0, end = 0; // along the axis
    double contrast = 0;       // mean colour distance from the body
    Lab colour;
    std::vector<BandMark::Likely> likely;
};

// One way of parting the profile into bands, and what a reading of it loses for being less
// likely than the usual one.
struct Alternative {
    std::vector<Segment> segments;
    double penalty = 0;
};

struct Analysis {
    bool found = false;
    QString refusal;
    double scale = 1;  // photo pixels per working pixel
    QPointF origin;    // the axis: origin + t·direction, working pixels
    QPointF direction; // unit
    double bodyStart = 0, bodyEnd = 0, halfWidth = 0;
    bool userAxis = false;
    bool plausibleShape = false; // the body's length against its width is a resistor's
    Lab body;
    White white;
    std::vector<Segment> segments;         // along the axis, start to end: the usual parting
    std::vector<Alternative> alternatives; // every parting tried, the usual one among them
    // How far the colour departs from the body's at each pixel along the axis from bodyStart
    // (smoothed), and how far it departs on the plain body (its spread): a reading that leaves a
    // clear departure between its bands unexplained is less likely.
    std::vector<double> departure;
    double spread = 0;
};

// The photo up to its bands and their colours; found == false when stopped or nothing is found.
Analysis analyse(const Request& request, const ColourModel& model, std::stop_token stop);
// The readings of an analysis.
Result rank(const Analysis& analysis, const Request& request);

// The readings of the bands kept in the request (four or five, as marked when the user fixed a
// colour): the same bands in the same order, their colours' chances as marked, the fixed colours.
Result rankKept(const Request& request);

Result readPhotoWith(const Request& request, const ColourModel& model, std::stop_token stop);

} // namespace photo::detail
