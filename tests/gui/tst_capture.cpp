// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Copying the picture and the window to the clipboard and saving the picture through the save
// dialog, with the real nominal library behind the main window.

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "errorreport.h"
#include "mainwindow.h"
#include "mainwindow_driver.h"
#include "qtsetup.h"
#include "whenmodal.h"

using namespace Qt::StringLiterals;

namespace {

void acceptFileDialog(QFileDialog* dialog, const QString& path)
{
    dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
    static_cast<QDialog*>(dialog)->accept();
}

QImage rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

quint32 le32(const QByteArray& bytes, int at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16
        | quint32(quint8(bytes[at + 3])) << 24;
}

} // namespace

class CaptureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestedMainWindow> form;

private slots:
    void initTestCase() { setUpAsTheProgram(); }

    void init()
    {
        QVERIFY(setUpMainWindow(form, Shown::Active));
        pick(form->band1Box, u"Жёлтый"_s);
        pick(form->band2Box, u"Фиолетовый"_s);
        pick(form->band3Box, u"Красный"_s);
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() { form.reset(); }

    void theDialogOffersTheNameInThePictureFolder()
    {
        const QString folder = programFolder() + u"папка для картинок резисторов"_s;
        QDir().mkpath(folder); // the build makes it beside the program; the tests run elsewhere
        QString offered;
        QString directory;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            offered = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
            directory = dialog->directory().absolutePath();
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->defaultSuffix(), u"bmp"_s);
            QCOMPARE(dialog->nameFilters(), QStringList {u"Bitmaps (*.bmp)"_s});
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            dialog->reject();
        });
        form->savePictureAction->trigger();
        QDir(folder).removeRecursively();
        QCOMPARE(offered, form->nominalCaption->text());
        QCOMPARE(directory, QFileInfo(folder).absoluteFilePath());
    }

    void anEmptyCaptionOffersTheFolderAlone()
    {
        const QString folder = programFolder() + u"папка для картинок резисторов"_s;
        QDir().mkpath(folder);
        form->nominalCaption->clear();
        QString offered = u"unset"_s;
        QString directory;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            offered = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
            directory = dialog->directory().absolutePath();
            dialog->reject();
        });
        form->savePictureAction->trigger();
        QDir(folder).removeRecursively();
        QCOMPARE(offered, QString());
        QCOMPARE(directory, QFileInfo(folder).absoluteFilePath());
    }

    void savesABitmapWhateverTheExtension()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"резистор.jpg"_s);
        whenModal<QFileDialog>([&](QFileDialog* d) { acceptFileDialog(d, path); });
        form->savePictureAction->trigger();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("BM"));
        QCOMPARE(le32(bytes, 14), 40u); // the info header
        QCOMPARE(le32(bytes, 18), 632u);
        QCOMPARE(le32(bytes, 22), 120u);
        const QImage saved(path, "BMP");
        QCOMPARE(rgb32(saved), rgb32(form->picturePanel->grab().toImage()));
    }

    void aNameWithoutExtensionGetsBmp()
    {
        QTemporaryDir dir;
        whenModal<QFileDialog>([&](QFileDialog* d) { acceptFileDialog(d, dir.filePath(u"band"_s)); });
        form->savePictureAction->trigger();
        QVERIFY(QFile::exists(dir.filePath(u"band.bmp"_s)));
    }

    void replacingAnExistingFileAsksNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"old.bmp"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
        old.close();
        whenModal<QFileDialog>([&](QFileDialog* d) { acceptFileDialog(d, path); });
        form->savePictureAction->trigger();
        QCOMPARE(QImage(path, "BMP").size(), QSize(632, 120));
    }

    void cancelWritesNothing()
    {
        QTemporaryDir dir;
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        form->savePictureAction->trigger();
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(form->isVisible());
    }

    void aFileThatCannotBeCreatedIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"нет такой папки/band.bmp"_s);
        QString title, text;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            whenModal<QMessageBox>([&](QMessageBox* box) {
                title = box->windowTitle();
                text = box->text().remove(QChar(0x200B)); // less the places where a line may break
                QCOMPARE(box->icon(), QMessageBox::Critical);
                box->button(QMessageBox::Ok)->click();
            });
            acceptFileDialog(d, path);
        });
        form->savePictureAction->trigger();
        QCOMPARE(title, u"Варнел"_s);
        // The system's own reason, in Russian like the rest.
        QCOMPARE(text, u"Cannot create file \"%1\". Нет такого файла или каталога"_s.arg(path));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"нет такой папки"_s)));
        QVERIFY(form->isVisible()); // the program goes on
    }

    void copyPictureToTheClipboard()
    {
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(632, 120));
        QCOMPARE(rgb32(copied), rgb32(form->picturePanel->grab().toImage()));
        QCOMPARE(rgb32(copied), rgb32(form->pictureCopy()));
    }

    void copyWindowToTheClipboard()
    {
        QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        QVERIFY(copied.height() > 368); // the menu bar is in it
        if (QGuiApplication::platformName() == u"wayland") {
            // A Wayland client cannot read the screen: the window as Qt draws it, without the
            // decoration around it.
            QCOMPARE(rgb32(copied), rgb32(form->grab().toImage()));
            return;
        }
        QCOMPARE(copied.size(), form->frameGeometry().size());
    }

    void shortcutsWinOverTheMemo()
    {
        form->resultMemo->setFocus();
        QTest::keyClick(form->resultMemo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(632, 120));
    }

    // Focused, the read-only memo selects by keyboard (and so shows its caret), as a read-only
    // edit does; Ctrl+C there still copies the picture, not the selection.
    void theMemoSelectsByKeyboard()
    {
        form->resultMemo->setPlainText(u"4,7 кОм 5% "_s);
        form->activateWindow();
        form->resultMemo->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->resultMemo, Qt::Key_Home);
        QTest::keyClick(form->resultMemo, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(form->resultMemo, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(form->resultMemo->textCursor().selectedText(), u"4,"_s);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(form->resultMemo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(632, 120));
    }

    void qtTextsAreRussian()
    {
        QString title, cancel;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            title = d->windowTitle();
            if (auto* box = d->findChild<QDialogButtonBox*>())
                cancel = box->button(QDialogButtonBox::Cancel)->text();
            d->reject();
        });
        form->savePictureAction->trigger();
        QCOMPARE(title, u"Сохранить как"_s);
        QCOMPARE(cancel, u"Отмена"_s);
    }

    void qtKeepsNoSettingsFile()
    {
        QTemporaryDir home;
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        keepQtSettingsInMemory();
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        form->savePictureAction->trigger();
        form.reset(); // the dialog stores its state when it is destroyed
        qputenv("XDG_CONFIG_HOME", config);
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void nothingOfTheDialogOutlivesIt()
    {
        QTemporaryDir dir;
        QFile earlier(dir.filePath(u"old.bmp"_s));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        QPointer<QAbstractItemView> list;
        QPointer<QFileDialog> dialog;
        bool listOpened = false;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            dialog = d;
            d->setDirectory(dir.path());
            // The dialog reads the folder in the background; completion needs it read.
            auto* files = d->findChild<QFileSystemModel*>();
            QVERIFY(files);
            QVERIFY(QTest::qWaitFor([&] { return files->rowCount(files->index(dir.path())) > 0; }));
            auto* edit = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            edit->clear();
            edit->setFocus();
            QTest::keyClicks(edit, "ol"); // the completion list offers old.bmp
            if (edit->completer())
                list = edit->completer()->popup();
            listOpened = QTest::qWaitFor([&] { return list && list->isVisible(); });
            static_cast<QDialog*>(d)->accept();
        });
        form->savePictureAction->trigger();
        QVERIFY2(listOpened, "the completion list never opened");
        QVERIFY(!QApplication::activePopupWidget());
        // Gone with the save, the list cannot open again as the folder is read later on.
        QVERIFY(!list);
        QVERIFY(!dialog);
    }

    void theErrorReportBelongsToTheMainWindow()
    {
        QTemporaryDir dir;
        QWidget* owner = nullptr;
        QPoint centre;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            whenModal<QMessageBox>([&](QMessageBox* box) {
                owner = box->parentWidget();
                centre = box->frameGeometry().center();
                box->button(QMessageBox::Ok)->click();
            });
            acceptFileDialog(d, dir.filePath(u"нет такой папки/band.bmp"_s));
        });
        form->savePictureAction->trigger();
        QCOMPARE(owner, form.get());
        if (QGuiApplication::platformName() == u"wayland"_s)
            return; // the compositor places windows there, not the program
        QVERIFY2((centre - form->frameGeometry().center()).manhattanLength() <= 2,
            "the report is centred over the main window");
    }

    // A path longer than the report is wide wraps at its separators; nothing of it is cut.
    void aLongPathWrapsInTheReport()
    {
        QString path = u"/tmp"_s;
        for (int i = 0; i < 12; ++i)
            path += u"/папкадлякартинок%1"_s.arg(i);
        path
            += u"/резистор_на_четыре_и_семь_десятых_килоома_с_допуском_пять_процентов_и_ещё_раз_то_же_самое_имя_для_длины.bmp"_s;
        const QString text = u"Cannot create file \"%1\". Нет такого файла или каталога"_s.arg(path);
        bool whole = false;
        QString shown;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            const auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
            whole = label && label->heightForWidth(label->width()) <= label->height()
                && label->minimumSizeHint().width() <= label->width();
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        showErrorBox(text);
        QVERIFY2(whole, "the whole report shows");
        shown.remove(QChar(0x200B)); // the places where a line may break
        QCOMPARE(shown, text);
    }
};

QTEST_MAIN(CaptureTest)
#include "tst_capture.moc"
