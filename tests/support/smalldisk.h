// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A disk of 64 KiB (a tmpfs everybody may write) in a temporary folder, for saves that find the
// disk full; unmounted when it goes. Mounting needs root: where it cannot be mounted, mounted() is
// false and why() says so, for the test to skip.
//   SmallDisk disk;
//   if (!disk.mounted())
//       QSKIP(qPrintable(disk.why()));

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

class SmallDisk {
public:
    SmallDisk()
        : path_(folder_.filePath(QStringLiteral("disk")))
    {
        // Others may pass through the folder to the disk (a check run as another user).
        if (!QFile::setPermissions(folder_.path(), QFile::Permissions(0x7755)) || !QDir().mkpath(path_)) {
            why_ = QStringLiteral("no folder for the disk");
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
            {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k,mode=777"),
                QStringLiteral("tmpfs"), path_});
        mounted_ = geteuid() == 0 && mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit
            && mount.exitCode() == 0;
        if (!mounted_)
            why_ = QStringLiteral("a tmpfs cannot be mounted here (needs root): ")
                + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {path_});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path() const { return path_; }

private:
    QTemporaryDir folder_;
    QString path_;
    bool mounted_ = false;
    QString why_;
};
