/*
 * Puts the engine's page widget inside a view and passes what the page tells on to the view's
 * listeners. The engine's view is made at the first load and then kept; scripts and text zoom
 * given earlier are stored and handed over at that moment. Questions to the page are answered
 * later through callbacks, and m_running counts those still open for isBusy(). A body's widget is
 * shorter than its document, so it is placed and scrolled anew whenever the view or something
 * above it moves.
 */
#include "platform/ui/WebView.h"

#include "platform/core/Bundle.h"
#include "platform/system/Addresses.h"
#include "platform/ui/WebEngine.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWheelEvent>

namespace ui {

namespace {

const QString resourceScheme = "tavro-resource";
const QString resourceHost = "app";

WebEngine *webEngine()
{
    return bundle::plugin<WebEngine>("webview");
}

// A bare value is wrapped in an array because a QJsonDocument holds an array or an object at its
// top: 5 travels as [5] and comes back out as element 0.
Value valueOf(const QVariant &variant)
{
    const QJsonDocument json(QJsonArray{QJsonValue::fromVariant(variant)});
    return Value::fromJson(json.toJson(QJsonDocument::Compact)).value_or(Value())[0];
}

// Keeps scheme, host and port, so two addresses compare equal whatever their paths or user names.
QUrl originOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

} // namespace

WebView::WebView(Mode mode) : View(theme::white), m_mode(mode)
{
    setTouches(mode == Mode::Page ? Touches::NativeWithDrags : Touches::Native);
}

// Defined here, where WebEngineView is complete, because the header only declares it and
// unique_ptr must be able to delete it.
WebView::~WebView() = default;

bool WebView::isEngineLoaded()
{
    return bundle::isPluginLoaded("webview");
}

void WebView::clearCookies()
{
    if (isEngineLoaded())
        if (WebEngine *engine = webEngine())
            engine->clearCookies();
}

QString WebView::resourcePath(const QUrl &url)
{
    if (url.scheme() != resourceScheme || url.host() != resourceHost)
        return {};
    const QString path = url.path(QUrl::FullyDecoded);
    // Checked on the decoded path, so that "%2e%2e" counts as "..". Whole segments are compared:
    // "a..b.svg" passes.
    if (!path.startsWith('/') || path.contains('\0') || path.split('/').contains(".."))
        return {};
    const QString file = ":" + path;
    return QFileInfo(file).isFile() ? file : QString();
}

// Returns null when there is no plugin. Otherwise scripts and zoom are set before the caller gets
// the pointer, and so before its first load.
WebEngineView *WebView::engine()
{
    if (m_engine)
        return m_engine.get();
    WebEngine *engine = webEngine();
    if (!engine)
        return nullptr;

    WebEngineView::Events events;
    // The engine's view goes with this one, and tells nothing after that.
    events.loadStarted = [this] {
        // Makes the next height count as news even if it equals the last document's.
        m_heightTold = false;
        didStartLoad.notify();
    };
    events.loadFinished = [this](bool ok) {
        // A load that told no height repeats the last known one, so listeners hear a height before
        // the load's end, failed or not.
        if (!m_heightTold)
            changeContentHeight(m_contentHeight);
        ok ? didFinishLoad.notify() : didFailLoad.notify();
    };
    events.documentCreated = [this](const QUrl &origin) { didCreateDocument.notify(origin); };
    events.message = [this](const QUrl &origin, const QString &json) {
        if (const auto message = Value::fromJson(json.toUtf8()))
            didReceiveMessage.notify(origin, *message);
    };
    events.contentHeight = [this](double height) {
        // With 800 known, a new document's first 800 is passed on and a second 800 is not.
        if (height != m_contentHeight || !m_heightTold)
            changeContentHeight(height);
    };
    events.linkTapped = [this](const QUrl &url) { didTapLink.notify(url); };
    events.refused = [this](const QUrl &url) { didRefuseAddress.notify(url); };

    m_engine = engine->makeView(m_mode == Mode::Body, std::move(events), &WebView::resourcePath);
    QWidget *widget = m_engine->widget();
    widget->setParent(this);
    for (const QString &script : std::as_const(m_documentScripts))
        m_engine->addDocumentScript(script);
    m_engine->setTextZoom(m_textZoom);
    followAncestors();
    placeEngine();
    // Qt hides a widget when its parent changes, so it has to be shown again.
    widget->show();
    return m_engine.get();
}

// Stores the height before notifying, so a listener that reads contentHeight() gets the new one.
void WebView::changeContentHeight(double height)
{
    m_contentHeight = height;
    m_heightTold = true;
    didChangeContentHeight.notify(height);
}

// Runs the work from the event loop, after the caller has returned; Qt drops it if the view is
// destroyed first.
void WebView::later(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void WebView::load(const QUrl &url, const QMap<QByteArray, QByteArray> &headers)
{
    // An address that is not http(s) fails without making the engine.
    WebEngineView *engine = addresses::isHttp(url) ? this->engine() : nullptr;
    if (!engine) {
        later([this] { didFailLoad.notify(); });
        return;
    }
    engine->load(url, headers);
}

void WebView::loadHtml(const QString &html)
{
    if (WebEngineView *engine = this->engine())
        engine->loadHtml(html);
    else
        later([this] { didFailLoad.notify(); });
}

void WebView::addDocumentScript(const QString &source)
{
    m_documentScripts.append(source);
    if (m_engine)
        m_engine->addDocumentScript(source);
}

QUrl WebView::url() const
{
    return m_engine ? m_engine->url() : QUrl();
}

bool WebView::canGoBack() const
{
    return m_engine && m_engine->canGoBack();
}

void WebView::goBack()
{
    if (canGoBack())
        m_engine->goBack();
}

void WebView::setTextZoom(int percent)
{
    m_textZoom = std::clamp(percent, 10, 500);
    if (m_engine)
        m_engine->setTextZoom(m_textZoom);
}

void WebView::evaluate(const QString &script, Callback<const Value &> done)
{
    if (!m_engine) {
        later([done = std::move(done)] { done(Value()); });
        return;
    }
    ++m_running;
    m_engine->evaluate(script, [this, done = std::move(done)](const QVariant &value) {
        // Lowered before the callback, which therefore no longer sees its own script in isBusy().
        --m_running;
        done(valueOf(value));
    });
}

void WebView::evaluateAt(const QUrl &origin, const QString &script)
{
    if (!m_engine || originOf(m_engine->url()) != originOf(origin))
        return;
    // Checked again in the page, where the document may have changed since; its location cannot lie.
    const QString expected =
        QString::fromUtf8(QJsonDocument(QJsonArray{originOf(origin).toString(QUrl::FullyEncoded)})
                              .toJson(QJsonDocument::Compact));
    // The origin goes in as a JSON array, which quotes it for the script. Both texts are filled in
    // by one arg() call, so a "%2" inside either stays as it is. The line break before the brace
    // keeps a closing "//" comment from swallowing it.
    evaluate(QString("if (window.location.origin === %1[0]) {\n%2\n}").arg(expected, script));
}

// Without a page or a picture, `found` is not called at all. For a body whose widget lies at y
// 1200, a point at 1500 is asked for as 300.
void WebView::pictureAt(QPointF point, Callback<const QString &> found)
{
    if (!m_engine)
        return;
    ++m_running;
    const QPointF inPage = point - m_engine->widget()->pos();
    m_engine->pictureAt(inPage, [this, found = std::move(found)](const QString &address) {
        --m_running;
        if (!address.isEmpty())
            found(address);
    });
}

void WebView::readTexts(Callback<const QList<Text> &> done)
{
    if (!m_engine) {
        later([done = std::move(done)] { done({}); });
        return;
    }
    ++m_running;
    m_engine->readTexts([this, done = std::move(done)](const QList<WebEngineView::Text> &found) {
        --m_running;
        // The way back from pictureAt(): a frame at 300 in a widget at y 1200 becomes 1500 in the
        // view.
        const QPointF offset = m_engine->widget()->pos();
        QList<Text> texts;
        for (const auto &text : found)
            texts.append({text.text, text.frame.translated(offset)});
        done(texts);
    });
}

void WebView::scrollBy(QPointF distance)
{
    if (m_engine && m_mode == Mode::Page)
        m_engine->scrollBy(distance);
}

bool WebView::isBusy() const
{
    return m_running > 0 || (m_engine && m_engine->isLoading());
}

void WebView::layoutSubviews()
{
    placeEngine();
}

void WebView::draw(QPainter &painter)
{
    View::draw(painter);
}

// Only what comes from a body's page arrives here; the list around it scrolls.
void WebView::wheelEvent(QWheelEvent *event)
{
    // Qt hands an ignored wheel event on to the parent widget.
    event->ignore();
}

bool WebView::event(QEvent *event)
{
    // Before the engine exists there is nothing to place; engine() calls followAncestors() itself.
    if (event->type() == QEvent::ParentChange && m_engine)
        followAncestors();
    return View::event(event);
}

bool WebView::eventFilter(QObject *watched, QEvent *event)
{
    // A change of parent higher up alters the chain itself, so the whole list is rebuilt.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        placeEngine();
    else if (event->type() == QEvent::ParentChange)
        followAncestors();
    return View::eventFilter(watched, event);
}

// A body follows the scrolling of whatever holds it by watching every view above it move.
void WebView::followAncestors()
{
    if (m_mode != Mode::Body)
        return;
    // Former ancestors may have been deleted by now, which the QPointer shows as null.
    for (const QPointer<QWidget> &ancestor : std::as_const(m_ancestors))
        if (ancestor)
            ancestor->removeEventFilter(this);
    m_ancestors.clear();
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_ancestors.append(ancestor);
    }
    placeEngine();
}

// A page fills the view. A body's page is only as tall as the window and lies over the part of the view
// that shows, scrolled to the same place, so that a long document costs no more than a short one.
void WebView::placeEngine()
{
    if (!m_engine)
        return;
    QWidget *widget = m_engine->widget();
    if (m_mode == Mode::Page) {
        widget->setGeometry(rect());
        return;
    }
    // Cuts the view's rectangle down to what each ancestor leaves visible, in the view's own
    // coordinates.
    QRect shown = rect();
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        shown &= QRect(mapFrom(ancestor, QPoint()), ancestor->size());
    const int tall = std::min(QWidget::height(), window()->height());
    // For a body 5000 tall in an 800 window, scrolled by 1200, top is 1200; scrolled by 4600 it
    // stops at 4200, so the widget never reaches past the end. A body wholly out of sight is
    // placed at 0.
    const int top = std::clamp(shown.isEmpty() ? 0 : shown.top(), 0, std::max(0, QWidget::height() - tall));
    const QRect placed(0, top, QWidget::width(), tall);
    if (widget->geometry() == placed)
        return;
    // Compared before setGeometry() changes y(). The page scrolls by the same top, so the text
    // stays in place within the view.
    const bool moved = widget->y() != top;
    widget->setGeometry(placed);
    if (moved)
        m_engine->scrollTo({0, double(top)});
}

} // namespace ui
