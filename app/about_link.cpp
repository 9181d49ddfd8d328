#include "AboutUnit.h"
#include "varnel_unit.h"

void TForm1::N3Click()
{
    // Modal: the main window takes no input until the About window is closed, which only hides it.
    if (AboutForm)
        AboutForm->exec();
}
