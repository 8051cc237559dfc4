/*
 * Shows web pages and the app's own HTML in an engine view, and limits where they may navigate and
 * what they may ask for. A load goes from the view to its page; the interceptor puts the given
 * headers on the first main-frame request, and a redirect to another origin becomes a fresh load
 * without them. The app's HTML gets an address under the resource scheme, which the handler
 * answers from memory. A script in a world of its own reports over a web channel, and its reports
 * and the engine's signals become the events that the app hears. Load and request numbers keep
 * late answers from being taken for current ones.
 */
#include "platform/plugins/webview/EnginePage.h"

#include "platform/system/Addresses.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWheelEvent>

namespace webview {

namespace {

// This world shares the document with the page's scripts but not their variables, so those scripts
// see neither tavroOwn nor the channel.
constexpr auto ownWorld = QWebEngineScript::ApplicationWorld;

// Runs apart from the page's scripts at the start of each document of the top frame. It reports the
// document and the page's messages with the origin that this world sees, keeps the height of the
// document known, and scales its text. %1 is the text zoom in percent.
const char *ownScript = R"JS(
(function () {
    'use strict';
    const queue = [];
    let reporter = null;
    function send(name, args) {
        if (reporter)
            reporter[name].apply(reporter, args);
        else
            queue.push([name, args]);
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
        reporter = channel.objects.reporter;
        for (const [name, args] of queue.splice(0))
            reporter[name].apply(reporter, args);
    });
    send('document', [location.origin]);
    document.addEventListener('tavro-message', function (event) {
        if (typeof event.detail === 'string')
            send('message', [location.origin, event.detail]);
    });

    const original = new WeakMap();
    let zoom = %1;
    function applyZoom(percent) {
        zoom = percent;
        if (!document.body)
            return;
        const elements = [document.body, ...document.body.querySelectorAll('*')];
        for (const element of elements) {
            if (!original.has(element)) {
                const style = getComputedStyle(element);
                original.set(element, {size: parseFloat(style.fontSize), line: style.lineHeight});
            }
        }
        if (percent === 100 && !applied)
            return;
        applied = true;
        for (const element of elements) {
            const was = original.get(element);
            element.style.setProperty('font-size', was.size * percent / 100 + 'px', 'important');
            if (was.line !== 'normal')
                element.style.setProperty('line-height', parseFloat(was.line) * percent / 100 + 'px', 'important');
        }
    }
    let applied = false;

    function height() {
        const root = document.documentElement;
        return root ? Math.ceil(root.getBoundingClientRect().height) : 0;
    }
    let reported = -1;
    function reportHeight() {
        const now = height();
        if (now !== reported) {
            reported = now;
            send('height', [now]);
        }
    }
    document.addEventListener('DOMContentLoaded', function () {
        applyZoom(zoom);
        new ResizeObserver(reportHeight).observe(document.documentElement);
    });

    // Tells once every picture of the document has come or failed. A picture that would wait until it is
    // scrolled to is asked for now: a body is measured whole.
    function whenPicturesCome(request) {
        let left = 1;
        const one = function () {
            if (--left === 0)
                send('pictures', [request]);
        };
        for (const image of document.images) {
            if (image.loading === 'lazy')
                image.loading = 'eager';
            if (image.complete)
                continue;
            ++left;
            let counted = false;
            const done = function () {
                if (!counted) {
                    counted = true;
                    one();
                }
            };
            image.addEventListener('load', done);
            image.addEventListener('error', done);
        }
        one();
    }

    function pictureAt(x, y) {
        const element = document.elementFromPoint(x, y);
        return element instanceof HTMLImageElement ? (element.currentSrc || element.src || '') : '';
    }

    const skipped = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE', 'HEAD']);
    function texts() {
        const found = [];
        const add = function (text, rect) {
            text = text.replace(/\s+/g, ' ').trim();
            if (text && (rect.width > 0 || rect.height > 0))
                found.push({text: text, x: rect.x, y: rect.y, width: rect.width, height: rect.height});
        };
        const root = document.body || document.documentElement;
        if (!root)
            return found;
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
            acceptNode: function (node) {
                return node.nodeType === Node.ELEMENT_NODE && skipped.has(node.tagName)
                    ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT;
            }
        });
        for (let node = walker.currentNode; node; node = walker.nextNode()) {
            if (node.nodeType === Node.TEXT_NODE) {
                const range = document.createRange();
                range.selectNodeContents(node);
                add(node.data, range.getBoundingClientRect());
            } else if (node.tagName === 'INPUT' && ['button', 'submit', 'reset'].includes(node.type)) {
                add(node.value, node.getBoundingClientRect());
            }
        }
        return found;
    }
    // After the next frame has been drawn.
    function textsWhenDrawn(request) {
        requestAnimationFrame(function () {
            requestAnimationFrame(function () { send('texts', [request, texts()]); });
        });
    }

    window.tavroOwn = {applyZoom: applyZoom, height: height, pictureAt: pictureAt,
                       textsWhenDrawn: textsWhenDrawn, whenPicturesCome: whenPicturesCome};
})();
)JS";

// The client side of Qt's web channel, from the library's resources; empty if it cannot be opened.
QString webChannelScript()
{
    QFile file(":/qtwebchannel/qwebchannel.js");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Makes a jump to an anchor count as the same document: an address that ends in ?document=3#top
// equals the one that ends in ?document=3.
QUrl withoutFragment(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

// Resources

QUrl ResourceHandler::addDocument(const QString &html)
{
    // The number only goes up, so the address of a removed document does not lead to a newer one.
    // With the counter at 2, this document is asked for as ?document=3.
    const QString name = QString::number(++m_lastDocument);
    m_documents.insert(name, html.toUtf8());
    QUrl url;
    url.setScheme(resourceScheme);
    url.setHost(resourceHost);
    url.setPath("/");
    url.setQuery("document=" + name);
    return url;
}

void ResourceHandler::removeDocument(const QUrl &url)
{
    // An empty or unknown address removes nothing, since names are numbers that addDocument gave
    // out.
    m_documents.remove(QUrlQuery(url).queryItemValue("document"));
}

// Serves two kinds of address: the root path with a query is a document from memory, and anything
// else is a file that the resolver names. Each way through ends in one reply or one failure,
// because the job stays open until it has got either.
void ResourceHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    // Empty when no page's content began the request, as when the app itself loads a document.
    const QUrl initiator = job->initiator();
    // Only the app's own documents may read the app's resources.
    const bool fromApp =
        initiator.isEmpty() || (initiator.scheme() == resourceScheme && initiator.host() == resourceHost);
    if (job->requestMethod() != "GET" || !fromApp || url.host() != resourceHost) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    if (url.path() == "/" && url.hasQuery()) {
        const auto document = m_documents.constFind(QUrlQuery(url).queryItemValue("document"));
        if (document == m_documents.cend()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The job is the parent, so the buffer lasts as long as the job does. It shares the bytes
        // by reference count, so removing the document meanwhile does not cut the reply short.
        auto *buffer = new QBuffer(job);
        buffer->setData(*document);
        job->reply("text/html;charset=utf-8", buffer);
        return;
    }
    // No resolver, an empty path and a file that does not open all end as not found.
    const QString path = m_resolver ? m_resolver(url) : QString();
    auto *file = new QFile(path, job);
    if (path.isEmpty() || !file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(QMimeDatabase().mimeTypeForFile(QFileInfo(path)).name().toUtf8(), file);
}

// Headers

static QUrl originOf(const QUrl &url)
{
    // Leaves scheme, host and port. Two addresses that differ only in path, query, fragment or
    // user info compare as equal; another port makes them differ.
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

// Prepares for the next main-frame request. A set m_origin means that headers wait to be sent; a
// set m_sentTo means that they have gone out and redirects are being watched. Without headers both
// are empty, and nothing is added or blocked.
void FirstRequestHeaders::expect(const QUrl &url, const QMap<QByteArray, QByteArray> &headers)
{
    m_origin = headers.isEmpty() ? QUrl() : originOf(url);
    m_headers = headers;
    m_sentTo.clear();
}

void FirstRequestHeaders::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Frames, pictures, scripts and other parts of a page pass untouched and do not use up the
    // waiting headers.
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        return;
    const QUrl origin = originOf(info.requestUrl());
    // The headers are out, and this is a further main-frame request. Within the same origin it
    // goes on; to another origin it is blocked and begun again, since a redirected request would
    // carry the headers along.
    if (!m_sentTo.isEmpty()) {
        if (origin != m_sentTo) {
            info.block(true);
            // Cleared so that the restarted load is not measured against the old origin and
            // blocked in its turn.
            m_sentTo.clear();
            restartPlainly(info.requestUrl());
        }
        return;
    }
    if (m_origin.isEmpty())
        return;
    if (origin == m_origin) {
        for (auto header = m_headers.cbegin(); header != m_headers.cend(); ++header)
            info.setHttpHeader(header.key(), header.value());
        m_sentTo = origin;
    }
    // The first main-frame request uses up the headers whether its origin matched or not, so they
    // cannot reach a later one.
    m_origin.clear();
    m_headers.clear();
}

// The same watch for redirects that come to the page as navigations. True tells the caller to
// refuse the redirect, because a plain load to the same address has been asked for in its place.
// If no headers were sent, the redirect is left to the engine.
bool FirstRequestHeaders::takesOverRedirect(const QUrl &url)
{
    if (m_sentTo.isEmpty() || originOf(url) == m_sentTo)
        return false;
    m_sentTo.clear();
    restartPlainly(url);
    return true;
}

// Page

Page::Page(QWebEngineProfile *profile, bool body, const ui::WebEngineView::Events &events, QObject *parent)
    : QWebEnginePage(profile, parent), m_body(body), m_events(events)
{
    // These requests are turned down at once, without asking the user: features such as camera,
    // microphone and location here, then file access, full screen, protocol handlers and storage
    // quota.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::quotaRequested, this,
            [](QWebEngineQuotaRequest request) { request.reject(); });
}

// Returning false drops the navigation. The order of the checks matters: a redirect that would
// carry headers is caught first, then frames get their wider choice of schemes, and only what is
// left is judged by the rules for web addresses, the app's resources and other schemes.
bool Page::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Refused here, before the engine sends anything to the new address with the first load's headers.
    if (isMainFrame && type == NavigationTypeRedirect && refusesRedirect && refusesRedirect(url))
        return false;
    const QString scheme = url.scheme();
    // Frames may also hold about, data and blob documents, to which the top frame may not go. A
    // frame inside a body may load web addresses as well, though the body itself may not leave for
    // one.
    if (!isMainFrame && (addresses::isHttp(url) || scheme == "about" || scheme == "data" || scheme == "blob"))
        return true;
    if (addresses::isHttp(url)) {
        // In the top frame of a body web addresses are refused whatever led to them, but only a
        // clicked link is told to the app. A script that sets the location gets no further and
        // causes no event.
        if (!m_body)
            return true;
        // A body stays; its links are for the app to open.
        if (type == NavigationTypeLinkClicked)
            m_events.linkTapped(url);
        return false;
    }
    // The app's resources are for the app's own documents: the one that it handed over, and its frames.
    if (scheme == resourceScheme)
        return isMainFrame ? withoutFragment(url) == withoutFragment(m_document) : !m_document.isEmpty();
    // A mail link, for example, is refused but told to the app, while a blank page is dropped
    // without an event.
    if (scheme != "about")
        m_events.refused(url);
    return false;
}

// Only the page's own view shows it.
QWebEnginePage *Page::createWindow(WebWindowType)
{
    return nullptr;
}

QStringList Page::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    // An empty list counts as nothing chosen, as if the user had cancelled.
    return {};
}

// Dialogs of the page would stop the app until answered; they are not shown.
void Page::javaScriptAlert(const QUrl &, const QString &) {}

bool Page::javaScriptConfirm(const QUrl &, const QString &)
{
    // The page's script gets the answer of a cancelled dialog and goes on at once; the same holds
    // for a prompt.
    return false;
}

bool Page::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

// Drops the page's console output, which the base class would write to the app's log.
void Page::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) {}

// View

EngineView::EngineView(QWebEngineProfile *profile, ResourceHandler *resources, bool body, Events events)
    : m_body(body), m_events(std::move(events)), m_resources(resources),
      m_view(std::make_unique<QWebEngineView>())
{
    // The view is the page's parent, so the page goes when m_view does.
    m_page = new Page(profile, body, m_events, m_view.get());
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setAcceptDrops(false);
    m_view->installEventFilter(this);

    QWebEngineSettings *settings = m_page->settings();
    // A body has no scroll bars, since the list around it does the scrolling.
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, !body);
    // This opens nothing by itself: acceptNavigationRequest still refuses such addresses and tells
    // the app of them.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);

    m_headers = new FirstRequestHeaders(this);
    // Called while the engine is still dealing with the request or redirect that it replaces, so
    // the new load is queued until that has returned. With this view as the context, a queued load
    // is dropped if the view goes first.
    m_headers->restartPlainly = [this](const QUrl &url) {
        m_restarting = true; // The stopped load ends as failed; the one after it is what counts.
        QMetaObject::invokeMethod(
            this, [this, url] { m_page->load(url); }, Qt::QueuedConnection);
    };
    m_page->setUrlRequestInterceptor(m_headers);
    // A redirect can show itself as a further request to the interceptor or as a navigation of the
    // page. Both lead to the same restart, and whichever comes first clears m_sentTo, so the other
    // does not start a second one.
    m_page->refusesRedirect = [this](const QUrl &url) { return m_headers->takesOverRedirect(url); };

    auto *reporter = new Reporter(this);
    reporter->onDocument = [this](const QString &origin) { m_events.documentCreated(QUrl(origin)); };
    // Messages from the documents of a body are dropped; only a full page can speak to the app.
    reporter->onMessage = [this](const QString &origin, const QString &json) {
        if (!m_body)
            m_events.message(QUrl(origin), json);
    };
    reporter->onHeight = [this](double height) { m_events.contentHeight(height); };
    // The number is the one that finishLoad gave to the script. If 3 comes back when a newer load
    // has raised m_loads to 4, it is ignored; once the load has been reported, m_loading is false
    // and a repeat is ignored too.
    reporter->onPictures = [this](int load) {
        if (load == m_loads && m_loading)
            reportLoaded(true);
    };
    // Turns the script's objects into texts with rectangles, measured in the page's pixels from
    // the corner of what is visible, not from the top of the document.
    reporter->onTexts = [this](int request, const QVariantList &found) {
        QList<Text> texts;
        for (const QVariant &each : found) {
            const QVariantMap text = each.toMap();
            texts.append(
                {text["text"].toString(), QRectF(text["x"].toDouble(), text["y"].toDouble(),
                                                 text["width"].toDouble(), text["height"].toDouble())});
        }
        answerTexts(request, texts);
    };
    m_channel = new QWebChannel(this);
    // The script looks this object up as channel.objects.reporter, so the two names must stay the
    // same.
    m_channel->registerObject("reporter", reporter);
    m_page->setWebChannel(m_channel, ownWorld);

    // Brings the QWebChannel class, which the own script uses as soon as it runs, and so is
    // inserted ahead of it.
    QWebEngineScript channel;
    channel.setName("tavro-channel");
    channel.setSourceCode(webChannelScript());
    channel.setInjectionPoint(QWebEngineScript::DocumentCreation);
    channel.setWorldId(ownWorld);
    channel.setRunsOnSubFrames(false);
    m_page->scripts().insert(channel);
    installOwnScript();

    // A new number for each load sets its answers apart from those of the former document. The
    // loop below goes over a copy of the keys, so answerTexts may take entries out meanwhile.
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        ++m_loads;
        // What was asked of the former document is not coming.
        for (const int request : m_texts.keys())
            answerTexts(request, {});
        m_events.loadStarted();
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, &EngineView::finishLoad);
    // Differences of up to 1 are let pass, so that rounding does not set off scroll after scroll.
    // With the offset at (0, 120), a move to (0, 120.5) stays and one to (0, 160) is taken back.
    connect(m_page, &QWebEnginePage::scrollPositionChanged, this, [this](QPointF position) {
        // A body shows what the app scrolled it to, whatever keys the user pressed.
        if (m_body && (position - m_bodyOffset).manhattanLength() > 1)
            scrollTo(m_bodyOffset);
    });
}

EngineView::~EngineView()
{
    // The handler serves other views too and would keep the document after this one is gone.
    dropDocument();
    // Readers still waiting get no answer here, whereas a new load answers them with an empty
    // list.
    m_texts.clear();
}

// The zoom is part of the script's source, so a new zoom needs a new script. The old one is
// removed by name first, or both would run in each new document.
void EngineView::installOwnScript()
{
    for (const QWebEngineScript &old : m_page->scripts().find("tavro-own"))
        m_page->scripts().remove(old);
    QWebEngineScript script;
    script.setName("tavro-own");
    // At a zoom of 125 the script starts with zoom = 125. Each %1 in ownScript is replaced, so the
    // text must hold that mark only where the number belongs.
    script.setSourceCode(QString::fromUtf8(ownScript).arg(m_textZoom));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(ownWorld);
    script.setRunsOnSubFrames(false);
    m_page->scripts().insert(script);
}

// The script must be a single expression, since it becomes one branch of a conditional. Where the
// own script has not run, the answer is null. A caller that needs to know whether its call was
// made adds ", true": the comma gives true after the call, and null still means that there was
// nothing to call.
void EngineView::runOwn(const QString &script, std::function<void(const QVariant &)> done)
{
    // The answer comes later, when the view may be gone. Then the pointer is null and done, which
    // often holds the bare view, is not called.
    QPointer<EngineView> self(this);
    m_page->runJavaScript("window.tavroOwn ? (" + script + ") : null", ownWorld,
                          [self, done = std::move(done)](const QVariant &value) {
                              if (self && done)
                                  done(value);
                          });
}

void EngineView::finishLoad(bool ok)
{
    m_headers->settle();
    // The stopped load ends here while the plain one is still on its way, so its failure is not
    // told to the app. With the flag cleared, the next failure is reported.
    if (m_restarting && !ok) {
        m_restarting = false;
        return;
    }
    // A full page, and a body that failed, are reported without waiting for pictures.
    if (!m_body || !ok)
        return reportLoaded(ok);
    // A body has loaded once its pictures have too, however late they come, and lazy ones among them.
    const int load = m_loads;
    // After true, the end comes through onPictures, at once if no picture is outstanding. Null
    // means that there is no own script to wait for, so the load is reported now, unless another
    // has begun since.
    runOwn(QString("tavroOwn.whenPicturesCome(%1), true").arg(load), [this, load](const QVariant &started) {
        if (!started.toBool() && load == m_loads)
            reportLoaded(true);
    });
}

void EngineView::reportLoaded(bool ok)
{
    // The height is known by the end of the load, and told before it.
    runOwn("tavroOwn.height()", [this, ok](const QVariant &height) {
        m_loading = false;
        // Without the own script there is no height to tell, but the end of the load is still
        // told.
        if (height.isValid() && !height.isNull())
            m_events.contentHeight(height.toDouble());
        m_events.loadFinished(ok);
    });
}

// Runs before each new load and when the view ends, so the handler holds at most one document for
// each view.
void EngineView::dropDocument()
{
    if (!m_document.isEmpty() && m_resources)
        m_resources->removeDocument(m_document);
    m_document.clear();
}

void EngineView::load(const QUrl &url, const QMap<QByteArray, QByteArray> &headers)
{
    m_restarting = false;
    dropDocument();
    // What comes now was not handed over by the app, so the page is left with no document to which
    // the app's resources would belong.
    m_page->setDocument({});
    // Comes before the load, so that the first request finds the headers waiting. It also replaces
    // any left from an earlier load.
    m_headers->expect(url, headers);
    m_loading = true;
    m_page->load(url);
}

// The HTML is loaded from an address of the resource scheme, which gives it the origin that
// requestStarted demands of whoever reads the app's resources.
void EngineView::loadHtml(const QString &html)
{
    dropDocument();
    // Disarms the interceptor: a document of the app takes no headers.
    m_headers->expect({}, {});
    m_document = m_resources->addDocument(html);
    // The page must know the address before the load starts, because it lets its top frame go to
    // no other address of the resource scheme.
    m_page->setDocument(m_document);
    m_loading = true;
    m_page->load(m_document);
}

QUrl EngineView::url() const
{
    return m_page->url();
}

bool EngineView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

void EngineView::goBack()
{
    m_page->history()->back();
}

// The new script serves documents to come, and applyZoom changes the one on show. The script
// scales from the size that each element had at first, so changes do not add up: text of 16px
// becomes 24px at 150 and then 19.2px at 120, not 28.8px.
void EngineView::setTextZoom(int percent)
{
    if (percent == m_textZoom)
        return;
    m_textZoom = percent;
    installOwnScript();
    runOwn(QString("tavroOwn.applyZoom(%1)").arg(percent));
}

// Takes effect from the next document on, in the page's own world. Scripts share one name and add
// up; a second does not replace the first.
void EngineView::addDocumentScript(const QString &source)
{
    QWebEngineScript script;
    script.setName("tavro-page");
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    m_page->scripts().insert(script);
}

// Runs among the page's own scripts and sees their variables, whereas runOwn stays apart from
// them. Once the view is gone, done is not called.
void EngineView::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    QPointer<EngineView> self(this);
    m_page->runJavaScript(script, QWebEngineScript::MainWorld,
                          [self, done = std::move(done)](const QVariant &value) {
                              if (self && done)
                                  done(value);
                          });
}

void EngineView::pictureAt(QPointF point, std::function<void(const QString &)> found)
{
    // The point counts from the corner of what is visible. No picture there gives an empty
    // address, and so does a null answer where the own script is missing.
    runOwn(QString("tavroOwn.pictureAt(%1, %2)").arg(point.x()).arg(point.y()),
           [found = std::move(found)](const QVariant &address) { found(address.toString()); });
}

// The texts come through onTexts, two frames after the script was asked. Where the own script is
// missing, or when a new load starts first, the answer is an empty list.
void EngineView::readTexts(std::function<void(const QList<Text> &)> done)
{
    const int request = ++m_lastTexts;
    // Entered before the script is started, so that its report finds the entry.
    m_texts.insert(request, done);
    runOwn(QString("tavroOwn.textsWhenDrawn(%1), true").arg(request),
           [this, request](const QVariant &started) {
               if (!started.toBool())
                   answerTexts(request, {});
           });
}

void EngineView::answerTexts(int request, const QList<Text> &texts)
{
    // The entry is taken out before the call, so a request is answered once at most and done may
    // itself ask for texts again. An unknown number yields an empty function and is passed over.
    if (const auto done = m_texts.take(request))
        done(texts);
}

void EngineView::scrollTo(QPointF offset)
{
    // Noted before the scroll, because the scroll handler compares a body's position with it and
    // would otherwise take the body back to the former offset.
    m_bodyOffset = offset;
    runOwn(
        QString("window.scrollTo({left: %1, top: %2, behavior: 'instant'})").arg(offset.x()).arg(offset.y()));
}

// Moves on from wherever the page stands and leaves m_bodyOffset as it is. As in scrollTo,
// 'instant' overrides smooth scrolling set by the page's style.
void EngineView::scrollBy(QPointF distance)
{
    runOwn(QString("window.scrollBy({left: %1, top: %2, behavior: 'instant'})")
               .arg(distance.x())
               .arg(distance.y()));
}

// The widget that gets the view's input comes with the first page. A body hands its wheel to the
// list that it lies in. Esc goes back, as it does everywhere in the app, though the page has the keyboard.
bool EngineView::eventFilter(QObject *object, QEvent *event)
{
    // The filter sits on two objects: on the view, whose child events show that the input widget
    // may have come or changed, and on that widget, whose keys and wheel are handled below.
    if (object == m_view.get()) {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
            if (QWidget *proxy = m_view->focusProxy())
                proxy->installEventFilter(this); // Installing again does not add a second one.
        return false;
    }
    // A view that is its own window has no surrounding window to take the key, so the key stays
    // with the page.
    if (event->type() == QEvent::KeyPress && m_view->window() != m_view.get()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Back) {
            QCoreApplication::sendEvent(m_view->window(), event);
            // Keeps the key from the page, so that one press does not act in both places.
            return true;
        }
    }
    if (m_body && event->type() == QEvent::Wheel && m_view->parentWidget()) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QWidget *outer = m_view->parentWidget();
        // The copy needs the position in the outer widget's coordinates. With that widget's corner
        // at (100, 200) on the screen, a pointer at (150, 260) becomes (50, 60); the distances and
        // the phase are passed on unchanged.
        const QPointF at = outer->mapFromGlobal(wheel->globalPosition());
        QWheelEvent copy(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                         wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                         wheel->source());
        QCoreApplication::sendEvent(outer, &copy);
        // The wheel ends here, or the body's page would scroll along with the list.
        return true;
    }
    return false;
}

} // namespace webview

#include "moc_EnginePage.cpp"
