#include "platform/desktop/DesktopKeychain.h"

#include <qt6keychain/keychain.h>

namespace {

// A job deletes itself when it has finished.
template <class Job>
Job *makeJob()
{
    auto *job = new Job("Tavro");
    job->setKey("secrets");
    return job;
}

} // namespace

void DesktopKeychain::read(Callback<const std::optional<QByteArray> &> done)
{
    auto *job = makeJob<QKeychain::ReadPasswordJob>();
    QObject::connect(job, &QKeychain::Job::finished, job, [job, done] {
        const bool answered = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        done(answered ? std::optional(job->binaryData()) : std::nullopt);
    });
    job->start();
}

void DesktopKeychain::write(const QByteArray &contents, Callback<bool> done)
{
    auto *job = makeJob<QKeychain::WritePasswordJob>();
    job->setBinaryData(contents);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [job, done] { done(job->error() == QKeychain::NoError); });
    job->start();
}
