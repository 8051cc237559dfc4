// The desktop's keychain through its client library, which only this plugin links.
#include "platform/system/KeychainPlugin.h"

#include <qt6keychain/keychain.h>

namespace {

// A job deletes itself when it has finished.
template <class Job>
Job *makeJob(const QString &service, const QString &key)
{
    // Nothing happens until the caller starts the job, and it goes only once it has finished, so
    // each job made here has to be started.
    auto *job = new Job(service);
    job->setKey(key);
    return job;
}

class Library : public QObject, public KeychainLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRO_KEYCHAIN_IID)
    Q_INTERFACES(KeychainLibrary)

public:
    void read(const QString &service, const QString &key,
              std::function<void(const std::optional<QByteArray> &)> done) override
    {
        auto *job = makeJob<QKeychain::ReadPasswordJob>(service, key);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, done = std::move(done)] {
            // A missing entry is an answer too: `done` then gets an empty array, and nullopt only
            // when the keychain could not be read.
            const bool answered =
                job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
            done(answered ? std::optional(job->binaryData()) : std::nullopt);
        });
        job->start();
    }

    void write(const QString &service, const QString &key, const QByteArray &contents,
               std::function<void(bool)> done) override
    {
        auto *job = makeJob<QKeychain::WritePasswordJob>(service, key);
        job->setBinaryData(contents);
        // The job is the context, so the connection lasts as long as the job does, whatever
        // becomes of this Library. It is made before start(), so that no ending is missed.
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [job, done = std::move(done)] { done(job->error() == QKeychain::NoError); });
        job->start();
    }
};

} // namespace

#include "Keychain.moc"
