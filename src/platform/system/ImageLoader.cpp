/*
 * Loads pictures through one job per address, which tries the disk first, then the network, and
 * decodes the bytes once for each size its waiters want. A job moves from readFromDisk() to
 * decodeNext(), with queueDownload() between them when the file is missing or does not decode. It
 * ends in takePicture() when no waiter is left, or in fail(). Decoding and file access run in the
 * background, while the jobs, the queue and the memory cache are changed only in the callbacks.
 */
#include "platform/system/ImageLoader.h"

#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "platform/system/Files.h"
#include "platform/system/HttpClient.h"
#include "platform/system/PictureDecoding.h"

#include <QCryptographicHash>
#include <QDir>

#include <utility>

namespace {

// 64 MiB of decoded pixels: a picture of 1024 by 1024 at four bytes a pixel takes 4 MiB, so
// sixteen of them fit.
constexpr qsizetype memoryBytes = 64 << 20;
// Fewer than the six connections that one host gets, which leaves room for audio and video.
constexpr int mostDownloads = 4;

struct Waiter {
    QSize size;
    Callback<const QImage &> done;
    Callback<double> progress;
};

QString diskFolder()
{
    return files::cachesPath("images");
}

// One file for each address, with the bytes as downloaded, so every size can be decoded from it.
// The hash turns an address of any length into a valid file name.
QString diskPath(const QString &address)
{
    return diskFolder() + '/' + QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex();
}

QString memoryKey(const QString &address, QSize size)
{
    return size.isEmpty() ? address : QString("%1x%2 ").arg(size.width()).arg(size.height()) + address;
}

} // namespace

struct ImageLoader::Job : Owner {
    // Where the bytes came from decides what a failed decode does: those from disk are downloaded
    // anew, those from the network fail the job. NetworkAndStored keeps a second size from writing
    // the file again.
    enum class Source { Disk, Network, NetworkAndStored };

    QString address;
    QList<Waiter> waiters;
    Source source = Source::Disk;
    QByteArray bytes;
    // 0 while the size is unknown; then no progress is reported.
    qint64 expectedBytes = 0;
    HttpTransfer transfer;

    // Says whether the picture is still one that can be held.
    bool receive(const QByteArray &more)
    {
        if (bytes.size() + more.size() > largestHeldBody)
            return false;
        bytes += more;
        if (expectedBytes <= 0)
            return true;
        // 50 of 200 bytes give 0.25. The cap holds when more arrives than was announced.
        const double fraction = std::min(1.0, double(bytes.size()) / double(expectedBytes));
        // Over a copy, because a progress callback may call load() for this address and so append
        // to the list.
        for (const Waiter &waiter : QList(waiters))
            waiter.progress(fraction);
        return true;
    }
};

ImageLoader::ImageLoader() : m_memory(memoryBytes) {}

ImageLoader::~ImageLoader() = default;

QImage ImageLoader::cached(const QString &address, QSize size)
{
    // The cache owns the picture and may delete it at a later insert, so callers get a copy, which
    // shares the pixels.
    const QImage *picture = shared<ImageLoader>().m_memory.object(memoryKey(address, size));
    return picture ? *picture : QImage();
}

void ImageLoader::load(const QString &address, QSize size, Callback<const QImage &> done,
                       Callback<double> progress)
{
    ImageLoader &self = shared<ImageLoader>();
    const QImage picture = cached(address, size);
    if (!picture.isNull() || !addresses::isHttp(QUrl(address))) {
        self.deliverLater(picture, std::move(done));
        return;
    }
    // A later call for the same address joins the running job, whatever its stage, and only adds a
    // waiter.
    std::unique_ptr<Job> &job = self.m_jobs[address];
    if (!job) {
        job = std::make_unique<Job>();
        job->address = address;
        self.readFromDisk(*job);
    }
    // decodeNext() takes the first waiter's size, so a job must have one before its bytes arrive.
    job->waiters.append({size, std::move(done), std::move(progress)});
}

void ImageLoader::diskSize(Callback<const qint64 &> done)
{
    Background::run<qint64>([folder = diskFolder()] { return files::folderSize(folder); }, std::move(done));
}

void ImageLoader::clear(Callback<> done)
{
    ImageLoader &self = shared<ImageLoader>();
    self.m_memory.clear();
    Background::run<bool>([folder = diskFolder()] { return QDir(folder).removeRecursively(); },
                          {&self, done});
}

void ImageLoader::deliverLater(const QImage &picture, Callback<const QImage &> done)
{
    // Counted so that isIdle() stays false until the callback's turn has come.
    ++m_deliveries;
    Clock::after(0, {this, [this, picture, done = std::move(done)] {
                         --m_deliveries;
                         done(picture);
                     }});
}

void ImageLoader::readFromDisk(Job &job)
{
    const auto take = [this, &job](const QByteArray &bytes) {
        job.bytes = bytes;
        // Empty bytes stand for a file that is missing, unreadable or too large.
        if (bytes.isEmpty())
            queueDownload(job);
        else
            decodeNext(job);
    };
    // No download keeps more than largestHeldBody: a larger file is damaged, and the picture is fetched anew.
    Background::run<QByteArray>(
        [path = diskPath(job.address)] { return files::read(path, largestHeldBody).value_or(QByteArray()); },
        {&job, take});
}

void ImageLoader::queueDownload(Job &job)
{
    job.source = Job::Source::Network;
    // Bytes from a damaged file would otherwise stay in front of the downloaded ones.
    job.bytes.clear();
    // The bare pointer stays valid: a queued job has no decode or transfer under way, and only
    // their ends erase a job.
    m_downloadQueue.append(&job);
    startDownloads();
}

// The newest wish first: after a fling, that is the row on screen.
void ImageLoader::startDownloads()
{
    while (m_downloads < mostDownloads && !m_downloadQueue.isEmpty())
        download(*m_downloadQueue.takeLast());
}

void ImageLoader::download(Job &job)
{
    const auto finish = [this, &job](const HttpResponse &response) {
        // The place is given on before the job is decoded or failed, since fail() destroys the
        // job.
        --m_downloads;
        startDownloads();
        if (response.ok())
            decodeNext(job);
        else
            fail(job);
    };
    // A picture larger than any real one is given up as it comes, not held.
    const auto tooLarge = [finish, &job] {
        // Replacing the transfer ends it without onFinished, so finish() has to be called by hand
        // to free the download's place. It runs a turn later, because it destroys the job whose
        // callback is still running.
        job.transfer = HttpTransfer();
        job.bytes.clear();
        Clock::after(
            0, {&job, [finish] {
                    finish({.error = HttpResponse::Error::TooLarge, .errorText = "The picture is too large"});
                }});
    };
    const auto expect = [&job, tooLarge](const HttpResponse &response) {
        job.expectedBytes = response.totalSize().value_or(0);
        if (job.expectedBytes > largestHeldBody)
            tooLarge();
    };
    const auto receive = [&job, tooLarge](const QByteArray &more) {
        if (!job.receive(more))
            tooLarge();
    };
    ++m_downloads;
    job.transfer = HttpClient::stream(
        HttpRequest::get(QUrl(job.address)),
        {.onHeaders = {&job, expect}, .onData = {&job, receive}, .onFinished = {&job, finish}});
}

void ImageLoader::decodeNext(Job &job)
{
    const QSize size = job.waiters.first().size;
    // Only the first decode after a download writes the file, and only if the bytes prove to be a
    // picture.
    const bool stores = job.source == Job::Source::Network;
    if (stores)
        job.source = Job::Source::NetworkAndStored;
    // Takes copies of everything it needs, as it runs on another thread and must not touch the
    // job.
    const auto decode = [bytes = job.bytes, size, stores, path = diskPath(job.address)] {
        QImage picture = decodePicture(bytes, size);
        if (stores && !picture.isNull())
            files::write(path, bytes);
        return picture;
    };
    Background::run<QImage>(
        decode, {&job, [this, &job, size](const QImage &picture) { takePicture(job, size, picture); }});
}

void ImageLoader::takePicture(Job &job, QSize size, const QImage &picture)
{
    if (picture.isNull()) {
        if (job.source == Job::Source::Disk)
            queueDownload(job);
        else
            fail(job);
        return;
    }
    // The cache takes ownership and deletes at once a picture larger than its whole limit, so the
    // waiters are served from `picture` instead.
    m_memory.insert(memoryKey(job.address, size), new QImage(picture), picture.sizeInBytes());

    const QList<Waiter> waiters = job.waiters;
    // Also serves those who joined for this size during the decode. Waiters for other sizes keep
    // the job alive for another round.
    job.waiters.removeIf([size](const Waiter &waiter) { return waiter.size == size; });
    if (job.waiters.isEmpty())
        m_jobs.erase(QString(job.address));
    else
        decodeNext(job);
    // Last, when the job and the cache are up to date: a callback may call load() again, even for
    // this address.
    for (const Waiter &waiter : waiters)
        if (waiter.size == size)
            waiter.done(picture);
}

void ImageLoader::fail(Job &job)
{
    const QList<Waiter> waiters = job.waiters;
    // Erased before the callbacks, so that a new load() from one of them starts afresh instead of
    // joining a failed job. The key is copied because the address dies with the job.
    m_jobs.erase(QString(job.address));
    for (const Waiter &waiter : waiters)
        waiter.done({});
}
