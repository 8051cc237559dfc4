/*
 * Registers with the sandbox's push service over HTTP and hands its pushes to the delegate.
 * connect() obtains a client id, listen() holds a stream open for it, and takeLines() cuts the
 * stream into messages. A stream that ends well is opened again with the same id; a failure goes
 * through retryLater() back to connect(). The flags, the delegate and the connection live in one
 * shared object, which startSdk() fills and destroy() resets.
 */
#include "platform/standins/PushSdk.h"

#include "platform/core/Environment.h"
#include "platform/system/OutsideCalls.h"

namespace {

constexpr char service[] = "push";
constexpr double retrySeconds = 2;

QUrl serviceUrl(const QString &path)
{
    return QUrl(app()->deployment().setting("push_service_url") + path);
}

// The payload is a text inside the JSON line and is handed on as UTF-8 bytes.
PushMessage messageOf(const Value &line)
{
    return {.payload = line["payload"].text().toUtf8(),
            .taskId = line["task_id"].text(),
            .msgId = line["msg_id"].text(),
            .offLine = line["offline"].flag(),
            .appId = line["app_id"].text()};
}

} // namespace

// Looks the object up with existing(), whose null answer counts as not started.
bool PushSdk::isStarted()
{
    const PushSdk *sdk = app()->existing<PushSdk>();
    return sdk && sdk->m_started;
}

void PushSdk::startSdk(const Credentials &credentials, Delegate delegate)
{
    OutsideCalls::record(service, "startSdk");
    PushSdk &sdk = shared<PushSdk>();
    sdk.m_started = true;
    sdk.m_credentials = credentials;
    sdk.m_delegate = std::move(delegate);
    // The credentials and the delegate are stored by now, as connect() sends the first and its
    // answer calls the second.
    if (app()->deployment().sandbox && !app()->deployment().setting("push_service_url").isEmpty())
        sdk.connect();
}

// Resets the shared object but does not delete it. With both flags false, isStarted() answers
// false, a retry that still fires does nothing, and feedback is recorded but not sent.
void PushSdk::destroy()
{
    OutsideCalls::record(service, "destroy");
    if (PushSdk *sdk = app()->existing<PushSdk>()) {
        sdk->dropCallbacks();
        sdk->m_connection.cancel();
        sdk->m_retry.stop();
        sdk->m_started = false;
        sdk->m_registered = false;
        sdk->m_delegate = {};
    }
}

void PushSdk::resume()
{
    PushSdk *sdk = app()->existing<PushSdk>();
    if (sdk && sdk->m_started && !sdk->m_connection.isActive())
        sdk->connect();
}

void PushSdk::registerDeviceToken(const QString &token)
{
    // The entry shows the token's length, not the token.
    OutsideCalls::record(service, "registerDeviceToken", {{"length", int(token.size())}});
}

void PushSdk::runBackgroundEnable(bool enable)
{
    OutsideCalls::record(service, "runBackgroundEnable", {{"enable", enable}});
}

void PushSdk::handleRemoteNotification(const Value &userInfo)
{
    OutsideCalls::record(service, "handleRemoteNotification", userInfo.dict());
}

void PushSdk::sendFeedbackMessage(PushFeedback action, const QString &taskId, const QString &msgId)
{
    // The same fields make the record and the posted form; the action goes as its number, so
    // OpenedOnline is sent as 90001.
    const Dict fields{{"action", int(action)}, {"task_id", taskId}, {"msg_id", msgId}};
    OutsideCalls::record(service, "sendFeedbackMessage", fields);
    PushSdk *sdk = app()->existing<PushSdk>();
    // Feedback given while no client is registered is not kept for later. The empty callback means
    // that the service's answer is not looked at.
    if (sdk && sdk->m_registered)
        HttpClient::send(HttpRequest::postForm(serviceUrl("/feedback"), fields), {});
}

bool PushSdk::simulateMessage(const QByteArray &payload)
{
    PushSdk *sdk = app()->existing<PushSdk>();
    if (!sdk || !sdk->m_started)
        return false;
    // This skips the network, so being started is enough and no registered client is needed.
    // offLine keeps its default of false.
    sdk->m_delegate.didReceivePayload(
        {.payload = payload, .taskId = "simulated", .msgId = "simulated", .appId = sdk->m_credentials.appId});
    return true;
}

// The service gives this installation a client id, and then holds a connection open to deliver pushes.
void PushSdk::connect()
{
    const auto registered = [this](const HttpResponse &response) {
        const QString clientId = Value::fromJson(response.body).value_or(Value())["client_id"].text();
        // A failed request and an answer without a client id are treated alike: both register
        // again after the delay.
        if (!response.ok() || clientId.isEmpty())
            return retryLater();
        // Set before the delegate is told, so that feedback sent from didRegisterClient already
        // goes out.
        m_registered = true;
        listen(clientId);
        m_delegate.didRegisterClient(clientId);
    };
    HttpClient::send(HttpRequest::postForm(serviceUrl("/register"), {{"app_id", m_credentials.appId},
                                                                     {"app_key", m_credentials.appKey}}),
                     {this, registered});
}

// Each answer is a batch of pushes, one JSON object a line, after which the connection opens again.
void PushSdk::listen(const QString &clientId)
{
    // A stream that was cancelled can leave half a line behind, which must not be joined to the
    // first line of this one.
    m_unread.clear();
    HttpRequest request = HttpRequest::get(serviceUrl("/listen"), {{"cid", clientId}});
    request.timeout = 30;
    m_connection =
        HttpClient::stream(request, {.onData = {this, &PushSdk::takeLines},
                                     .onFinished = {this, [this, clientId](const HttpResponse &response) {
                                                        // The last line may have come without its line end;
                                                        // this adds one so that it is still delivered. If
                                                        // nothing was waiting, the result is an empty line,
                                                        // which holds no JSON object and is skipped.
                                                        takeLines("\n");
                                                        if (response.ok())
                                                            return listen(clientId);
                                                        // After a failed stream the client id is not used
                                                        // again: feedback stops until connect() has obtained
                                                        // a new answer.
                                                        m_registered = false;
                                                        retryLater();
                                                    }}});
}

// Data arrives in pieces that can end anywhere, so the unfinished tail waits in m_unread. If
// {"msg_id":"1"} with its line end and then {"ms arrive, one push is delivered and {"ms is kept
// until a later piece completes it.
void PushSdk::takeLines(const QByteArray &bytes)
{
    m_unread += bytes;
    for (qsizetype end = m_unread.indexOf('\n'); end >= 0; end = m_unread.indexOf('\n')) {
        const QByteArray line = m_unread.left(end).trimmed();
        // Removed before the delegate runs, so that the line is not found a second time.
        m_unread.remove(0, end + 1);
        if (const std::optional<Value> message = Value::fromJson(line); message && message->isDict())
            m_delegate.didReceivePayload(messageOf(*message));
    }
}

void PushSdk::retryLater()
{
    // The delay is the same at each try. m_started is read when the timer fires, since destroy()
    // may have come in between.
    m_retry.startOnce(retrySeconds, {this, [this] {
                                         if (m_started)
                                             connect();
                                     }});
}
