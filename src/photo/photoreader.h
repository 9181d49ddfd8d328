// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A resistor's colour bands read from a photo of it: one resistor on a plain background, at any
// angle, with or without leads. The reader finds the body and its axis, the bands along it, each
// band's likely colours, and which end is read first, and offers at most three readings, the
// likeliest first. The user may give the axis (a line dragged along the body, from the first
// band's end to the other) and fix a band's colour; the reading then follows them. Qt's image
// classes only; no widgets, so it runs off the window's thread.

#include "colors.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>

#include <optional>
#include <stop_token>
#include <vector>

namespace photo {

// One band as found on the photo, in reading order.
struct BandMark {
    QPointF centre;       // in the photo's pixels
    double halfWidth = 0; // along the axis, in the photo's pixels
    struct Likely {
        int slot = 0;      // the colour's band slot (colors.h), 1 to 12
        double chance = 0; // 0 to 1; the list is ordered by it, likeliest first
    };
    std::vector<Likely> likely; // every colour the band may be, likeliest first
};

// How sure the reader is of a reading, said in a plain word on the page.
enum class Sureness { Sure, Likely, Guess };

struct Reading {
    BandCount bands = BandCount::Four;
    BandSlots bandSlots {};      // first band first, 0 beyond the band count ("slots" is a Qt keyword)
    double ohms = 0;             // the value the colours read
    int toleranceHundredths = 0; // ±5 % is 500
    bool inSeries = false;       // a value of the standard series the band count belongs to
    double score = 0;            // higher is likelier; only the order matters
    Sureness sureness = Sureness::Guess;
};

struct Request {
    QImage image;                          // any format; up to 24 MP
    std::optional<QLineF> axis;            // the user's line, first band's end first
    std::vector<std::optional<int>> fixed; // a slot fixed by the user for band i (reading order)
    // The bands as marked when the user fixed a colour (four or five, reading order): the reading
    // keeps them where they are and reads their colours again with the fixed ones, rather than
    // looking for bands anew, so that a band corrected stays the band the user clicked.
    std::vector<BandMark> kept;
};

struct Result {
    bool found = false; // a body was found (or the user's axis given)
    QString refusal;    // a plain Russian line when nothing can be read
    QLineF axis;        // the body's axis, from the end read first to the other
    std::vector<BandMark> bands;
    std::vector<Reading> readings; // at most three, likeliest first; empty when refused
};

// Reads the photo. Returns early (with found == false and no readings) once stop is requested.
Result readPhoto(const Request& request, std::stop_token stop = {});

} // namespace photo
