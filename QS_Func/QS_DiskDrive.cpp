/*
 * Builds a text report of the mounted volumes from Qt's mount list and the Linux /sys tree. Each
 * valid volume passes through DriveReportLine, which resolves its source device to a whole disk
 * and uses that folder for both the drive type and the bus. Lookups that fail yield an empty
 * string, which the later tests treat as "no disk" or "not removable", so a line is still
 * produced. No state is kept between calls except constant lists.
 */
#include "QS_DiskDrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The block device (a whole disk) under /sys/block for a partition or disk node.
QString SysBlockOf(const QString& device)
{
    if (!device.startsWith(QStringLiteral("/dev/")))
        return QString();
    // Links are resolved first because /sys knows only kernel names: a /dev/mapper entry linked to
    // /dev/dm-0 gives "dm-0". A node that does not exist gives an empty name.
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return QString();
    const QString cls = QStringLiteral("/sys/class/block/") + name;
    if (!QFileInfo::exists(cls))
        return QString();
    // A partition's folder holds a "partition" file; its disk is the parent folder.
    const QString real = QFileInfo(cls).canonicalFilePath();
    // For sda1 the real folder ends in "block/sda/sda1", so the parent, ending in "block/sda", is
    // returned.
    if (QFileInfo::exists(real + QStringLiteral("/partition")))
        return QFileInfo(real).absolutePath();
    return real;
}

QString ReadSys(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Trimming drops the newline that ends a /sys value, so "1\n" compares equal to "1".
    return QString::fromLatin1(f.readAll()).trimmed();
}

} // namespace

QString DriveReportLine(const QString& root, const QString& fsType, const QString& device)
{
    QString line = root + QStringLiteral("; ");
    // Whole names are compared, case included, hence separate entries for "nfs" and "nfs4".
    static const QStringList remote{QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"),
                                    QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("sshfs"),
                                    QStringLiteral("fuse.sshfs"), QStringLiteral("9p"), QStringLiteral("afs")};
    static const QStringList cdrom{QStringLiteral("iso9660"), QStringLiteral("udf")};
    static const QStringList ram{QStringLiteral("tmpfs"), QStringLiteral("ramfs")};
    const QString disk = SysBlockOf(device);
    // The file system type decides before the removable flag, so network and memory mounts need no
    // disk, and an optical drive (sr0) is not reported as Rimovibile.
    if (remote.contains(fsType))
        line += QStringLiteral("TipoDrive: Disco_ReteRemoto; ");
    else if (cdrom.contains(fsType) || QFileInfo(disk).fileName().startsWith(QStringLiteral("sr")))
        line += QStringLiteral("TipoDrive: CD_ROM;           ");
    else if (ram.contains(fsType))
        line += QStringLiteral("TipoDrive: Disco_Ram;        ");
    else if (!disk.isEmpty() && ReadSys(disk + QStringLiteral("/removable")) == QStringLiteral("1"))
        line += QStringLiteral("TipoDrive: Rimovibile; ");
    else if (!disk.isEmpty())
        line += QStringLiteral("TipoDrive: Disco_Fisso;      ");
    else
        line += QStringLiteral("TipoDrive: Sconosciuto;      ");

    if (!disk.isEmpty()) {
        // The bus shows in the device's place in the system's device tree.
        const QString path = QFileInfo(disk + QStringLiteral("/device")).canonicalFilePath();
        // USB and ATA disks also have host and target folders in their path, so SCSI must be
        // tested after them. An md array is recognised by its name even when the path is empty;
        // any other disk with an empty path gets no bus entry.
        if (path.contains(QStringLiteral("/usb")))
            line += QStringLiteral("TipoBus: USB;         ");
        else if (path.contains(QStringLiteral("/ata")))
            line += QStringLiteral("TipoBus: ATA;         ");
        else if (path.contains(QStringLiteral("/ieee1394")) || path.contains(QStringLiteral("/firewire")))
            line += QStringLiteral("TipoBus: 1394;        ");
        else if (path.contains(QStringLiteral("/md")) || QFileInfo(disk).fileName().startsWith(QStringLiteral("md")))
            line += QStringLiteral("TipoBus: RAID;        ");
        else if (path.contains(QStringLiteral("/host")) && path.contains(QStringLiteral("/target")))
            line += QStringLiteral("TipoBus: SCSI;        ");
        else if (!path.isEmpty())
            line += QStringLiteral("TipoBus: Sconosciuto; ");
    }
    return line + QStringLiteral("\n");
}

QString GetDriveReport()
{
    QString report;
    for (const QStorageInfo& vol : QStorageInfo::mountedVolumes()) {
        if (!vol.isValid())
            continue;
        report += DriveReportLine(vol.rootPath(), QString::fromLatin1(vol.fileSystemType()),
                                  QString::fromLocal8Bit(vol.device()));
    }
    return report;
}
