/*
 * Carries out the choice of four, five or six bands on Form1. Each radio button's slot passes
 * switchMode() its flags and a fill routine; the lists of bands 3 and 4 are refilled, then the
 * selections are dropped and ShowLines() runs last.
 */
#include "modes.h"

#include "Banner1.h"
#include "colourliststyle.h"
#include "cp1251text.h"
#include "query.h"
#include "varnel_unit.h"

namespace {

struct Mode {
    // One of the three is 1 in each mode used here: {0, 1, 0, true, false} means five bands, with
    // cb5 enabled and cb6 disabled.
    unsigned char bands4, bands5, bands6;
    bool cb5, cb6;
};

void switchMode(const Mode& m, void (*fill)())
{
    Bands4 = m.bands4;
    Bands5 = m.bands5;
    Bands6 = m.bands6;
    Form1->cb5->setEnabled(m.cb5);
    Form1->cb6->setEnabled(m.cb6);
    Form1->clLine5->setVisible(m.cb5);
    Form1->clLine6->setVisible(m.cb6);
    fill();
    // fill() deselects only cb3 and cb4; this call resets the whole of colourBoxes().
    Form1->ComboResetIndex();
    ShowLines();
}

} // namespace

void fillColourBox(QComboBox* box, std::span<const ColorName> names)
{
    box->clear();
    for (const ColorName& name : names) {
        box->addItem(toQString(name));
        box->setItemData(box->count() - 1, QSize(0, ColourListStyle::RowHeight), Qt::SizeHintRole);
    }
    // Adding to an empty box selects its first item; a colour box starts with none.
    box->setCurrentIndex(-1);
}

void ComboFill4()
{
    fillColourBox(Form1->cb3, boxColors(3, BandMode::Four));
    fillColourBox(Form1->cb4, boxColors(4, BandMode::Four));
    Form1->mm1->clear();
}

// Five and six bands use the same lists for bands 3 and 4.
void ComboFill56()
{
    fillColourBox(Form1->cb3, boxColors(3, BandMode::Five));
    fillColourBox(Form1->cb4, boxColors(4, BandMode::Five));
    Form1->mm1->clear();
}

void TForm1::rb1Click()
{
    switchMode({1, 0, 0, false, false}, ComboFill4);
}

void TForm1::rb2Click()
{
    switchMode({0, 1, 0, true, false}, ComboFill56);
}

void TForm1::rb3Click()
{
    switchMode({0, 0, 1, true, true}, ComboFill56);
}

void TForm1::ComboResetIndex()
{
    mm1->clear();
    // Setting the index from code emits no activated(), so no query runs.
    for (QComboBox* box : colourBoxes())
        box->setCurrentIndex(-1);
}
