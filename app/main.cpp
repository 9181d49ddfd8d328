#include <QIcon>

#include "AboutUnit.h"
#include "errorreport.h"
#include "fonts.h"
#include "resources.h"
#include "varnel_unit.h"

int main(int argc, char* argv[])
{
    VarnelApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"Варнел"_qs);
    QGuiApplication::setWindowIcon(loadPictureIcon(u"ICON", u"varnel", "PNG"));
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    installFontSubstitutes();

    TForm1 form;
    // Hidden until asked for; the main window owns it, so it lives as long as the program.
    new TAboutForm(&form);
    form.show();
    return app.exec();
}
