// A page of the web engine as the app allows it to be: http(s) and the app's own documents only, no
// windows, files, dialogs, downloads or devices.
#pragma once

#include "platform/ui/WebEngine.h"

#include <QBuffer>
#include <QHash>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

class QWebChannel;
class QWebEngineProfile;

namespace webview {

// The scheme of the app's read-only resources and of the documents handed over as HTML.
inline const QByteArray resourceScheme = "tavro-resource";
inline const QString resourceHost = "app";

// Serves the app's resources, and the documents of loadHtml() from memory, to the app's own documents.
class ResourceHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    explicit ResourceHandler(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

    void setResolver(std::function<QString(const QUrl &)> resolver) { m_resolver = std::move(resolver); }
    // The address at which the document can be read until it is removed.
    QUrl addDocument(const QString &html);
    void removeDocument(const QUrl &url);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    std::function<QString(const QUrl &)> m_resolver;
    QHash<QString, QByteArray> m_documents;
    quint64 m_lastDocument = 0;
};

// Puts the load's headers on its first request, and only when that goes to the load's own origin.
class FirstRequestHeaders : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit FirstRequestHeaders(QObject *parent) : QWebEngineUrlRequestInterceptor(parent) {}

    void expect(const QUrl &url, const QMap<QByteArray, QByteArray> &headers);
    // The load has ended; what the page does next goes without them.
    void settle() { m_sentTo.clear(); }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
    // Asked before the engine follows a redirect of the main frame: true when that is the load that
    // carries the headers going to another origin, which is then stopped and loaded again plainly.
    bool takesOverRedirect(const QUrl &url);

    // The engine would keep the headers on a redirect to another origin, so that one is stopped and
    // is to be loaded again without them.
    std::function<void(const QUrl &)> restartPlainly;

private:
    QUrl m_origin;
    QUrl m_sentTo;
    QMap<QByteArray, QByteArray> m_headers;
};

class Page : public QWebEnginePage
{
    Q_OBJECT
public:
    Page(QWebEngineProfile *profile, bool body, const ui::WebEngineView::Events &events, QObject *parent);

    // The one address of the app's resources that this page may show.
    void setDocument(const QUrl &url) { m_document = url; }
    // Decides, before it is followed, whether a redirect of the main frame is refused.
    std::function<bool(const QUrl &)> refusesRedirect;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;

private:
    const bool m_body;
    const ui::WebEngineView::Events &m_events;
    QUrl m_document;
};

// What the app's own scripts in the page report, apart from the page's scripts.
class Reporter : public QObject
{
    Q_OBJECT
public:
    explicit Reporter(QObject *parent) : QObject(parent) {}

    std::function<void(const QString &)> onDocument;
    std::function<void(const QString &, const QString &)> onMessage;
    std::function<void(double)> onHeight;
    std::function<void(int, const QVariantList &)> onTexts;
    std::function<void(int)> onPictures;

public slots:
    void document(const QString &origin) { onDocument(origin); }
    void message(const QString &origin, const QString &json) { onMessage(origin, json); }
    void height(double height) { onHeight(height); }
    void texts(int request, const QVariantList &texts) { onTexts(request, texts); }
    void pictures(int load) { onPictures(load); }
};

class EngineView : public QObject, public ui::WebEngineView
{
    Q_OBJECT
public:
    EngineView(QWebEngineProfile *profile, ResourceHandler *resources, bool body, Events events);
    ~EngineView() override;

    QWidget *widget() override { return m_view.get(); }
    void load(const QUrl &url, const QMap<QByteArray, QByteArray> &headers) override;
    void loadHtml(const QString &html) override;
    QUrl url() const override;
    bool canGoBack() const override;
    void goBack() override;
    bool isLoading() const override { return m_loading; }
    void setTextZoom(int percent) override;
    void addDocumentScript(const QString &source) override;
    void evaluate(const QString &script, std::function<void(const QVariant &)> done) override;
    void pictureAt(QPointF point, std::function<void(const QString &)> found) override;
    void readTexts(std::function<void(const QList<Text> &)> done) override;
    void scrollTo(QPointF offset) override;
    void scrollBy(QPointF distance) override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void installOwnScript();
    void runOwn(const QString &script, std::function<void(const QVariant &)> done = {});
    void finishLoad(bool ok);
    void reportLoaded(bool ok);
    void answerTexts(int request, const QList<Text> &texts);
    void dropDocument();

    const bool m_body;
    const Events m_events;
    QPointer<ResourceHandler> m_resources;
    std::unique_ptr<QWebEngineView> m_view;
    Page *m_page;
    QWebChannel *m_channel;
    FirstRequestHeaders *m_headers;
    QUrl m_document;
    int m_textZoom = 100;
    bool m_loading = false;
    bool m_restarting = false;
    int m_loads = 0; // Loads begun, so that a report of an earlier document's pictures is left.
    QPointF m_bodyOffset;
    int m_lastTexts = 0;
    QHash<int, std::function<void(const QList<Text> &)>> m_texts;
};

} // namespace webview
