#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// A tiny file system of its own at a folder, for faults that stop root too:
// a full disk, a read-only folder. Needs the right to mount (root on Linux);
// a test skips when it does not have it.
class ScratchMount {
public:
    ScratchMount(const QString& folder, int kilobytes) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = Run({"-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(kilobytes), "tmpfs",
                         folder});
    }
    ~ScratchMount()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return m_mounted; }
    bool makeReadOnly() { return Run({"-o", "remount,ro", m_folder}); }

private:
    static bool Run(const QStringList& arguments)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), arguments);
        return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
               mount.exitCode() == 0;
    }

    QString m_folder;
    bool m_mounted = false;
};
