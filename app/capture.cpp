#include "varnel_unit.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

#include "errorreport.h"
#include "savename.h"

void TForm1::GrabPicture()
{
    // The destination keeps a fixed top of -145 while the source follows the panel, so the
    // copy is one to one only with the panel where the window description puts it.
    const QRect panel = Panel3->geometry();
    const QRect destination(0, -145, panel.width(), panel.height() + 145);
    const QRect source(0, 0, panel.x() + panel.width(), panel.y() + panel.height());

    const QPixmap client = centralWidget()->grab(source);
    // The copy holds the pixels the screen shows: on a screen scaled by 2, twice as many each way.
    // The window may have moved to a screen of another scale since the last copy.
    const qreal ratio = client.devicePixelRatio();
    if (Grab.devicePixelRatio() != ratio) {
        Grab = QImage(panel.size() * ratio, QImage::Format_RGB32);
        Grab.setDevicePixelRatio(ratio);
        Grab.fill(Qt::white);
    }
    QPainter painter(&Grab);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(destination, client, client.rect()); // the source counts the pixmap's own pixels
}

void TForm1::N2Click()
{
    GrabPicture();
    QGuiApplication::clipboard()->setImage(Grab);
}

void TForm1::N6Click()
{
    // Picked from a menu, the copy is made while that menu is just closing: what it covered
    // and the menu bar's highlighted title are not repainted yet. Painting the window now,
    // before the screen is read, makes the copy show the window as it is without the menu.
    repaint();
    // The screen holds the frame and title bar that the window manager draws; where the
    // platform cannot read the screen (Wayland), the window as Qt draws it still has the menu bar.
    QPixmap shot;
    if (QScreen* s = screen()) {
        const QRect frame = frameGeometry();
        shot = s->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (shot.isNull() || shot.size().isEmpty())
        shot = grab();
    QGuiApplication::clipboard()->setImage(shot.toImage());
}

void TForm1::N9Click()
{
    SavePicture();
}

void TForm1::SavePicture()
{
    QFileDialog* dialog = savePictureDialog();
    const QString folder = pictureSaveFolder(AppDir);
    const QString name = offeredFileName(Label10->text(), rb3->isChecked());
    if (name.isEmpty()) {
        // The folder alone: the dialog opens there with nothing in its file-name field.
        dialog->setDirectory(folder);
        if (auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs))
            edit->clear();
    } else {
        dialog->selectFile(folder + u'/' + name);
    }
    GrabPicture();
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return;
    const QString error = writeBitmap(Grab, chosen.first());
    if (!error.isEmpty())
        ShowErrorReport(error);
}
