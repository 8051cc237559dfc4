// Saves a whole pack collection for offline listening: the collection and each pack's record go into the
// cache, each pack's audio into the player's download queue, and the finished downloads are counted.
#pragma once

#include "home/rows/ProgressLayer.h"
#include "platform/core/Listeners.h"
#include "platform/core/Value.h"

// Whether every pack of the collection has its record cached and, where it has audio, its whole file on
// disk. A collection of no packs is saved whole.
bool isSavedWhole(const Value &collection, const QString &pbId);

// Made with std::make_shared: while it gathers records it keeps itself alive, so that a closed screen's
// run still queues its downloads. The downloads belong to the player's queue and outlive it. Completions
// and failures are heard from the queue's notifications, so a download that another screen had queued
// counts too, once.
class DownloadAll : public Owner, public std::enable_shared_from_this<DownloadAll>
{
public:
    enum class State { Idle, Gathering, Downloading, Done };

    DownloadAll(const QString &pbId, const QString &planId);
    ~DownloadAll() override;

    // From Idle: caches the collection (a "book/pack" reply), gathers the packs' records one at a time
    // and queues their audio.
    void start(const Value &collection);
    // Abandons the run: this collection's packs still in the queue lose their downloads and records.
    void cancel();

    State state() const { return m_state; }
    const DownloadCount &count() const { return m_count; }
    // The records gathered so far, in order.
    const List &records() const { return m_records; }

    // After each change of state and of the count.
    Listeners<> changed;
    // A pack whose audio has just arrived.
    Listeners<const QString &> packFinished;

private:
    void gather(qsizetype index);
    void take(const Value &record);
    void queueAll();
    void queue(const Value &record);
    void finished(const QString &bagId);
    void failed(const QString &bagId);
    void fail();
    void setState(State state);

    QString m_pbId;
    QString m_planId;
    State m_state = State::Idle;
    QStringList m_packIds; // The collection's packs that have an id, in order.
    List m_records;
    DownloadCount m_count;
    bool m_queuing = false;
    Owner m_run; // The callbacks of the run under way.
};
