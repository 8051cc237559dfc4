// The diagnostic log: the console and rolling files in the caches folder.
#pragma once

#include "platform/core/Value.h"

// CustomLog::info("loaded " + CustomLog::describe(reply)). Entries are dropped until the app has
// called sharedInstance(). Used on the main thread only.
class CustomLog
{
public:
    CustomLog();
    ~CustomLog();

    static CustomLog &sharedInstance();

    // Where an entry was written, filled in by the compiler at the call.
    struct Place {
        const char *file = "";
        int line = 0;
        const char *function = "";

        static constexpr Place current(const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                                       const char *function = __builtin_FUNCTION())
        {
            return {file, line, function};
        }
    };
    // An error is on disk when the call returns; the other entries are queued.
    static void error(const QString &message, Place place = Place::current());
    static void warning(const QString &message, Place place = Place::current());
    static void info(const QString &message, Place place = Place::current());
    static void debug(const QString &message, Place place = Place::current());

    // The value as text for an entry, with tokens, keys and codes blanked out.
    static QString describe(const Value &value);

    // The contents of the log files, newest first.
    QList<QByteArray> errorLogData();
    // Gathers them into "errorLog.txt" in the caches folder.
    void composeEmailWithDebugAttachment();

private:
    class Loggers;

    std::unique_ptr<Loggers> m_loggers;
};
