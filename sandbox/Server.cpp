/*
 * Serves one backend on three loopback addresses that share a port, and lets tests bend its
 * replies through rules kept per path. The constructor binds the listeners first, because the port
 * goes into the deployment, which the channel's registration and the backend then need, and starts
 * them last. A request passes through handle, which checks its signature, records it, waits out
 * any stall, fetches the rule for its path and has respond build the reply. The control methods
 * add rules to the shared controls, so they take effect on requests handled later.
 */
#include "sandbox/Server.h"

#include "sandbox/core/Backend.h"
#include "sandbox/core/Channel.h"
#include "sandbox/core/Controls.h"
#include "sandbox/core/Listener.h"
#include "sandbox/core/Range.h"
#include "sandbox/core/Signature.h"
#include "sandbox/features/Readers.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QUrl>

#include <stdexcept>

namespace sandbox {
namespace {

// The value becomes the last part of the loopback address, so counting starts at 1: Shop is 2 and
// gives 127.0.0.2.
enum Site { Service = 1, Shop, Foreign };

QString hostOf(Site site)
{
    return QString("127.0.0.%1").arg(site);
}

// Replaces the port in the text of the whole file, so every address on the usual port moves along
// with api_host. If api_host has port 8000 and the server got 41234, each ":8000" becomes
// ":41234".
QJsonObject deploymentOn(int port)
{
    const QString file = content("sandbox.json");
    const int usualPort = QUrl(jsonContent("sandbox.json")["api_host"].toString()).port();
    const QString moved = QString(file).replace(QString(":%1").arg(usualPort), QString(":%1").arg(port));
    return QJsonDocument::fromJson(moved.toUtf8()).object();
}

QString databasePath(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    // An existing folder counts as success, so a later run with the same folder opens the same
    // database file.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make the folder " + folder.toStdString());
    return folder + "/sandbox.sqlite";
}

} // namespace

// Held by pointer, so its address stays the same while the listeners' handlers use it.
struct Server::Parts {
    void bind(int wantedPort);
    QString urlOf(Site site) const { return QString("http://%1:%2").arg(hostOf(site)).arg(port); }
    QByteArray withAddresses(QByteArray text) const;
    Response respond(const Request &request, const Controls::Rule &rule);
    Delivery handle(Request request);

    int port = 0;
    bool keepsRequests = true;
    QJsonObject deployment;
    Controls controls;
    // Outlives the backend and the listeners, whose handlers broadcast on it.
    std::unique_ptr<LiveChannel> channel;
    // Optional because it can be built only once the port is bound and written into the
    // deployment.
    std::optional<Backend> backend;
    // As the last member it is destroyed first, while the backend and the controls that its
    // handlers use still exist.
    std::vector<std::unique_ptr<Listener>> listeners;
};

// A port that is free on the first address may be taken on another.
void Server::Parts::bind(int wantedPort)
{
    // Only a port of the system's choosing is worth another try; a wanted one would be the same
    // again.
    for (int attempts = wantedPort == 0 ? 20 : 1; attempts > 0; --attempts) {
        // Drops what a failed try had bound, so that success leaves exactly one listener for each
        // site.
        listeners.clear();
        port = wantedPort;
        const auto listenOn = [this](Site site) {
            // With 0 the first site gets a free port, say 41234, which is stored here, and the
            // next two then ask for 41234.
            port = listeners.emplace_back(std::make_unique<Listener>())->bind(hostOf(site), port);
            return port != 0;
        };
        // The order and the short circuit matter: after a failure port is 0, and a further call
        // would ask for a new free port instead of the shared one.
        if (listenOn(Service) && listenOn(Shop) && listenOn(Foreign))
            return;
    }
    throw std::runtime_error("cannot listen on port " + std::to_string(wantedPort));
}

QByteArray Server::Parts::withAddresses(QByteArray text) const
{
    return text.replace("{host}", urlOf(Service).toUtf8())
        .replace("{shop}", urlOf(Shop).toUtf8())
        .replace("{foreign}", urlOf(Foreign).toUtf8());
}

Response Server::Parts::respond(const Request &request, const Controls::Rule &rule)
{
    // For a rule on resumes only, "bytes=-500" gets the set answer, while "bytes=500-" or no range
    // goes to the backend.
    const bool answers =
        rule.answer && (!rule.answersResumesOnly || request.header("Range").startsWith("bytes=-"));
    Response response = answers ? *rule.answer : backend->respond(request);
    const bool isJson = response.contentType == "application/json";
    // Set answers pass through here too; bodies of other types keep their bytes.
    if (isJson || response.contentType.startsWith("text/"))
        response.body = withAddresses(response.body);
    // Runs after the placeholders are filled, so the change sees real addresses. Only the body is
    // replaced; the status stays. A body that is not a JSON object reaches the change as an empty
    // one.
    if (isJson && rule.transform)
        response.body = Response::json(rule.transform(QJsonDocument::fromJson(response.body).object())).body;
    // An answer to a resume goes as it stands, whatever it was asked for.
    if (response.status == 200 && request.method != "POST" && !rule.ignoresRange &&
        !(answers && rule.answersResumesOnly))
        return rangeOf(response, request.header("Range"));
    return response;
}

Delivery Server::Parts::handle(Request request)
{
    const QString path = request.path;
    // Signs the address the client itself named in Host, together with the path and the fields.
    // The result is only noted here; the backend decides whether to refuse, which is why a set
    // answer needs no signature.
    request.isSigned = request.field("token") ==
                       signature("http://" + request.header("Host") + path, request.fields, deployment);
    // Comes before the wait, so that a stalled request can already be seen in the records.
    if (keepsRequests)
        controls.record(request);
    controls.waitBeforeHandling(path);

    // Fetched after the wait, so a control set or taken back during a stall still counts for the
    // held request.
    const Controls::Rule rule = controls.ruleFor(path);
    const auto onPause = [this, path, goesOn = !rule.cutAfter] {
        controls.waitInBody(path);
        return goesOn;
    };
    // A cut takes precedence over a stall: cutAfter 1 with stallAfter 100 pauses at 1. With
    // neither, -1 stands for no pause.
    return {respond(request, rule),
            rule.cutAfter.value_or(rule.stallAfter.value_or(-1)),
            onPause,
            rule.trickleMs.value_or(0),
            [this, path] { controls.countTrickled(path); },
            rule.bytesPerSecond.value_or(0)};
}

Server::Server() : Server(Options()) {}

Server::Server(const Options &options) : m_parts(std::make_unique<Parts>())
{
    m_parts->keepsRequests = options.keepsRequests;
    m_parts->bind(options.port);
    m_parts->deployment = deploymentOn(port());
    m_parts->channel = std::make_unique<LiveChannel>(hostOf(Service));
    registerLiveChannel(m_parts->deployment, m_parts->channel.get());
    m_parts->backend.emplace(databasePath(options.dataFolder), m_parts->deployment);
    for (const auto &listener : m_parts->listeners)
        listener->start([parts = m_parts.get()](const Request &request) { return parts->handle(request); });
}

// Unregisters the channel before it is destroyed, and ends all stalls so that no held request
// keeps waiting while the listeners go.
Server::~Server()
{
    registerLiveChannel(m_parts->deployment, nullptr);
    release();
}

LiveChannel &Server::liveChannel()
{
    return *m_parts->channel;
}

int Server::port() const
{
    return m_parts->port;
}

QString Server::url(const QString &path) const
{
    return m_parts->urlOf(Service) + path;
}

QString Server::shopUrl(const QString &path) const
{
    return m_parts->urlOf(Shop) + path;
}

QString Server::foreignUrl(const QString &path) const
{
    return m_parts->urlOf(Foreign) + path;
}

QJsonObject Server::deployment() const
{
    return m_parts->deployment;
}

// Builds the reply in process from an empty request. It does not pass through respond, so the
// placeholders are filled in here. The qualified call is needed because this method hides the free
// function of the same name.
QJsonObject Server::loginReply(const QString &readerId)
{
    Database &database = m_parts->backend->database();
    QJsonObject reply;
    database.transaction([&] {
        const Request request;
        Call call(request, database, m_parts->deployment, readerId);
        reply = sandbox::loginReply(call, readerId);
    });
    return QJsonDocument::fromJson(m_parts->withAddresses(Response::json(reply).body)).object();
}

void Server::answer(const QString &path, const QByteArray &body, int status)
{
    answer(path, Response{.body = body, .status = status});
}

void Server::answer(const QString &path, const Response &response)
{
    m_parts->controls.add({.pattern = path, .answer = response});
}

void Server::answerResumes(const QString &path, const Response &response)
{
    m_parts->controls.add({.pattern = path, .answer = response, .answersResumesOnly = true});
}

void Server::transform(const QString &path, const std::function<QJsonObject(QJsonObject)> &change)
{
    // Applies to replies of type application/json only; others pass unchanged.
    m_parts->controls.add({.pattern = path, .transform = change});
}

void Server::stall(const QString &path)
{
    // The backend has not seen a held request yet, so its changes to the database come only after
    // the release.
    m_parts->controls.add({.pattern = path, .stalls = true});
}

void Server::stallAfter(const QString &path, qint64 bytes)
{
    // Here the handler has already run, so its changes to the database are made before the body
    // pauses.
    m_parts->controls.add({.pattern = path, .stallAfter = bytes});
}

void Server::release(const QString &path)
{
    m_parts->controls.release(path);
}

void Server::cut(const QString &path, qint64 bytes)
{
    m_parts->controls.add({.pattern = path, .cutAfter = bytes});
}

void Server::ignoreRange(const QString &path)
{
    // Makes respond skip rangeOf, so the full response goes out with its status 200.
    m_parts->controls.add({.pattern = path, .ignoresRange = true});
}

void Server::trickle(const QString &path, int milliseconds)
{
    m_parts->controls.add({.pattern = path, .trickleMs = milliseconds});
}

void Server::throttle(const QString &path, qint64 bytesPerSecond)
{
    m_parts->controls.add({.pattern = path, .bytesPerSecond = bytesPerSecond});
}

qint64 Server::trickledCount(const QString &path) const
{
    return m_parts->controls.trickledCount(path);
}

void Server::restore(const QString &path)
{
    m_parts->controls.remove(path);
}

QList<Request> Server::requests(const QString &path) const
{
    return m_parts->controls.requests(path);
}

void Server::forgetRequests()
{
    m_parts->controls.forgetRequests();
}

int Server::stalledCount() const
{
    return m_parts->controls.stalledCount();
}

QJsonArray Server::query(const QString &sql, const QVariantList &values)
{
    Database &database = m_parts->backend->database();
    QJsonArray rows;
    database.transaction([&] { rows = database.rows(sql, values); });
    return rows;
}

void Server::execute(const QString &sql, const QVariantList &values)
{
    query(sql, values);
}

void Server::holdRemindersAway()
{
    // Only the time of day is kept, so it wraps at midnight: at 20:30 the two are "02:30" and
    // "03:30".
    const QString morning = QDateTime::currentDateTime().addSecs(6 * 3600).toString("HH:mm");
    const QString evening = QDateTime::currentDateTime().addSecs(7 * 3600).toString("HH:mm");
    // The values fill the marks in order, so the sent_ columns receive the same two times as the
    // reminders.
    execute("INSERT OR REPLACE INTO reminder_times (reader, atime, ptime, is_tishi, sent_atime, sent_ptime)"
            " SELECT id, ?, ?, '1', ?, ? FROM readers",
            {morning, evening, morning, evening});
}

} // namespace sandbox
