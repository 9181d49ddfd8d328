/*
 * Paints the six band labels from the colour names in Form1->Colors.
 */
#include "Banner1.h"

#include "varnel_unit.h"

void ShowLines()
{
    const std::array<QLabel*, 6> lines
        = {Form1->clLine1, Form1->clLine2, Form1->clLine3, Form1->clLine4, Form1->clLine5, Form1->clLine6};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int s = ColorIndex(Form1->Colors[k]);
        // Numbers start at 1, the array at 0: 12 takes Pictures[11].
        if (s >= 1 && s <= 12)
            lines[k]->setPixmap(Form1->Pictures[static_cast<std::size_t>(s - 1)]);
        else
            lines[k]->clear();
    }
}
