#include "errorreport.h"

#include <QMessageBox>

#include <exception>

void ShowErrorReport(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

VarnelApplication::VarnelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool VarnelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorReport(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowErrorReport(u"Unknown error"_qs);
    }
    return false;
}
