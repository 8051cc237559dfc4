// The web engine's side of the kit's web view: one private profile for the whole app.
#include "platform/plugins/webview/EnginePage.h"

#include <QCoreApplication>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

namespace webview {

class Engine : public QObject, public ui::WebEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRO_WEB_ENGINE_IID)
    Q_INTERFACES(ui::WebEngine)

public:
    Engine()
    {
        // Read-only. Not a local scheme, which would open files to its documents; the handler answers
        // the app's own documents only.
        QWebEngineUrlScheme scheme(resourceScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags({});
        QWebEngineUrlScheme::registerScheme(scheme);
    }

    std::unique_ptr<ui::WebEngineView> makeView(bool body, ui::WebEngineView::Events events,
                                                std::function<QString(const QUrl &)> resources) override
    {
        if (!m_profile)
            makeProfile();
        m_resources->setResolver(std::move(resources));
        return std::make_unique<EngineView>(m_profile, m_resources, body, std::move(events));
    }

    void clearCookies() override
    {
        if (!m_profile)
            return;
        m_profile->cookieStore()->deleteAllCookies();
    }

private:
    void makeProfile()
    {
        // Without a storage name it keeps nothing on disk. It caches no response at all, so that no page
        // is ever shown from an earlier one; clearing a cache instead would race the load that follows,
        // which then never finishes.
        m_profile = new QWebEngineProfile(QCoreApplication::instance());
        m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_profile->setSpellCheckEnabled(false);
        connect(m_profile, &QWebEngineProfile::downloadRequested, this,
                [](QWebEngineDownloadRequest *download) { download->cancel(); });

        QWebEngineSettings *settings = m_profile->settings();
        for (const auto attribute :
             {QWebEngineSettings::JavascriptCanOpenWindows, QWebEngineSettings::JavascriptCanAccessClipboard,
              QWebEngineSettings::JavascriptCanPaste, QWebEngineSettings::LocalContentCanAccessFileUrls,
              QWebEngineSettings::LocalContentCanAccessRemoteUrls, QWebEngineSettings::PluginsEnabled,
              QWebEngineSettings::FullScreenSupportEnabled, QWebEngineSettings::ScreenCaptureEnabled,
              QWebEngineSettings::AllowGeolocationOnInsecureOrigins,
              QWebEngineSettings::AllowWindowActivationFromJavaScript,
              QWebEngineSettings::NavigateOnDropEnabled, QWebEngineSettings::PdfViewerEnabled,
              QWebEngineSettings::HyperlinkAuditingEnabled})
            settings->setAttribute(attribute, false);
        settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);

        m_resources = new ResourceHandler(m_profile);
        m_profile->installUrlSchemeHandler(resourceScheme, m_resources);
    }

    QWebEngineProfile *m_profile = nullptr;
    ResourceHandler *m_resources = nullptr;
};

} // namespace webview

#include "Engine.moc"
