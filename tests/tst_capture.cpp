// Copying and saving the picture, the menus and their shortcuts, the links and the notice,
// with the real nominal library behind the main window.

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "AboutUnit.h"
#include "notice.h"
#include "ordinaryuser.h"
#include "qtsetup.h"
#include "savename.h"
#include "urlcatcher.h"
#include "varnel_settings.h"
#include "varnel_unit.h"

namespace {

// Runs handle on the next modal window of type T as soon as one is open.
template <typename T>
void whenModal(std::function<void(T*)> handle)
{
    // Returns before any window is open, so it has to be called ahead of the action that opens
    // one. The timers then fire inside the modal window's own event loop, while that action is
    // still blocked.
    auto poll = std::make_shared<std::function<void(int)>>();
    // Only a pending timer owns the poll: the poll itself holds a weak reference, so it is freed when polling stops.
    *poll = [handle, weak = std::weak_ptr(poll)](int triesLeft) {
        // A modal window of another type does not count and polling goes on. That lets a wait for
        // QMessageBox start while the file dialog is still the active one.
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Runs while the opening call is blocked, so handle is also the place to close the
            // window; locals captured by reference are still alive then.
            handle(modal);
            return;
        }
        // The lock cannot fail: the timer now calling holds a strong reference, and the next timer
        // takes over its own. With no tries left nothing is scheduled and the poll is freed.
        if (triesLeft > 0)
            QTimer::singleShot(10, [poll = weak.lock(), triesLeft] { (*poll)(triesLeft - 1); });
    };
    // 500 tries, 10 ms apart, give the window about five seconds. After that the wait ends
    // silently, and the test notices by the values that handle did not fill in.
    QTimer::singleShot(0, [poll] { (*poll)(500); });
}

void acceptFileDialog(QFileDialog* dialog, const QString& path)
{
    // The line edit is found by the name it has in Qt's own dialog; a native dialog has no such
    // child. A full path typed here outweighs the folder the dialog stands in.
    dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->setText(path);
    // QFileDialog declares accept() protected, QDialog has it public. The call is virtual, so the
    // file dialog's own version still runs, with its suffix and file checks.
    static_cast<QDialog*>(dialog)->accept();
}

// Grabs, clipboard images and loaded files may differ in pixel format, and QImage compares unequal
// then. One common format without alpha leaves the colours to be compared.
QImage rgb32(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Reads four bytes, lowest first; the caller sees to it that at + 3 is inside the array. The bytes
// 78 02 00 00 (hex) give 120 + 2 * 256 = 632. Each goes through quint8 because a plain char may be
// signed and would spread its sign over the higher bits.
quint32 le32(const QByteArray& bytes, int at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16
        | quint32(quint8(bytes[at + 3])) << 24;
}

} // namespace

// Each test drives a fresh window whose first three bands are picked. Tests that open a dialog arm
// whenModal first and then trigger the action, which returns when the dialog is closed; what the
// handler stored is compared after that.
class CaptureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Puts the box one item before the wanted one and lets the Down key make the last step,
    // because a selection set from code does not count as a user's pick. For the first item, index
    // 0, the start is -1, no selection.
    void pick(QComboBox* box, const QString& name)
    {
        box->setCurrentIndex(box->findText(name) - 1);
        QTest::keyClick(box, Qt::Key_Down);
    }

private slots:
    void initTestCase()
    {
        // The name is also the title that the error report is expected to carry. Both settings
        // belong to the application and hold for all tests.
        QCoreApplication::setApplicationName(u"Варнел"_qs);
        installRussianQtTexts(*qApp);
    }

    void init()
    {
        form = std::make_unique<TForm1>();
        // The main window is the parent and deletes the form with itself, so cleanup needs no
        // second step. The F2 test opens this form.
        new TAboutForm(form.get()); // as the program block does
        form->show();
        form->activateWindow();
        // Shortcuts reach only the active window. On Wayland the compositor activates it on
        // its own, a moment after it is shown (qWaitForWindowActive only waits for exposure there).
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        // The picks put band pictures on the resistor, so the images compared later show more than
        // the bare start picture.
        pick(form->cb1, u"Жёлтый"_qs);
        pick(form->cb2, u"Фиолетовый"_qs);
        pick(form->cb3, u"Красный"_qs);
        // Removes what an earlier test copied, so that a picture found later comes from the test
        // itself, wherever the platform honours the clearing.
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() { form.reset(); }

    void offeredName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("six");
        QTest::addColumn<QString>("name");
        // 40 characters, more than the 32 an offered name may have. In six-band mode two more go
        // from the end: 32 - 2 = 30. Taking the two off first would leave 38, cut to 32, so the
        // row "40, six" also fixes the order.
        const QString forty = u"0123456789абвгдеёжзийклмнопрстуфхцчшщъыь"_qs;
        QTest::newRow("four bands") << u"249 ом 10% "_qs << false << u"249 ом 10% "_qs;
        QTest::newRow("six bands") << u"249 ом 10% "_qs << true << u"249 ом 10"_qs;
        // The two characters dropped are "/K", and with them goes the slash, which cannot stand in
        // a file name.
        QTest::newRow("six-band text") << u"334 Ом 1% 50 ppm/K"_qs << true << u"334 Ом 1% 50 ppm"_qs;
        QTest::newRow("40, four") << forty << false << forty.left(32);
        QTest::newRow("40, six") << forty << true << forty.left(30);
        // Too short to lose two characters, so it stays whole.
        QTest::newRow("one, six") << u"Ж"_qs << true << u"Ж"_qs;
        QTest::newRow("empty, six") << QString() << true << QString();
    }

    void offeredName()
    {
        QFETCH(QString, caption);
        QFETCH(bool, six);
        QFETCH(QString, name);
        QCOMPARE(offeredFileName(caption, six), name);
    }

    void theDialogOffersTheNameInThePictureFolder()
    {
        const QString folder = form->AppDir + u"папка для картинок резисторов"_qs;
        // An existing folder is no error for mkpath, so the test also works where the folder is
        // already there.
        QDir().mkpath(folder); // the build makes it beside the program; the tests run elsewhere
        QString offered;
        QString directory;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            offered = dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text();
            directory = dialog->directory().absolutePath();
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->defaultSuffix(), u"bmp"_qs);
            QCOMPARE(dialog->nameFilters(), QStringList{u"Bitmaps (*.bmp)"_qs});
            // No question is asked before a file is replaced; replacingAnExistingFileAsksNothing
            // relies on this option.
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            dialog->reject();
        });
        form->N9->trigger();
        // Removed ahead of the comparisons: a failing QCOMPARE leaves the function at once and the
        // folder would stay behind for other tests.
        QDir(folder).removeRecursively();
        QCOMPARE(offered, form->Label10->text());
        QCOMPARE(directory, QFileInfo(folder).absoluteFilePath());
    }

    void anEmptyCaptionOffersTheFolderAlone()
    {
        const QString folder = form->AppDir + u"папка для картинок резисторов"_qs;
        QDir().mkpath(folder);
        form->Label10->clear();
        // A start value the dialog would not offer: if the handler never ran, the test fails
        // instead of taking an untouched empty string for the right answer.
        QString offered = u"unset"_qs;
        QString directory;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            offered = dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text();
            directory = dialog->directory().absolutePath();
            dialog->reject();
        });
        form->N9->trigger();
        QDir(folder).removeRecursively();
        QCOMPARE(offered, QString());
        QCOMPARE(directory, QFileInfo(folder).absoluteFilePath());
    }

    void theSaveFolder_data()
    {
        QTest::addColumn<QString>("beside");    // the picture folder beside the program: writable, read-only, missing
        QTest::addColumn<bool>("homePictures"); // the user has a pictures folder
        QTest::addColumn<QString>("expected");  // beside, pictures or home

        QTest::newRow("writable beside the program") << u"writable"_qs << true << u"beside"_qs;
        QTest::newRow("read-only beside the program") << u"read-only"_qs << true << u"pictures"_qs;
        QTest::newRow("missing beside the program") << u"missing"_qs << true << u"pictures"_qs;
        QTest::newRow("read-only, no pictures folder") << u"read-only"_qs << false << u"home"_qs;
    }

    // Builds the folders of one row, points the environment at them and asks pictureSaveFolder for
    // its choice. The order of preference is the folder beside the program if it can be written
    // to, then the user's pictures folder, then home.
    void theSaveFolder()
    {
        QFETCH(QString, beside);
        QFETCH(bool, homePictures);
        QFETCH(QString, expected);

        QTemporaryDir dir;
        // A temporary directory is open to its owner alone. The wider rights let the code under
        // asOrdinaryUser create its folders here even if it runs under another account.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        // Qt works out the pictures folder from HOME and from a user-dirs file in the
        // configuration folder. With both pointed away from the real account, the default is
        // Pictures under the temporary home.
        qputenv("HOME", QFile::encodeName(dir.filePath(u"home"_qs)));
        qunsetenv("XDG_CONFIG_HOME");

        // The outcome leaves as one bool: QVERIFY fails by a plain return, which a lambda that
        // gives a value cannot contain.
        const bool ok = asOrdinaryUser([&] {
            const QString program = dir.filePath(u"program/"_qs);
            const QString folder = program + u"папка для картинок резисторов"_qs;
            const QString homeDir = dir.filePath(u"home"_qs);
            const QString pictures = homeDir + u"/Pictures"_qs;
            // Each setup step is chained into made, so a fixture that could not be built fails the
            // test instead of passing for the wrong reason.
            bool made = QDir().mkpath(program) && QDir().mkpath(homeDir);
            if (homePictures)
                made = made && QDir().mkpath(pictures);
            if (beside != u"missing"_qs)
                made = made && QDir().mkpath(folder);
            // Readable and enterable but not writable: the folder exists, yet nothing can be
            // created in it. A check for existence alone would choose it wrongly.
            if (beside == u"read-only"_qs)
                made = made && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            const QString want = expected == u"beside"_qs ? folder : expected == u"pictures"_qs ? pictures : homeDir;
            const bool right = made && pictureSaveFolder(program) == want;
            // The owner's write right comes back before the temporary directory is cleared away.
            // For the "missing" row there is nothing to change and the failed call has no effect.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return right;
        });

        // Restored before the QVERIFY2 below, which may leave the function; later tests read the
        // same environment. A null config means the variable was not set, and then it stays unset.
        qputenv("HOME", home);
        if (!config.isNull())
            qputenv("XDG_CONFIG_HOME", config);
        QVERIFY2(ok, "the save dialog's folder is not the expected one");
    }

    void writingOverWhatIsThere_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("written");

        QTest::newRow("new file") << u"new"_qs << true;
        // Nothing new can be created in the folder, but the file itself accepts writing. A save
        // that needs a temporary file beside the picture would fail on this row.
        QTest::newRow("writable file in a read-only folder") << u"locked folder"_qs << true;
        QTest::newRow("read-only file") << u"read-only file"_qs << false;
        QTest::newRow("missing folder") << u"no folder"_qs << false;
    }

    // Sets up the fixture, writes the picture over it once and then checks three things: whether
    // an error text came back, what the path now holds, and that the folder has no other file.
    void writingOverWhatIsThere()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, written);

        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
        const QImage picture = form->grabImage();
        const QByteArray old = "an earlier picture";
        const bool ok = asOrdinaryUser([&] {
            const QString folder = dir.filePath(u"pictures"_qs);
            const QString path = folder + u"/резистор.bmp"_qs;
            const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
            // The row "no folder" counts as made without doing anything, since the missing folder
            // is its fixture.
            bool made = fixture == u"no folder"_qs || QDir().mkpath(folder);
            if (fixture == u"locked folder"_qs || fixture == u"read-only file"_qs) {
                QFile file(path);
                // Known contents, so that the read-only row can prove byte for byte that the old
                // file was left alone.
                made = made && file.open(QIODevice::WriteOnly) && file.write(old) == old.size();
            }
            if (fixture == u"read-only file"_qs)
                made = made && QFile::setPermissions(path, QFile::ReadOwner);
            // Rights are tightened after the file is written; in a folder already locked the file
            // could not be created.
            if (fixture == u"locked folder"_qs)
                made = made && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

            // An empty text means success, anything else is the message for the user.
            const QString error = writeBitmap(picture, path);

            bool right = made && error.isEmpty() == written;
            if (written) {
                // Naming the format makes the loader read the file as a bitmap whatever it is
                // called, and the size tells the new picture from the old text.
                right = right && QImage(path, "BMP").size() == picture.size();
            } else if (fixture == u"read-only file"_qs) {
                QFile file(path);
                right = right && file.open(QIODevice::ReadOnly) && file.readAll() == old;
                // Just the beginning is compared: the reason after it comes from the system.
                right = right && error.startsWith(u"Cannot create file \""_qs + path + u"\". "_qs);
            } else {
                // A failed save must not create the missing folder either.
                right = right && !QFileInfo::exists(folder);
            }
            // Nothing but the picture is left behind: no temporary file beside it.
            if (QFileInfo::exists(folder))
                right = right && QDir(folder).entryList(QDir::Files | QDir::Hidden) == QStringList{u"резистор.bmp"_qs};
            // A file inside a locked folder cannot be deleted, so without this the temporary
            // directory would be left behind.
            QFile::setPermissions(folder, rw);
            return right;
        });
        QVERIFY2(ok, qPrintable(u"writing over: "_qs + fixture));
    }

    // The extension is kept as typed but does not choose the format: the .jpg file has to hold a
    // bitmap.
    void savesABitmapWhateverTheExtension()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"резистор.jpg"_qs);
        whenModal<QFileDialog>([&](QFileDialog* d) { acceptFileDialog(d, path); });
        form->N9->trigger();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("BM"));
        QCOMPARE(le32(bytes, 14), 40u); // the info header
        // The info header starts at byte 14 with its own size; width and height follow at 18 and
        // 22. As an unsigned 120 the height is positive, which in this format means rows stored
        // from the bottom up.
        QCOMPARE(le32(bytes, 18), 632u);
        QCOMPARE(le32(bytes, 22), 120u);
        const QImage saved(path, "BMP");
        // Compared with a fresh grab of the panel rather than with grabImage(), so a stale stored
        // picture would show up here.
        QCOMPARE(rgb32(saved), rgb32(form->Panel3->grab().toImage()));
    }

    void aNameWithoutExtensionGetsBmp()
    {
        QTemporaryDir dir;
        // The name is typed without a suffix; the dialog's default suffix supplies ".bmp" when it
        // is accepted.
        whenModal<QFileDialog>([&](QFileDialog* d) { acceptFileDialog(d, dir.filePath(u"band"_qs)); });
        form->N9->trigger();
        QVERIFY(QFile::exists(dir.filePath(u"band.bmp"_qs)));
    }

    void replacingAnExistingFileAsksNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"old.bmp"_qs);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Text that no image loader accepts, so a readable 632 by 120 picture at the end proves
        // the file was replaced.
        old.write("not a picture");
        old.close();
        whenModal<QFileDialog>([&](QFileDialog* d) { acceptFileDialog(d, path); });
        form->N9->trigger();
        QCOMPARE(QImage(path, "BMP").size(), QSize(632, 120));
    }

    void cancelWritesNothing()
    {
        QTemporaryDir dir;
        // The dialog stands in the empty folder, so a file written despite the cancel would land
        // where the next check looks.
        form->savePictureDialog()->setDirectory(dir.path());
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        form->N9->trigger();
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(form->isVisible());
    }

    void aFileThatCannotBeCreatedIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"нет такой папки/band.bmp"_qs);
        QString title, text;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            // The wait for the message box is armed before the dialog is accepted, because the box
            // opens during the same trigger() call and blocks it until its button is clicked.
            whenModal<QMessageBox>([&](QMessageBox* box) {
                title = box->windowTitle();
                text = box->text();
                QCOMPARE(box->icon(), QMessageBox::Critical);
                box->button(QMessageBox::Ok)->click();
            });
            acceptFileDialog(d, path);
        });
        form->N9->trigger();
        QCOMPARE(title, u"Варнел"_qs);
        QFile probe(path); // the system's own reason, in Qt's words
        // Opening the same path fails for the same reason as the save did, which yields the
        // expected wording without tying the test to one system's text.
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        QCOMPARE(text, u"Cannot create file \"%1\". %2"_qs.arg(path, probe.errorString()));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"нет такой папки"_qs)));
        QVERIFY(form->isVisible()); // the program goes on
    }

    void aFailedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"keep.bmp"_qs);
        QVERIFY(form->grabImage().save(path, "BMP"));
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        // Kept as raw bytes: a rewritten file could still load as an equal picture.
        const QByteArray original = before.readAll();
        before.close();

        // An image that cannot be encoded fails after the file was opened for writing.
        QVERIFY(!writeBitmap(QImage(), path).isEmpty());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), original);
        // A second name in the listing would be a temporary or backup file left by the failed
        // write.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"keep.bmp"_qs});
    }

    void copyPictureToTheClipboard()
    {
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(632, 120));
        QCOMPARE(rgb32(copied), rgb32(form->Panel3->grab().toImage()));
        // The copy also leaves its picture with the window, and grabImage() must hand out the same
        // one.
        QCOMPARE(rgb32(copied), rgb32(form->grabImage()));
    }

    void copyWindowToTheClipboard()
    {
        QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        // 368 is the height of the central widget alone, so a copy of just the window's contents
        // would not pass.
        QVERIFY(copied.height() > 368); // the menu bar is in it
        if (QGuiApplication::platformName() == u"wayland") {
            // A Wayland client cannot read the screen: the window as Qt draws it, without the
            // decoration around it.
            QCOMPARE(rgb32(copied), rgb32(form->grab().toImage()));
            return;
        }
        // frameGeometry() counts the title bar and borders, so on these platforms the copy has to
        // take in the window's frame.
        QCOMPARE(copied.size(), form->frameGeometry().size());
    }

    // A text field with the focus normally claims Ctrl+C for its own selection. The clipboard must
    // hold the picture even so, which shows that the menu's shortcut comes first.
    void shortcutsWinOverTheMemo()
    {
        form->mm1->setFocus();
        QTest::keyClick(form->mm1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(632, 120));
    }

    void shortcutsOpenTheirWindows()
    {
        bool saveShown = false;
        whenModal<QFileDialog>([&](QFileDialog* d) { saveShown = true; d->reject(); });
        QTest::keyClick(form.get(), Qt::Key_F12, Qt::ShiftModifier);
        QVERIFY(saveShown);

        form->activateWindow(); // no window manager hands the focus back here
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QString aboutTitle;
        // The handler closes the window as well as reading its title; keyClick does not return
        // while the modal window is open.
        whenModal<QDialog>([&](QDialog* d) { aboutTitle = d->windowTitle(); d->close(); });
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(aboutTitle, u"О программе"_qs);
    }

    void menus()
    {
        const QList<QAction*> bar = form->MainMenu1->actions();
        QCOMPARE(bar.size(), 3);
        // Each level gives every item the first letter of its caption that no earlier item took.
        QCOMPARE(bar[0]->text(), u"&Файл"_qs);
        QCOMPARE(bar[1]->text(), u"&Дополнительная информация "_qs);
        QCOMPARE(bar[2]->text(), u"&О программе"_qs);
        QCOMPARE(bar[2]->shortcut(), QKeySequence(Qt::Key_F2));
        QStringList file;
        for (const QAction* a : form->N5->actions()) {
            file << a->text() + u'|' + a->shortcut().toString();
            QVERIFY(!a->icon().isNull());
            // value(0) gives an invalid size for an icon without any, so the comparison fails
            // cleanly instead of reading past an empty list.
            QCOMPARE(a->icon().availableSizes().value(0), QSize(32, 32));
        }
        // The first item takes "К", so the second, which begins with the same letter, falls back
        // to "о". The two after it still find their first letters free.
        QCOMPARE(file, (QStringList{u"&Копировать форму|Ctrl+A"_qs, u"К&опировать изображение в буфер|Ctrl+C"_qs,
                                    u"&Сохранить в файле|Shift+F12"_qs, u"&Выход|"_qs}));
    }

    void accessKeys()
    {
        // Alt+Ф opens "Файл"; its "о" then picks "Копировать изображение в буфер".
        QTest::sendKeyEvent(QTest::Click, form.get(), Qt::Key(u'Ф'), u"ф"_qs, Qt::AltModifier);
        QTRY_VERIFY(form->N5->isVisible());
        // Sent to the open menu itself and without Alt, for the menu now handles the keys.
        QTest::sendKeyEvent(QTest::Click, form->N5, Qt::Key(u'О'), u"о"_qs, Qt::NoModifier);
        QTRY_VERIFY(!form->N5->isVisible());
        // The size tells the two copy items apart: a copy of the whole window would be taller than
        // 120.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(632, 120));
    }

    void qtTextsAreRussian()
    {
        QString title, cancel;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            title = d->windowTitle();
            // If no button box is found, cancel stays empty and the comparison at the end fails.
            if (auto* box = d->findChild<QDialogButtonBox*>())
                cancel = box->button(QDialogButtonBox::Cancel)->text();
            d->reject();
        });
        form->N9->trigger();
        QCOMPARE(title, u"Сохранить как"_qs);
        QCOMPARE(cancel, u"Отмена"_qs);
    }

    void qtKeepsNoSettingsFile()
    {
        QTemporaryDir home;
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        // Settings files would go below this empty folder, so any entry found there at the end was
        // written by Qt during the test.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        keepQtSettingsInMemory();
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        form->N9->trigger();
        form.reset(); // the dialog stores its state when it is destroyed
        qputenv("XDG_CONFIG_HOME", config);
        // Hidden entries and folders are listed too, since a settings folder may come without any
        // file in it yet.
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Accepts the dialog while the completion list of its name field is still open. The list is a
    // popup window of its own, so it has to be checked separately that it went away with the
    // dialog.
    void nothingOfTheDialogOutlivesIt()
    {
        QTemporaryDir dir;
        QFile earlier(dir.filePath(u"old.bmp"_qs));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        form->savePictureDialog()->setDirectory(dir.path());
        QAbstractItemView* list = nullptr;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            d->setDirectory(dir.path());
            // The dialog reads the folder in the background; completion needs it read.
            auto* files = d->findChild<QFileSystemModel*>();
            QVERIFY(files);
            // Without a loaded folder the completer has nothing to offer and no list would open.
            QVERIFY(QTest::qWaitFor([&] { return files->rowCount(files->index(dir.path())) > 0; }));
            auto* edit = d->findChild<QLineEdit*>(u"fileNameEdit"_qs);
            edit->clear();
            edit->setFocus();
            QTest::keyClicks(edit, "ol"); // the completion list offers old.bmp
            if (edit->completer())
                list = edit->completer()->popup();
            // A list that did not open is turned into a null pointer; otherwise the check that it
            // is hidden afterwards would pass without having tested anything.
            if (!QTest::qWaitFor([&] { return list && list->isVisible(); }))
                list = nullptr;
            static_cast<QDialog*>(d)->accept();
        });
        form->N9->trigger();
        QVERIFY2(list, "the completion list never opened");
        QVERIFY(!list->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The report appears after the file dialog is accepted, so its parent must be the main window
    // and not the dialog that has just closed.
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
            acceptFileDialog(d, dir.filePath(u"нет такой папки/band.bmp"_qs));
        });
        form->N9->trigger();
        QCOMPARE(owner, form.get());
        if (QGuiApplication::platformName() == u"wayland"_qs)
            return; // the compositor places windows there, not the program
        // Two pixels of tolerance cover the rounding of centres when one size is odd and the other
        // even.
        QVERIFY2((centre - form->frameGeometry().center()).manhattanLength() <= 2,
                 "the report is centred over the main window");
    }

    void popupMenuOnThePicturePanel()
    {
        const QPoint at = form->Panel3->mapTo(form.get(), QPoint(20, 60));
        // Sent to the window, not to the panel: a right click turns into a context-menu event on
        // its way from the window to the widget. The point is therefore mapped into window
        // coordinates.
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
        QTRY_VERIFY(form->PopupMenu1->isVisible());
        QStringList texts;
        for (const QAction* a : form->PopupMenu1->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{u"&Копировать в буфер"_qs, u"&Выход"_qs}));

        // Escape leaves the menu without a choice, and the checks after it make sure that neither
        // item was carried out.
        QTest::keyClick(form->PopupMenu1, Qt::Key_Escape);
        QTRY_VERIFY(!form->PopupMenu1->isVisible());
        if (QGuiApplication::platformName() == u"wayland") {
            // No input reaches a headless compositor, so every selection the program offers carries
            // the same serial and the compositor keeps the first one: clearing the clipboard does not
            // empty it there. What the program itself offers is then the check.
            QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
        } else {
            QVERIFY(QGuiApplication::clipboard()->image().isNull());
        }
        QVERIFY(form->isVisible());

        form->PopupMenu1->actions().at(0)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(632, 120));
        form->PopupMenu1->actions().at(1)->trigger();
        QVERIFY(!form->isVisible());
    }

    void exitFromTheFileMenu()
    {
        form->N8->trigger();
        QVERIFY(!form->isVisible());
        // The exit item goes through the same closing step as the window's own button, which
        // releases the pictures.
        QVERIFY(form->Pictures[0].isNull());
    }

    void links()
    {
        // Has to exist before the first click; opened lists the addresses in the order of the
        // clicks, so the indexes below follow the five actions above.
        UrlCatcher catcher;
        QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(form->Image3, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(form->IReference1, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(form->IRf1, Qt::LeftButton, {}, QPoint(5, 5));
        form->N1->trigger();
        QCOMPARE(catcher.opened.size(), 5);
        QCOMPARE(catcher.opened[0], QUrl(u"http://"_qs + QString::fromUtf16(VarnelHamHost)));
        QCOMPARE(catcher.opened[1], QUrl(u"http://"_qs + QString::fromUtf16(VarnelSearchHost)));
        QCOMPARE(catcher.opened[2].toString(), u"http://"_qs + QString::fromUtf16(VarnelWebHost) + u'/');
        QCOMPARE(catcher.opened[3].toString(), u"mailto:"_qs + QString::fromUtf16(VarnelContactEmail));
        QCOMPARE(catcher.opened[4], QUrl::fromLocalFile(form->AppDir + u"doc/Варнел.doc"_qs));
        QCOMPARE(form->IReference1->text(), QString::fromUtf16(VarnelWebHost));
        // The tool tip has a space after the colon, for reading; the address that is opened has
        // none.
        QCOMPARE(form->IRf1->toolTip(), u"mailto: "_qs + QString::fromUtf16(VarnelContactEmail));
    }

    // One press and release open the link; the double-click event and the release that follows it
    // must not open it again.
    void aDoubleClickOnALinkPictureOpensOnce()
    {
        UrlCatcher catcher;
        const QPoint at(10, 10);
        QTest::mousePress(form->Image2, Qt::LeftButton, {}, at);
        QTest::mouseRelease(form->Image2, Qt::LeftButton, {}, at);
        // The second press of a double click arrives as a double-click event.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), form->Image2->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->Image2, &twice);
        QTest::mouseRelease(form->Image2, Qt::LeftButton, {}, at);
        QCOMPARE(catcher.opened.size(), 1);
    }

    void theNotice()
    {
        const QString notice = noticeText();
        // 86 characters are fixed text and the rest is the address, so a longer or shorter address
        // does not upset the check.
        QCOMPARE(notice.size(), 86 + QString::fromUtf16(VarnelContactEmail).size());
        QVERIFY(notice.contains(u"         Oбращаться: "_qs));
        QCOMPARE(notice.at(notice.indexOf(u"бращаться"_qs) - 1).unicode(), u'O'); // Latin, not Cyrillic

        const int width = form->IRf1->width();
        // One step takes the first letter, "М", to the end. Calling the handler directly avoids
        // waiting for the timer.
        form->Timer1Timer();
        QVERIFY(form->IRf1->text().startsWith(u"есто для вашей рекламы"_qs));
        QVERIFY(form->IRf1->text().endsWith(u'М'));
        // Starts at 1 because one step is already done. As many steps as there are characters
        // bring the text back to its beginning.
        for (int i = 1; i < notice.size(); ++i)
            form->Timer1Timer();
        QCOMPARE(form->IRf1->text(), notice);
        // The label keeps its width while the text turns, so the controls around it are not pushed
        // about.
        QCOMPARE(form->IRf1->width(), width);
        QCOMPARE(form->IRf1->toolTip(), u"mailto: "_qs + QString::fromUtf16(VarnelContactEmail));
    }

    void turning_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("after");
        QString long300;
        for (int i = 0; i < 300; ++i)
            long300 += QChar(u'a' + i % 26);
        QTest::newRow("two") << u"ab"_qs << u"ba"_qs;
        QTest::newRow("one") << u"ж"_qs << u"ж"_qs;
        QTest::newRow("empty") << QString() << QString();
        // Exactly at the limit of 255: nothing is lost and the first character arrives at the end.
        QTest::newRow("255") << u'y' + QString(254, u'x') << QString(254, u'x') + u'y';
        // The result is limited to 255 characters after the turn. Characters 1 to 255 remain,
        // ending in "v" (255 % 26 = 21), and the "a" that moved to the end is cut off with the
        // rest.
        QTest::newRow("300") << long300 << long300.mid(1, 255);
    }

    void turning()
    {
        QFETCH(QString, caption);
        QFETCH(QString, after);
        form->IRf1->setText(caption);
        form->Timer1Timer();
        QCOMPARE(form->IRf1->text(), after);
    }
};

QTEST_MAIN(CaptureTest)
#include "tst_capture.moc"
