#include "platform/system/HttpClient.h"
#include "support/SandboxTest.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Placeholders of a formatted address, as "%1" or "%@", stand for the id 1, and so does a query or a value
// that the code adds.
QString filled(QString path)
{
    path.replace(QRegularExpression("%(\\d|@)"), "1");
    return path.endsWith('?') ? path + "id=1" : path.endsWith('=') ? path + "1" : path;
}

QString textOf(const QString &file)
{
    QFile source(file);
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

QStringList sourcesIn(const QString &folder)
{
    QStringList files;
    for (QDirIterator it(folder, {"*.cpp", "*.h", "*.inc", "*.sql"}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    EXPECT_FALSE(files.isEmpty()) << "no sources in " << folder.toStdString();
    return files;
}

// Every path of the service's own host that the app forms: "%1/PATH" and "%@/PATH" formats,
// `getHost() + "/PATH"`, and a path handed to "%@/%@" after the host. The root of the calls, "/m/", which
// the app signs them with, is not a page; a page under it is.
QSet<QString> appPaths()
{
    const QList<QRegularExpression> forms{
        QRegularExpression(R"re("(?:%1|%@)(/[A-Za-z][^"]*)")re"),
        QRegularExpression(R"re((?:getHost|apiHost)\(\)\s*\+\s*"(/[^"]+)")re"),
        QRegularExpression(
            R"re("%@/%@([^"]*)",\s*(?:SaveInfo::getHost|addresses::apiHost)\(\),\s*"([A-Za-z][\w/]*)")re")};
    // The prepayment is a signed call beside the others.
    const QSet<QString> calls{"/weixin/pay"};
    QSet<QString> paths;
    for (const QString &file : sourcesIn(TAVRO_SOURCE_ROOT "/src")) {
        const QString text = textOf(file);
        for (const QRegularExpression &form : forms)
            for (const QRegularExpressionMatch &match : form.globalMatch(text)) {
                // The last form names the path after the host and gives its query first.
                const QString path = match.lastCapturedIndex() == 2
                                         ? "/" + match.captured(2) + match.captured(1)
                                         : match.captured(1);
                if (path != "/m/" && !calls.contains(path))
                    paths << filled(path);
            }
    }
    return paths;
}

// Every own page that the sandbox hands out in its replies and pages, as "{host}/PATH", with an id
// where the address ends in one. Files are not pages: neither what a file tree serves nor the readers'
// uploads, nor the names that are formed for them.
QSet<QString> handedOutPaths()
{
    QStringList files{"/uploads/"};
    const QStringList sources = sourcesIn(TAVRO_SOURCE_ROOT "/sandbox");
    for (const QString &file : sources)
        for (const QRegularExpressionMatch &tree :
             QRegularExpression(R"re(feature\.file\("(/[^"*]+)\*")re").globalMatch(textOf(file)))
            files << tree.captured(1);
    EXPECT_TRUE(files.contains("/pictures/")) << "the file trees were not found";
    const QRegularExpression form(R"re(\{host\}(/[^"'\s<>)]+))re");
    QSet<QString> paths;
    for (const QString &file : sources)
        for (const QRegularExpressionMatch &match : form.globalMatch(textOf(file))) {
            const QString path = match.captured(1);
            if (!path.contains('%') &&
                std::ranges::none_of(files, [&](const QString &tree) { return path.startsWith(tree); }))
                paths << (path.endsWith('/') || path.endsWith('=') ? path + "1" : path);
        }
    return paths;
}

void collectOwn(const Value &value, const QString &host, QSet<QString> &into)
{
    if (value.isDict()) {
        for (const Value &each : value.dict())
            collectOwn(each, host, into);
    } else if (value.isList()) {
        for (const Value &each : value.list())
            collectOwn(each, host, into);
    } else if (const QString text = value.text(); text.startsWith(host + "/")) {
        into << text.mid(host.size());
    }
}

} // namespace

class OwnPagesTest : public SandboxTest
{
protected:
    // What a reader sees at the path: a failure names the path and what came. An address whose id the
    // sandbox does not hold is served when it has a page of its own that says so, not the page of an
    // address that leads nowhere.
    std::string faultOf(const QString &path)
    {
        const HttpResponse response = send(HttpRequest::get(QUrl(backend().url(path))));
        const std::string where = path.toStdString() + ": ";
        if (response.status == 404 && response.body == unknownPage())
            return where + "not served";
        if (!response.ok() && (response.status != 404 || response.contentType() != "text/html"))
            return where + "answered " + std::to_string(response.status) + " " +
                   response.body.left(80).toStdString();
        // A page that answers as a call, as with a refusal of an unsigned request, is no page.
        if (response.contentType() == "application/json")
            return where + "answered as a call: " + response.body.left(80).toStdString();
        if (response.contentType() != "text/html")
            return {};
        const std::string fault = pageFault(QString::fromUtf8(response.body));
        return fault.empty() ? fault : where + fault;
    }

    QByteArray unknownPage()
    {
        if (m_unknownPage.isEmpty())
            m_unknownPage = send(HttpRequest::get(QUrl(backend().url("/no/page/here")))).body;
        return m_unknownPage;
    }

    // A page in the app's language, with a title and content of its own.
    static std::string pageFault(const QString &page)
    {
        const QRegularExpression chinese("[\\x{4e00}-\\x{9fff}]");
        const QString title = QRegularExpression("<title>([^<]*)</title>").match(page).captured(1).trimmed();
        if (title.isEmpty() || !title.contains(chinese))
            return "no Chinese title";
        if (!page.contains("<style>") || !page.contains("<body>"))
            return "not in the app's look";
        const QString text = QString(page).remove(QRegularExpression("<[^>]*>|<style>[^<]*"));
        if (text.count(chinese) < 20)
            return "hardly any content";
        if (page.contains("Not found", Qt::CaseInsensitive))
            return "says Not found";
        return {};
    }

private:
    QByteArray m_unknownPage;
};

TEST_F(OwnPagesTest, ServesEveryOwnAddressThatTheAppOpens)
{
    logInFirstReader();
    const QSet<QString> fromApp = appPaths();
    // The ones that once went unserved are among what the scan finds.
    for (const QString known : {"/userguide?uid=1", "/jifen", "/lishi?id=1"}) {
        EXPECT_TRUE(fromApp.contains(known)) << known.toStdString();
        EXPECT_EQ(send(HttpRequest::get(QUrl(backend().url(known)))).status, 200) << known.toStdString();
    }

    QSet<QString> paths = fromApp + handedOutPaths();
    const Value config = postForReply("config");
    ASSERT_EQ(config["code"].text(), "1");
    QSet<QString> fromConfig;
    collectOwn(config, backend().url(), fromConfig);
    EXPECT_FALSE(fromConfig.isEmpty()) << "the configuration names no own address";
    paths += fromConfig;

    QStringList sorted(paths.begin(), paths.end());
    sorted.sort();
    for (const QString &path : sorted)
        if (const std::string fault = faultOf(path); !fault.empty())
            ADD_FAILURE() << fault;
}

// An own address that leads nowhere says so in the app's language, as a page of the service.
TEST_F(OwnPagesTest, AnUnknownOwnPageSaysSoInChinese)
{
    const HttpResponse response = send(HttpRequest::get(QUrl(backend().url("/share/nothing-here?id=7"))));
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.contentType(), "text/html");
    EXPECT_EQ(pageFault(QString::fromUtf8(response.body)), "");

    // The service's calls and the other hosts answer as before.
    EXPECT_EQ(send(HttpRequest::get(QUrl(backend().foreignUrl("/share/nothing-here")))).contentType(),
              "text/plain");
    EXPECT_EQ(send(HttpRequest::get(QUrl(backend().url("/media/missing.mp3")))).status, 404);
}
