// Drive report: one line per mounted file system with its root, drive type and bus type.
// It reads mount and device information only; no device is ever opened.
#pragma once

#include <QString>

QString GetDriveReport();

// One report line for a mount: root, file system type and source device ("/dev/sda1").
// Exposed for tests: the machine's own mounts differ from run to run.
QString DriveReportLine(const QString& root, const QString& fsType, const QString& device);
