#include "varnel_unit.h"

// Names that screen readers and magnifiers read; nothing on the screen changes. The colour
// boxes take theirs from the captions above them, their buddies in the window description.
void TForm1::nameForAssistiveTechnology()
{
    // The buttons are named by their band counts; the heading above them says what they count.
    Panel1->setAccessibleName(Label1->text());
    for (QRadioButton* button : {rb1, rb2, rb3})
        button->setAccessibleDescription(Label1->text());
    // The memo's caption lies in another panel, out of a buddy's reach.
    mm1->setAccessibleName(Label2->text());
    // vivod() keeps the resistor named by its nominal.
    Image1->setAccessibleName(Label10->text());
    // The link pictures have no text, and the notice turns every 200 ms: their hints name the links.
    for (QLabel* link : {Image2, Image3, static_cast<QLabel*>(IReference1), static_cast<QLabel*>(IRf1)})
        link->setAccessibleName(link->toolTip());
}
