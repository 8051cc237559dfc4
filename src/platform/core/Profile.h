// The folders and files in which one user's app keeps its state.
#pragma once

#include <QString>

struct Profile {
    QString root;
    QString documents;
    QString caches;
    QString album;
    bool usesKeychain = false;

    // Everything in one folder; nothing is written elsewhere.
    static Profile inFolder(const QString &folder);
    // The desktop's data, cache and picture folders, and its keychain.
    static Profile standard();

    QString defaultsFile() const { return root + "/defaults.plist"; }
    QString secretsFile() const { return root + "/secrets.plist"; }

    // Makes the folders. False, and one line in `problem`, when they cannot be written.
    bool prepare(QString &problem) const;
};
