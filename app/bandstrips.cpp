/*
 * Shows the strip picture that belongs to each band name in Form1->bandNames.
 */
#include "bandstrips.h"

#include "mainwindow.h"

void showBandStrips()
{
    const std::array<QLabel*, 6> lines
        = {Form1->band1Strip, Form1->band2Strip, Form1->band3Strip, Form1->band4Strip, Form1->band5Strip, Form1->band6Strip};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int s = ColorIndex(Form1->bandNames[k]);
        // Slot 12 is stripPictures[11]; a number outside 1 to 12 empties the label.
        if (s >= 1 && s <= 12)
            lines[k]->setPixmap(Form1->stripPictures[static_cast<std::size_t>(s - 1)]);
        else
            lines[k]->clear();
    }
}
