#include "varnel_unit.h"

#include <QDesktopServices>
#include <QUrl>

#include "notice.h"
#include "varnel_settings.h"

void TForm1::N1Click()
{
    // A missing document or no program for it: whatever the desktop shows is all the user sees.
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppDir + u"doc/Варнел.doc"_qs));
}

void TForm1::N8Click()
{
    close();
}

void TForm1::Image2Click()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf16(VarnelHamHost)));
}

void TForm1::Image3Click()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf16(VarnelSearchHost)));
}

void TForm1::Timer1Timer()
{
    IRf1->setText(turnNotice(IRf1->text()));
}
