#include "bandcount.h"

#include "Banner1.h"
#include "colorliststyle.h"
#include "cp1251text.h"
#include "query.h"
#include "varnel_unit.h"

void fillColorBox(QComboBox* box, std::span<const ColorName> names)
{
    box->clear();
    for (const ColorName& name : names) {
        box->addItem(toQString(name));
        box->setItemData(box->count() - 1, QSize(0, ColorListStyle::RowHeight), Qt::SizeHintRole);
    }
    // Adding to an empty box selects its first item; a colour box starts with none.
    box->setCurrentIndex(-1);
}

void ComboFill4()
{
    fillColorBox(Form1->cb3, boxColors(3, BandMode::Four));
    fillColorBox(Form1->cb4, boxColors(4, BandMode::Four));
    Form1->mm1->clear();
}

void ComboFill56()
{
    fillColorBox(Form1->cb3, boxColors(3, BandMode::Five));
    fillColorBox(Form1->cb4, boxColors(4, BandMode::Five));
    Form1->mm1->clear();
}

void switchBandCount(const BandCount& count)
{
    Bands4 = count.bands4;
    Bands5 = count.bands5;
    Bands6 = count.bands6;
    Form1->cb5->setEnabled(count.band5);
    Form1->cb6->setEnabled(count.band6);
    Form1->clLine5->setVisible(count.band5);
    Form1->clLine6->setVisible(count.band6);
    count.fill();
    Form1->ComboResetIndex();
    ShowLines();
}
