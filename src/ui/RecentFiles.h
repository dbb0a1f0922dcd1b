#pragma once

#include <QString>
#include <QStringList>

// The design files opened or saved last, newest first, at most ten, kept in
// the user's settings.
namespace RecentFiles {

constexpr int kMaximum = 10;

QStringList list();
// Puts path at the top (moving it there when it is listed already).
void add(const QString &path);
void remove(const QString &path);

} // namespace RecentFiles
