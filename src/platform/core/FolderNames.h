// Listing a folder by the start and end of its files' names.
#pragma once

#include <QString>
#include <QStringList>

// The names of the plain files in `folder` (not hidden ones) that begin with `prefix` and end with
// `suffix`, sorted by name. Unlike QDir's name filters, which make a pattern to match for each listing,
// this only compares texts, which start-up can feel.
QStringList fileNamesIn(const QString &folder, QStringView prefix, QStringView suffix);
