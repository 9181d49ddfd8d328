// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The save dialog's plain functions, without a window: the name it offers, the folder it opens
// in, and writing the bitmap over what is there.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include "ordinaryuser.h"
#include "savename.h"
#include "smalldisk.h"

using namespace Qt::StringLiterals;

namespace {

// A picture of the picture panel's size, as a save writes one.
QImage panelSizedPicture()
{
    QImage picture(632, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
}

} // namespace

class SaveNameTest : public QObject {
    Q_OBJECT

private slots:
    void offeredName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("six");
        QTest::addColumn<QString>("name");
        const QString forty = u"0123456789абвгдеёжзийклмнопрстуфхцчшщъыь"_s;
        QTest::newRow("four bands") << u"249 ом 10% "_s << false << u"249 ом 10% "_s;
        QTest::newRow("six bands") << u"249 ом 10% "_s << true << u"249 ом 10"_s;
        QTest::newRow("six-band text") << u"334 Ом 1% 50 ppm/K"_s << true << u"334 Ом 1% 50 ppm"_s;
        QTest::newRow("40, four") << forty << false << forty.left(32);
        QTest::newRow("40, six") << forty << true << forty.left(30);
        QTest::newRow("one, six") << u"Ж"_s << true << u"Ж"_s;
        QTest::newRow("empty, six") << QString() << true << QString();
    }

    void offeredName()
    {
        QFETCH(QString, caption);
        QFETCH(bool, six);
        QFETCH(QString, name);
        QCOMPARE(offeredFileName(caption, six ? BandCount::Six : BandCount::Four), name);
    }

    void theSaveFolder_data()
    {
        QTest::addColumn<QString>("beside");    // the picture folder beside the program: writable, read-only, missing
        QTest::addColumn<bool>("homePictures"); // the user has a pictures folder
        QTest::addColumn<QString>("expected");  // beside, pictures or home

        QTest::newRow("writable beside the program") << u"writable"_s << true << u"beside"_s;
        QTest::newRow("read-only beside the program") << u"read-only"_s << true << u"pictures"_s;
        QTest::newRow("missing beside the program") << u"missing"_s << true << u"pictures"_s;
        QTest::newRow("read-only, no pictures folder") << u"read-only"_s << false << u"home"_s;
    }

    void theSaveFolder()
    {
        QFETCH(QString, beside);
        QFETCH(bool, homePictures);
        QFETCH(QString, expected);

        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.filePath(u"home"_s)));
        qunsetenv("XDG_CONFIG_HOME");

        const bool ok = asOrdinaryUser([&] {
            const QString program = dir.filePath(u"program/"_s);
            const QString folder = program + u"папка для картинок резисторов"_s;
            const QString homeDir = dir.filePath(u"home"_s);
            const QString pictures = homeDir + u"/Pictures"_s;
            bool made = QDir().mkpath(program) && QDir().mkpath(homeDir);
            if (homePictures)
                made = made && QDir().mkpath(pictures);
            if (beside != u"missing"_s)
                made = made && QDir().mkpath(folder);
            if (beside == u"read-only"_s)
                made = made && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            const QString want = expected == u"beside"_s ? folder : expected == u"pictures"_s ? pictures : homeDir;
            const bool right = made && pictureSaveFolder(program) == want;
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return right;
        });

        qputenv("HOME", home);
        if (!config.isNull())
            qputenv("XDG_CONFIG_HOME", config);
        QVERIFY2(ok, "the save dialog's folder is not the expected one");
    }

    void writingOverWhatIsThere_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("written");

        QTest::newRow("new file") << u"new"_s << true;
        QTest::newRow("writable file in a read-only folder") << u"locked folder"_s << true;
        QTest::newRow("read-only file") << u"read-only file"_s << false;
        QTest::newRow("missing folder") << u"no folder"_s << false;
    }

    void writingOverWhatIsThere()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, written);

        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
        const QImage picture = panelSizedPicture();
        const QByteArray old = "an earlier picture";
        const bool ok = asOrdinaryUser([&] {
            const QString folder = dir.filePath(u"pictures"_s);
            const QString path = folder + u"/резистор.bmp"_s;
            const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
            bool made = fixture == u"no folder"_s || QDir().mkpath(folder);
            if (fixture == u"locked folder"_s || fixture == u"read-only file"_s) {
                QFile file(path);
                made = made && file.open(QIODevice::WriteOnly) && file.write(old) == old.size();
            }
            if (fixture == u"read-only file"_s)
                made = made && QFile::setPermissions(path, QFile::ReadOwner);
            if (fixture == u"locked folder"_s)
                made = made && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

            const QString error = writeBitmap(picture, path);

            bool right = made && error.isEmpty() == written;
            if (written) {
                right = right && QImage(path, "BMP").size() == picture.size();
            } else if (fixture == u"read-only file"_s) {
                QFile file(path);
                right = right && file.open(QIODevice::ReadOnly) && file.readAll() == old;
                right = right && error.startsWith(u"Cannot create file \""_s + path + u"\". "_s);
            } else {
                right = right && !QFileInfo::exists(folder);
            }
            // Nothing but the picture is left behind: no temporary file beside it.
            if (QFileInfo::exists(folder))
                right = right && QDir(folder).entryList(QDir::Files | QDir::Hidden) == QStringList {u"резистор.bmp"_s};
            QFile::setPermissions(folder, rw);
            return right;
        });
        QVERIFY2(ok, qPrintable(u"writing over: "_s + fixture));
    }

    void aFailedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"keep.bmp"_s);
        QVERIFY(panelSizedPicture().save(path, "BMP"));
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray original = before.readAll();
        before.close();

        // An image that cannot be encoded fails after the file was opened for writing.
        QVERIFY(!writeBitmap(QImage(), path).isEmpty());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), original);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {u"keep.bmp"_s});
    }

    // A write that fails only as the file is closed, as a file size limit (ulimit -f) makes it
    // fail however much room the disk has: a bitmap smaller than Qt's write buffer (16 KiB) goes
    // out at that last flush. The old picture stays, and the reason is the system's.
    void aWriteFailingAsTheFileCloses()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"резистор.bmp"_s);
        const QByteArray old = "an earlier picture";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        QImage picture(60, 60, QImage::Format_RGB32); // 10 854 bytes as a bitmap
        picture.fill(Qt::darkCyan);

        rlimit before {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit limited = before;
        limited.rlim_cur = 4096;
        const auto ignored = signal(SIGXFSZ, SIG_IGN); // the limit's signal would end the test
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const QString error = writeBitmap(picture, path);
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, ignored);

        QCOMPARE(error, u"Cannot create file \"%1\". Файл слишком велик"_s.arg(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"резистор.bmp"_s});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }

    // A full disk: a tmpfs of 64 KiB holding a 40 000-byte picture and filled up, saved on with
    // the panel's bitmap (about 228 000 bytes, written out at once) and with a small one that Qt
    // keeps in its write buffer (16 KiB) until the file is closed, so that only that last flush
    // finds the disk full. Mounting needs root; elsewhere the test is skipped.
    void aFullDisk_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("size");
        const QSize panel(632, 120);
        const QSize small(40, 30);
        QTest::newRow("new file") << u"new"_s << panel;
        QTest::newRow("file in a writable folder") << u"replaced"_s << panel;
        QTest::newRow("writable file in a read-only folder, rewritten in place") << u"in place"_s << panel;
        QTest::newRow("new file, small picture") << u"new"_s << small;
        QTest::newRow("file in a writable folder, small picture") << u"replaced"_s << small;
        QTest::newRow("rewritten in place, small picture") << u"in place"_s << small;
    }

    void aFullDisk()
    {
        QFETCH(QString, fixture);
        QFETCH(QSize, size);
        SmallDisk small;
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        const QString disk = small.path();

        const QString path = disk + u"/резистор.bmp"_s;
        QByteArray old(40000, '\0');
        for (qsizetype i = 0; i < old.size(); ++i)
            old[i] = char(i * 7);
        if (fixture != u"new"_s) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
            file.close();
            QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6666)));
        }
        {
            QFile filler(disk + u"/filler"_s);
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) { }
        }
        QCOMPARE(QStorageInfo(disk).bytesAvailable(), 0);
        if (fixture == u"in place"_s)
            QVERIFY(QFile::setPermissions(disk, QFile::Permissions(0x5555)));

        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QString error;
        const auto save = [&] {
            error = writeBitmap(picture, path);
            return error.isEmpty();
        };
        // Root writes in any folder; the rewrite in place is what an ordinary user meets.
        if (fixture == u"in place"_s)
            QVERIFY(asOrdinaryUser(
                [&] { return !save() && error.endsWith(u". На устройстве не осталось свободного места"_s); }));
        else
            QVERIFY(!save());
        QFile::setPermissions(disk, QFile::Permissions(0x7777));

        if (fixture != u"in place"_s)
            QCOMPARE(error, u"Cannot create file \"%1\". На устройстве не осталось свободного места"_s.arg(path));
        QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(left.removeOne(u"filler"_s));
        if (fixture == u"new"_s) {
            QCOMPARE(left, QStringList());
        } else {
            QCOMPARE(left, QStringList {u"резистор.bmp"_s});
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll() == old, "the old picture changed");
        }
    }
};

QTEST_GUILESS_MAIN(SaveNameTest)
#include "tst_savename.moc"
