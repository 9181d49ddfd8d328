#pragma once

// Repaints the six band controls of Form1 from its bandNames: each band shows the strip of
// its colour, or nothing when its name is none of the twelve colours.
void showBandStrips();
