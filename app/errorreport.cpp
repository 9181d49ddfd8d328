#include "errorreport.h"

#include <QMessageBox>

#include "varnel_unit.h"

#include <exception>

using namespace Qt::StringLiterals;

void ShowErrorReport(const QString& text)
{
    // The report belongs to the main window and is centred over it, whichever window was
    // active last (right after the save dialog closes that is none of the program's).
    QWidget* owner = Form1 ? static_cast<QWidget*>(Form1) : QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, owner);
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
        ShowErrorReport(u"Unknown error"_s);
    }
    return false;
}
