/*
 * Runs real pages through WebView, served by two small sites on different loopback addresses, and
 * checks what the view reports back. A test first fills a site's table, then loads a page and
 * waits for it, then asks through scripts, text reading, signals or the site's own record of
 * requests. Answers come asynchronously, so nearly every check waits with eventually() before it
 * compares. Page mode is tested with web addresses, Body mode with HTML handed over as a string.
 */
#include "platform/ui/WebView.h"
#include "LoopbackSite.h"
#include "support/EnvironmentTest.h"

#include <QImage>

using namespace ui;

namespace {

// Wraps a body in a whole document. The doctype gives standard layout, which the position checks
// count on, and the title is the one that a test reads back through document.title.
LoopbackSite::Reply page(const QByteArray &body)
{
    return {"<!doctype html><html><head><meta charset=utf-8><title>标题</title></head><body>" + body +
            "</body></html>"};
}

} // namespace

class WebViewTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        // The parent of the web views. It is shown because the drawing tests grab its pixels, and
        // its 375 by 667 is the size of the visible part in the long body test.
        m_window = std::make_unique<View>(theme::white);
        m_window->setFrame({0, 0, 375, 667});
        m_window->show();
    }

    void TearDown() override
    {
        // The window goes first, while the environment that its views run in is still there.
        m_window.reset();
        EnvironmentTest::TearDown();
    }

    WebView *addWebView(WebView::Mode mode = WebView::Mode::Page, View *parent = nullptr)
    {
        return (parent ? parent : m_window.get())->add<WebView>({0, 0, 375, 667}, mode);
    }

    // True once the load has been reported finished and the view is no longer busy; false if that
    // does not happen in the time eventually() allows. The listener is added before load(), so
    // that an early finish is not missed.
    [[nodiscard]] bool loaded(WebView *view, const QUrl &url,
                              const QMap<QByteArray, QByteArray> &headers = {})
    {
        // The listener must go with this call's locals.
        const Owner call;
        bool finished = false;
        view->didFinishLoad.add({&call, [&] { finished = true; }});
        view->load(url, headers);
        return eventually([&] { return finished && !view->isBusy(); });
    }

    [[nodiscard]] bool loadedHtml(WebView *view, const QString &html)
    {
        // The listener must go with this call's locals.
        const Owner call;
        bool finished = false;
        view->didFinishLoad.add({&call, [&] { finished = true; }});
        view->loadHtml(html);
        return eventually([&] { return finished && !view->isBusy(); });
    }

    // Runs a script and waits for its value. A script that throws gives null, so a missing answer
    // comes back as the text "no answer" instead, and a check for null cannot pass merely because
    // time ran out.
    static Value evaluated(WebView *view, const QString &script)
    {
        std::optional<Value> result;
        Owner owner;
        view->evaluate(script, {&owner, [&](const Value &value) { result = value; }});
        return eventually([&] { return result.has_value(); }) ? *result : Value("no answer");
    }

    LoopbackSite service{QHostAddress("127.0.0.1")};
    // A second address makes a second origin, which the tests on frames, headers and redirects
    // need.
    LoopbackSite other{QHostAddress("127.0.0.3")};
    std::unique_ptr<View> m_window;
};

TEST_F(WebViewTest, TheEngineLoadsOnlyWhenThereIsSomethingToShow)
{
    WebView *view = addWebView();
    bool failed = false;
    view->didFailLoad.add({this, [&] { failed = true; }});

    std::optional<Value> value;
    // None of these three calls needs the engine: without a page the script answers null, and the
    // file and ftp addresses are reported as failed loads.
    view->evaluate("1 + 1", {this, [&](const Value &result) { value = result; }});
    view->load(QUrl("file:///etc/hostname"));
    view->load(QUrl("ftp://127.0.0.1/file"));
    ASSERT_TRUE(eventually([&] { return value && failed; }));
    EXPECT_TRUE(value->isNull());
    // Asked of the class, not of this view. It has to stay false until the first web address is
    // loaded below.
    EXPECT_FALSE(WebView::isEngineLoaded());

    service.answer("/", page("<p>在这里</p>"));
    ASSERT_TRUE(loaded(view, service.url("/")));
    EXPECT_TRUE(WebView::isEngineLoaded());
}

TEST_F(WebViewTest, ReadsThePagesTextsAndRunsItsScripts)
{
    service.answer("/", page("<h1 style='margin:40px 20px'>你好，世界</h1><p id=note>第二段</p>"
                             "<input type=button value='点我'><div style='display:none'>藏着</div>"
                             "<script>window.answer = {n: 42, list: ['a', 'b']};</script>"));
    WebView *view = addWebView();
    ASSERT_TRUE(loaded(view, service.url("/")));

    QList<WebView::Text> texts;
    bool read = false;
    view->readTexts({this, [&](const QList<WebView::Text> &found) { texts = found, read = true; }});
    ASSERT_TRUE(eventually([&] { return read; }));
    QStringList shown;
    for (const auto &text : texts)
        shown.append(text.text);
    // The texts come in the order of the page. The button counts by its value, while the hidden
    // block and the script's source are left out.
    EXPECT_EQ(shown, (QStringList{"你好，世界", "第二段", "点我"}));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_NEAR(texts[0].frame.left(), 8 + 20, 1); // The body's margin and the heading's.
    // The heading's 40 pixel top margin swallows the body's 8, so its text begins at about 40.
    EXPECT_GT(texts[0].frame.top(), 30);
    EXPECT_GT(texts[1].frame.top(), texts[0].frame.bottom());

    EXPECT_EQ(evaluated(view, "document.title").text(), "标题");
    EXPECT_EQ(evaluated(view, "answer")["list"][1].text(), "b");
    EXPECT_EQ(evaluated(view, "answer.n + 1").integer(), 43);
    // The script throws a ReferenceError, which has to arrive as null and not as a missing answer.
    EXPECT_TRUE(evaluated(view, "undefinedName.x").isNull());
}

TEST_F(WebViewTest, TheLoadedPageIsDrawn)
{
    service.answer("/", page("<style>body{background:#3d8f71;margin:0}</style><p>绿色</p>"));
    WebView *view = addWebView();
    ASSERT_TRUE(loaded(view, service.url("/")));
    // The pixels come some frames after the load.
    EXPECT_TRUE(
        eventually([&] { return m_window->grab().toImage().pixelColor(200, 400) == QColor("#3d8f71"); }));
}

TEST_F(WebViewTest, MessagesComeWithTheOriginOfTheirDocument)
{
    other.answer("/frame", page("<script>document.dispatchEvent(new CustomEvent('tavro-message',"
                                "{detail: '{\"from\": \"frame\"}'}));</script>"));
    // Of the three posts only the last counts: the first is not JSON and the second carries an
    // object where a text is needed. The frame's own message is well formed but comes from the
    // other site, so it must not be told either.
    service.answer("/", page("<iframe src='" + other.url("/frame").toUtf8() +
                             "'></iframe><script>"
                             "function post(detail) {"
                             "  document.dispatchEvent(new CustomEvent('tavro-message', {detail: detail})); }"
                             "post('not json'); post({not: 'text'}); post('{\"share\": 1}');"
                             "</script>"));
    WebView *view = addWebView();
    QList<std::pair<QUrl, Value>> messages;
    QList<QUrl> documents;
    view->didReceiveMessage.add({this, [&](const QUrl &origin, const Value &message) {
                                     messages.append({origin, message});
                                 }});
    view->didCreateDocument.add({this, [&](const QUrl &origin) { documents.append(origin); }});
    ASSERT_TRUE(loaded(view, service.url("/")));
    // Waiting for the frame's request as well shows that the frame was really fetched, so its
    // silence means something.
    ASSERT_TRUE(eventually([&] { return !messages.isEmpty() && !other.requests("/frame").isEmpty(); }));
    // The script that a page can change cannot change where its message comes from.
    view->evaluate("Object.defineProperty(window, 'origin', {value: 'http://127.0.0.2'});"
                   "post('{\"share\": 2}')");
    ASSERT_TRUE(eventually([&] { return messages.size() == 2; }));

    const QUrl origin(service.origin());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].first, origin);
    EXPECT_EQ(messages[0].second["share"].integer(), 1);
    EXPECT_EQ(messages[1].first, origin);
    EXPECT_EQ(messages[1].second["share"].integer(), 2);
    // One entry only: the frame's document is not announced, just the page's own.
    EXPECT_EQ(documents, QList<QUrl>{origin});
}

TEST_F(WebViewTest, HeadersGoOnceAndOnlyToTheOwnOrigin)
{
    service.answer("/first", page("<img src='" + other.url("/picture").toUtf8() +
                                  "'><img src='/own-picture'><a id=next href='/second'>下一页</a>"));
    service.answer("/second", page("<p>第二页</p>"));
    // The redirect leads from the site that may have the headers to the one that may not.
    service.answer("/away", {"", "text/plain", "302 Found", {{"Location", other.url("/landing").toUtf8()}}});
    other.answer("/landing", page("<p>别处</p>"));
    const QMap<QByteArray, QByteArray> headers{{"X-TR-uid", "7"}, {"client_id", "abc"}};

    WebView *view = addWebView();
    ASSERT_TRUE(loaded(view, service.url("/first"), headers));
    // The other site has no picture to give, but it records a request before it looks for a reply,
    // so the 404 does not matter here.
    ASSERT_TRUE(eventually([&] { return !other.requests("/picture").isEmpty(); }));
    ASSERT_EQ(service.requests("/first").size(), 1);
    // The site stores header names in lower case, hence "x-tr-uid" for the "X-TR-uid" that was
    // given to load().
    EXPECT_EQ(service.requests("/first")[0].headers.value("x-tr-uid"), "7");
    EXPECT_EQ(service.requests("/first")[0].headers.value("client_id"), "abc");
    EXPECT_FALSE(other.requests("/picture")[0].headers.contains("x-tr-uid"));
    ASSERT_FALSE(service.requests("/own-picture").isEmpty());
    EXPECT_FALSE(service.requests("/own-picture")[0].headers.contains("x-tr-uid"));

    // The page moves on by its own link and not through load(), so the second request must come
    // without the headers, although it goes to the same origin.
    evaluated(view, "document.getElementById('next').click()");
    ASSERT_TRUE(eventually([&] { return view->url() == QUrl(service.url("/second")) && !view->isBusy(); }));
    ASSERT_EQ(service.requests("/second").size(), 1);
    EXPECT_FALSE(service.requests("/second")[0].headers.contains("x-tr-uid"));
    EXPECT_TRUE(view->canGoBack());
    view->goBack();
    EXPECT_TRUE(eventually([&] { return view->url() == QUrl(service.url("/first")); }))
        << view->url().toString().toStdString();

    // A redirect to somebody else's site does not take them along.
    ASSERT_TRUE(loaded(view, service.url("/away"), headers));
    // The load counts as finished only on the landing page, so both requests are on record by now.
    ASSERT_EQ(other.requests("/landing").size(), 1);
    EXPECT_FALSE(other.requests("/landing")[0].headers.contains("x-tr-uid"));
    EXPECT_FALSE(other.requests("/landing")[0].headers.contains("client_id"));
    ASSERT_EQ(service.requests("/away").size(), 1);
    EXPECT_EQ(service.requests("/away")[0].headers.value("x-tr-uid"), "7");
}

TEST_F(WebViewTest, AddressesOfOtherSchemesAreRefusedAndTold)
{
    service.answer("/", page("<a id=pay href='weixin://pay?order=1'>付款</a>"
                             "<a id=file href='file:///etc/hostname'>文件</a>"));
    WebView *view = addWebView();
    ASSERT_TRUE(loaded(view, service.url("/")));
    QList<QUrl> refused;
    // Added after the load, so the list holds only what the scripts below set off.
    view->didRefuseAddress.add({this, [&](const QUrl &url) { refused.append(url); }});

    evaluated(view, "document.getElementById('pay').click()");
    evaluated(view, "location.href = 'tavroshop://check_login'");
    evaluated(view, "document.getElementById('file').click()");
    // The comma makes the script's value a plain true instead of a window object. Opening a window
    // is not reported as a refused address, and it must not replace the page or add to its
    // history.
    evaluated(view, "window.open('" + service.url("/") + "'), true");
    ASSERT_TRUE(eventually([&] { return refused.size() == 2 && !view->isBusy(); }))
        << QDebug::toString(refused).toStdString();
    // The engine itself stops a web page's way to a file, before it could be asked.
    EXPECT_EQ(refused, (QList<QUrl>{QUrl("weixin://pay?order=1"), QUrl("tavroshop://check_login")}));
    EXPECT_EQ(view->url(), QUrl(service.url("/")));
    EXPECT_FALSE(view->canGoBack());
}

TEST_F(WebViewTest, PictureAtAPoint)
{
    other.answer("/p.svg", {"<svg xmlns='http://www.w3.org/2000/svg' width='100' height='80'>"
                            "<rect width='100' height='80' fill='red'/></svg>",
                            "image/svg+xml"});
    service.answer(
        "/", page("<style>body{margin:0}</style><img id=i src='" + other.url("/p.svg").toUtf8() +
                  "' style='position:absolute;left:50px;top:100px'><p style='margin-top:300px'>字</p>"));
    WebView *view = addWebView();
    ASSERT_TRUE(loaded(view, service.url("/")));
    // The tag names no size, so the picture covers its 100 by 80 pixels only once it has loaded.
    ASSERT_TRUE(eventually([&] { return evaluated(view, "document.getElementById('i').complete").flag(); }));

    QStringList found;
    // The picture spans 50 to 150 across and 100 to 180 down, so (60, 150) lies inside it. The
    // other two points hit the paragraph, which starts at 300, and the bare body.
    view->pictureAt({60, 150}, {this, [&](const QString &address) { found.append(address); }});
    view->pictureAt({60, 310}, {this, [&](const QString &address) { found.append("text: " + address); }});
    view->pictureAt({10, 20}, {this, [&](const QString &address) { found.append("body: " + address); }});
    ASSERT_TRUE(eventually([&] { return !view->isBusy(); }));
    // Away from a picture the callback is not called at all; a call with an empty address would
    // have left "text: " or "body: " in the list.
    EXPECT_EQ(found, QStringList{other.url("/p.svg")});
}

TEST_F(WebViewTest, ABodyKnowsItsHeightAndScalesItsText)
{
    QString paragraphs;
    for (int each = 0; each < 20; ++each)
        paragraphs += "<p>第" + QString::number(each) + "段，这一段的文字要长到能折成两行或更多行才行。</p>";
    WebView *body = addWebView(WebView::Mode::Body);
    QList<double> heights;
    body->didChangeContentHeight.add({this, [&](double height) { heights.append(height); }});
    ASSERT_TRUE(
        loadedHtml(body, "<style>img{width:100px;height:50px}</style><img src='none.png'>" + paragraphs));
    ASSERT_FALSE(heights.isEmpty());
    // Kept as the measure for the zoom: if this were 1000, the zoomed body would have to pass
    // 1300. The exact growth depends on how the larger text wraps.
    const double first = body->contentHeight();
    EXPECT_GT(first, 600);
    EXPECT_EQ(heights.last(), first);

    body->setTextZoom(150);
    ASSERT_TRUE(eventually([&] { return body->contentHeight() > first * 1.3; }));
    EXPECT_EQ(heights.last(), body->contentHeight());
    // The picture keeps its size.
    EXPECT_EQ(evaluated(body, "document.images[0].getBoundingClientRect().height").integer(), 50);

    // Later documents get the same zoom.
    heights.clear();
    ASSERT_TRUE(loadedHtml(body, paragraphs));
    ASSERT_FALSE(heights.isEmpty());
    // This document lacks the picture, so at the old zoom it would be no taller than the first
    // one. Passing the same bound shows that the zoom was kept.
    EXPECT_GT(body->contentHeight(), first * 1.3);
}

TEST_F(WebViewTest, ABodyNamesTheAppsResourcesAndHandsOverItsLinks)
{
    WebView *body = addWebView(WebView::Mode::Body);
    QList<QUrl> tapped, refused;
    body->didTapLink.add({this, [&](const QUrl &url) { tapped.append(url); }});
    body->didRefuseAddress.add({this, [&](const QUrl &url) { refused.append(url); }});
    // A script that is not one fails as a script, which shows that it was read.
    const QString probe =
        "<script>window.onerror = function () { window.ran = (window.ran || 0) + 1; };</script>"
        "<script src='%1images/common.txt' onerror='window.missing = (window.missing || 0) + 1'></script>"
        "<script src='%1images/none.txt' onerror='window.missing = (window.missing || 0) + 1'></script>";
    // One arg() call fills both places of %1. With nothing put in, the two script addresses are
    // relative and resolve against the base that the body gives its document.
    ASSERT_TRUE(loadedHtml(body, probe.arg("") + "<a id=web href='" + service.url("/article") +
                                     "'>文章</a>"
                                     "<a id=file href='file:///etc/hostname'>文件</a>"));
    // common.txt is found but is no valid script, so window.onerror counts one run; none.txt is
    // not found, so its own onerror counts one missing.
    EXPECT_EQ(evaluated(body, "[window.ran, window.missing]").list(), (List{1, 1}));
    const QString relative = evaluated(body, "new URL('images/common.txt', document.baseURI).href").text();
    EXPECT_EQ(WebView::resourcePath(QUrl(relative)), ":/images/common.txt");

    evaluated(body, "document.getElementById('web').click()");
    evaluated(body, "document.getElementById('file').click()");
    evaluated(body, "location.href = 'weixin://x'");
    // The web link is handed over as tapped and the custom scheme as refused. The file link shows
    // up in neither list.
    ASSERT_TRUE(eventually([&] { return tapped.size() == 1 && refused.size() == 1; }))
        << QDebug::toString(tapped).toStdString() << QDebug::toString(refused).toStdString();
    EXPECT_EQ(tapped[0], QUrl(service.url("/article")));
    EXPECT_EQ(refused[0], QUrl("weixin://x"));
    // The link was only handed over: the site was never asked for the article, and the body still
    // shows its own document.
    EXPECT_TRUE(service.requests("/article").isEmpty());
    EXPECT_TRUE(body->url().scheme() != "http");

    // Pages from the web cannot read them.
    service.answer("/", page(probe.arg("tavro-resource://app/").toUtf8()));
    WebView *view = addWebView();
    ASSERT_TRUE(loaded(view, service.url("/")));
    // From a web page both files fail to load, the existing one too: two are missing, and
    // window.ran was never set and arrives as null.
    EXPECT_EQ(evaluated(view, "[window.ran, window.missing]").list(), (List{Value(), 2}));
}

// Needs no fixture, since the mapping is a static function on an address. Only the right scheme
// and host with the name of an existing file give a path; a folder, a missing file or another host
// gives an empty one.
TEST(WebViewResources, OnlyTheAppsOwnFilesAreNamed)
{
    const std::pair<const char *, const char *> cases[] = {
        {"tavro-resource://app/images/common.txt", ":/images/common.txt"},
        {"tavro-resource://app/images/../images/common.txt", ""}, // The engine resolves dots before it asks.
        {"tavro-resource://app/images/missing.png", ""},
        {"tavro-resource://app/images", ""},
        {"tavro-resource://other/images/common.txt", ""},
        {"file:///images/common.txt", ""},
        {"http://127.0.0.1/images/common.txt", ""},
    };
    for (const auto &[url, path] : cases)
        EXPECT_EQ(WebView::resourcePath(QUrl(url)), path) << url;
}

TEST_F(WebViewTest, ALongBodyIsDrawnWhereItShows)
{
    QString text;
    // Forty full-width characters do not fit on one line of 375 pixels, so each paragraph takes at
    // least two. The 6000 of them need only about 17 pixels each to pass the 100000 checked below.
    for (int each = 0; each < 6000; ++each)
        text += "<p>" + QString::number(each) + "、" + QString(40, QChar(0x5b57)) + "</p>";
    auto *list = m_window->add<View>({0, 0, 375, 667});
    auto *content = list->add<View>({0, 0, 375, 667});
    WebView *body = addWebView(WebView::Mode::Body, content);
    ASSERT_TRUE(loadedHtml(body, text));
    const double height = body->contentHeight();
    ASSERT_GT(height, 100000);
    // Content and body both take the full height, so only the list limits what is seen.
    content->setHeight(height);
    body->setHeight(height);

    // The list scrolls its content; the page follows, never taller than the window.
    content->setTop(-50000);
    const auto *page = body->findChild<QWidget *>();
    ASSERT_TRUE(page);
    // The page's widget stays as large as the window and is moved down the body by 50000, which
    // cancels the content's shift. The document inside scrolls by the same amount, so the text at
    // 50100 appears 100 pixels below the window's top.
    EXPECT_EQ(page->geometry(), QRect(0, 50000, 375, 667));
    EXPECT_TRUE(eventually([&] { return evaluated(body, "scrollY").integer() == 50000; }));
    QList<WebView::Text> texts;
    body->readTexts({this, [&](const QList<WebView::Text> &found) { texts = found; }});
    ASSERT_TRUE(eventually([&] { return !texts.isEmpty(); }));
    // Frames are measured from the top of the document and not from the visible part, so a text in
    // view starts between 50000 and 50667.
    const auto shown = std::find_if(texts.begin(), texts.end(), [&](const WebView::Text &each) {
        return each.frame.top() >= 50000 && each.frame.top() < 50000 + 667;
    });
    ASSERT_NE(shown, texts.end());
    EXPECT_TRUE(eventually([&] {
        const QImage picture = m_window->grab().toImage();
        int dark = 0;
        // Looks at every third pixel of one column, 223 in all. An undrawn white page would give
        // no dark ones, while lines of text give more than five.
        for (int y = 0; y < 667; y += 3)
            dark += picture.pixelColor(100, y).lightness() < 128;
        return dark > 5;
    }));
}
