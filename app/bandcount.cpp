/*
 * Switches Form1 between four, five and six bands. switchBandCount() stores the counts, sets up
 * bands 5 and 6, runs the fill routine its argument carries, then clears the choices and repaints
 * the strips.
 */
#include "bandcount.h"

#include "bandstrips.h"
#include "colorliststyle.h"
#include "cp1251text.h"
#include "query.h"
#include "mainwindow.h"

void fillColorBox(QComboBox* box, std::span<const ColorName> names)
{
    box->clear();
    for (const ColorName& name : names) {
        box->addItem(toQString(name));
        // The name just added is the last row, hence count() - 1.
        box->setItemData(box->count() - 1, QSize(0, ColorListStyle::RowHeight), Qt::SizeHintRole);
    }
    // Adding to an empty box selects its first item; a colour box starts with none.
    box->setCurrentIndex(-1);
}

void fillListsForFourBands()
{
    fillColorBox(Form1->band3Box, boxColors(3, BandMode::Four));
    fillColorBox(Form1->band4Box, boxColors(4, BandMode::Four));
    Form1->resultMemo->clear();
}

// Five and six bands share these lists, so both ask for BandMode::Five.
void fillListsForFiveOrSixBands()
{
    fillColorBox(Form1->band3Box, boxColors(3, BandMode::Five));
    fillColorBox(Form1->band4Box, boxColors(4, BandMode::Five));
    Form1->resultMemo->clear();
}

void switchBandCount(const BandCount& count)
{
    Bands4 = count.bands4;
    Bands5 = count.bands5;
    Bands6 = count.bands6;
    Form1->band5Box->setEnabled(count.band5);
    Form1->band6Box->setEnabled(count.band6);
    Form1->band5Strip->setVisible(count.band5);
    Form1->band6Strip->setVisible(count.band6);
    count.fill();
    Form1->clearBandChoices();
    // Painted last, because the strips are drawn from bandNames as the steps before leave it.
    showBandStrips();
}
