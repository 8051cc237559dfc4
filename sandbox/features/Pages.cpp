// The service's web pages: the user agreement, the about page, the help and a plan's introduction, which
// talks to the app through its script bridge; and the shop's front page, which asks the app for its user.
#include "sandbox/features/Pages.h"

#include "sandbox/core/Feature.h"

namespace sandbox {
namespace {

// Builds whole HTML pages from literals in the code and answers one API call, plan/freejoin. Each
// page handler makes a body, pageWith wraps it in the common head together with this style, and
// Response::html turns the text into the reply; missingPage takes the same path and then sets its
// status. planIntro and shopFront also carry scripts: the first hands its requests to
// window.TavroBridge, the second leaves the page through a tavroshop: link and waits for
// window.onShopLogin. addPages ties the handlers to their addresses and creates the plan_joins
// table that freeJoin writes.
const char *const style = R"CSS(
body { margin: 0; font: 15px/1.6 "Noto Sans CJK SC", sans-serif; color: #333; background: #fff; }
header { padding: 28px 20px 22px; background: linear-gradient(#3DD571, #13BF68); color: #fff; }
header h1 { margin: 0; font-size: 22px; font-weight: 600; }
header p { margin: 6px 0 0; font-size: 13px; color: #fff; opacity: .9; }
section { padding: 6px 20px; }
h2 { font-size: 16px; margin: 18px 0 6px; }
p { margin: 6px 0; color: #666; }
a { color: #13BF68; }
button { display: block; width: 100%; margin: 10px 0; padding: 11px; border: 0; border-radius: 22px;
         background: #3DD571; color: #fff; font: inherit; }
button.plain { background: #fff; color: #13BF68; border: 1px solid #3DD571; }
::-webkit-scrollbar { width: 3px; }
::-webkit-scrollbar-thumb { background: rgba(0, 0, 0, .3); border-radius: 2px; }
.state { margin: 12px 20px; padding: 8px 12px; border-radius: 6px; background: #F2F2F2; font-size: 13px; }
)CSS";

Response agreement(Call &)
{
    return Response::html(pageWith("Tavro用户协议", R"HTML(
<header><h1>Tavro用户协议</h1><p>最近更新：本协议随服务一同生效</p></header>
<section>
<h2>一、服务内容</h2>
<p>Tavro 是一个陪伴你共读的应用：每天一个书包，读书、打卡、写笔记，与书友一起读完一本书。</p>
<h2>二、账号</h2>
<p>你可以用手机号或社交账号登录。请妥善保管你的账号，不要转借他人使用。</p>
<h2>三、你的内容</h2>
<p>你发布的笔记和评论归你所有。请勿发布违法、侵权或骚扰他人的内容，我们会处理被举报的内容。</p>
<h2>四、隐私</h2>
<p>我们只为提供服务收集必要的信息，不会出售你的个人信息。</p>
<h2>五、付费计划</h2>
<p>付费计划在开始前可申请退款，开始后按已读天数结算。</p>
</section>)HTML"));
}

Response about(Call &)
{
    // The link to /share/xieyi leads to agreement and depends on the route in addPages, so the two
    // have to change together.
    return Response::html(pageWith("关于Tavro", R"HTML(
<header><h1>关于Tavro</h1><p>每天一个书包，一起共读</p></header>
<section><p>Tavro 把一本书拆成每天一小包：一段导读、一段音频、一个思考题。读完打卡，和书友交流。</p>
<p>这是本地沙盒里的页面。使用本服务即表示你同意<a href="/share/xieyi">Tavro用户协议</a>。</p>
<img id=poster src="/pictures/poster/1.jpg?title=Tavro&text=一起共读" style="width: 100%; border-radius: 8px">
</section>)HTML"));
}

// The help of the me tab, which greets the reader whom "uid" names.
Response userGuide(Call &call)
{
    // The uid is bound as a value, not pasted into the SQL.
    const QString name = call.text("SELECT name FROM readers WHERE id = ?", {call["uid"]});
    // An empty name gives the general welcome instead of a greeting with a hole in it. The name is
    // escaped here because the greeting is put into the body as HTML.
    const QString greeting =
        name.isEmpty() ? QString("欢迎来到Tavro") : QString("%1，你好").arg(name.toHtmlEscaped());
    return Response::html(pageWith("使用帮助", QString(R"HTML(
<header><h1>使用帮助</h1><p>%1，这里是Tavro的常见问题</p></header>
<section>
<h2>怎么开始共读？</h2>
<p>在“发现”里挑一个共读计划，免费的直接加入，付费的购买后加入。加入后，首页每天会出现当天的书包。</p>
<h2>怎么签到？</h2>
<p>打开当天的书包，读完导读、听完音频后点“签到”。每个书包每天可以签到一次，过了当天就不能补签了。</p>
<h2>签到次数和已读图书怎么算？</h2>
<p>每签到一次，签到次数加一；签到过的日子就是你参加共读的天数。一本书读完后会记进阅读记录，已读图书加一。首页、“我的”和阅读记录里的数字是同一份记录。</p>
<h2>怎么写随笔？</h2>
<p>在书包页或书友圈点“写随笔”，可以配图、选书、加话题。公开的随笔书友都能看到，私密的只有自己能看。</p>
<h2>群组和班级</h2>
<p>在“我的群组”里可以加入或创建读书群。群成员签到、写随笔都会为群组赢得积分，每周一重新排名。</p>
<h2>提醒</h2>
<p>在“设置”里打开读书提醒，到时间Tavro会提醒你来读今天的书包。</p>
<h2>还有问题？</h2>
<p>在“设置”里点“意见反馈”告诉我们，我们会尽快回复。</p>
</section>)HTML")
                                                   .arg(greeting)));
}

// The same page on any host. On the service's own it finds the bridge and says so; elsewhere it says
// that it is outside the app.
Response planIntro(Call &call)
{
    // "/share/plan?id=12", or "/share/plan/12" as the invitation poster writes it.
    const QString tail = call.request.path.startsWith("/share/plan/") ? call.request.tail() : QString();
    // The tail of the path wins over the id parameter, and plan 1 is the fallback.
    // "/share/plan/12" gives "12" from the tail; "/share/plan?id=12" has no tail and gives "12"
    // from the parameter; a bare "/share/plan" gives "1".
    const QString id = !tail.isEmpty() ? tail : call["id"].isEmpty() ? "1" : call["id"];
    // A single arg call fills both places marked %1, the header line and plan.id in the script.
    // Without a bridge, call() only writes a notice into the state line, so the buttons do nothing
    // more in a plain browser. planJoined hangs on window because its name is handed over as a
    // string, and a function local to the closure could not be found by that name.
    const QString body = QString(R"HTML(
<header><h1>21天共读《小王子》</h1><p>计划 %1 · 每天十分钟，读完一本书</p></header>
<div class=state id=state>未连接Tavro</div>
<section>
<p>每天一个书包：导读、音频和一个思考题。读完打卡，和书友一起交流。</p>
<button id=share>分享给微信好友</button>
<button id=tryRead class=plain>试读第一天</button>
<button id=join>免费加入</button>
<button id=buy class=plain>购买计划 ¥29.90</button>
<button id=plan class=plain>查看计划</button>
<button id=medals class=plain>我的成就</button>
</section>
<script>
(function () {
    const bridge = window.TavroBridge;
    const state = document.getElementById('state');
    function call(name, data) {
        if (bridge)
            bridge.callHandler(name, data);
        else
            state.textContent = '请在Tavro中打开';
    }
    if (bridge) {
        bridge.registerHandler('iosOrAndroid', function (system) {
            state.textContent = '已连接Tavro（' + system + '）';
        });
    }
    window.planJoined = function (data) {
        state.textContent = '购买成功：' + data.usage_type;
    };
    const plan = {id: '%1', name: '21天共读《小王子》'};
    document.getElementById('share').onclick = function () {
        call('shareHandler', {shareType: '1', platform: '1', content: {
            share_url: location.origin + '/share/plan?id=' + plan.id, share_title: plan.name,
            share_content: '每天十分钟，和我一起读完一本书', share_img_url: ''}});
    };
    document.getElementById('tryRead').onclick = function () {
        call('tryReadHandler', {plan_type: '2', params: 'from=intro&bag_id=1'});
    };
    document.getElementById('join').onclick = function () {
        call('subscribeHandler', {plan_price: '0', usage_type: 'plan_join', usage_data: {id: plan.id},
                                  callback: 'planJoined'});
    };
    document.getElementById('buy').onclick = function () {
        call('subscribeHandler', {plan_price: '29.90', usage_type: 'plan_join', usage_data: {id: plan.id},
                                  callback: 'planJoined'});
    };
    document.getElementById('plan').onclick = function () {
        call('lingduhejiHandler', {plan_id: plan.id, plan_name: plan.name});
    };
    document.getElementById('medals').onclick = function () {
        call('webToNative', {type: 11});
    };
})();
</script>)HTML")
                             .arg(id.toHtmlEscaped());
    return Response::html(pageWith("共读计划", body));
}

// The shop lives on its own host; it asks the app for the user through its scheme.
Response shopFront(Call &call)
{
    // The route /shop is matched by path, so the host is compared here: a request whose address is
    // not the host of shop_url gets a plain not-found reply.
    if (call.request.address != QUrl(call.deployment["shop_url"].toString()).host())
        return Response::notFound();
    // The login button only changes location to the tavroshop scheme; the name appears when
    // something outside the page calls window.onShopLogin with an object that has nickName. It is
    // written through textContent, so markup in a name shows as plain characters.
    return Response::html(pageWith("Tavro书店", R"HTML(
<header><h1>Tavro书店</h1><p>共读好书，送到家</p></header>
<div class=state id=state>未登录书店</div>
<section>
<p>《小王子》精装版 · ¥36.00</p>
<button id=login>登录书店</button>
</section>
<script>
window.onShopLogin = function (user) {
    document.getElementById('state').textContent = '欢迎，' + user.nickName;
};
document.getElementById('login').onclick = function () { location.href = 'tavroshop://check_login'; };
</script>)HTML"));
}

// The page that a shared link to the app leads to.
Response appPage(Call &)
{
    // The button leads on to about. The page that acceptInvite returns links here through
    // /share/app.
    return Response::html(pageWith("Tavro共读", R"HTML(
<header><h1>Tavro共读</h1><p>每周共读一本书，结伴坚持读书</p></header>
<section>
<p>每天一个书包：一段导读、一段音频和一个思考题，十分钟就能读完。读完签到，和书友一起交流。</p>
<p>一年五十二本书，和书友一起读，比一个人坚持容易得多。</p>
<a href="/pages/about"><button>了解Tavro</button></a>
</section>)HTML"));
}

// Records the caller as a member of a plan without an order. The refusals come before the insert,
// so a refused call leaves no row behind.
QJsonObject freeJoin(Call &call)
{
    if (call["plan_id"].isEmpty())
        throw Refusal{"没有这个计划"};
    // A plan with a price is bought, never joined for free.
    if (call.number("SELECT price FROM plans WHERE id = :plan_id") > 0)
        throw Refusal{"这个计划需要购买"};
    // No values are passed along, so :plan_id and :me come from the call itself. The primary key
    // over plan and reader makes a second join a no-op, which still answers with success. This
    // table is separate from the plan_members that paid orders fill.
    call.execute("INSERT OR IGNORE INTO plan_joins (plan_id, reader) VALUES (:plan_id, :me)");
    return {{"msg", "加入成功"}};
}

} // namespace

// Used by other features too, as by acceptInvite for an unknown inviter. The text is escaped here,
// so callers pass it plain; escaping it beforehand would show the entities to the reader.
Response missingPage(const QString &what)
{
    Response page = Response::html(pageWith("页面不存在", QString(R"HTML(
<header><h1>页面不存在</h1><p>%1</p></header>
<section><p>这个链接可能已经失效，或者页面已经被删除了。回到Tavro，看看今天的书包吧。</p></section>)HTML")
                                                              .arg(what.toHtmlEscaped())));
    // Set after the page is built, because Response::html is given only the text.
    page.status = 404;
    return page;
}

// Puts title and body in as they stand, so a caller with variable text has to escape it first.
QString pageWith(const QString &title, const QString &body)
{
    // One arg call with three values replaces all the markers in a single pass. Chained calls
    // would search the text already inserted, and a "%1" or "%3" inside a body would then be taken
    // for a marker.
    return QString("<!doctype html><html><head><meta charset=utf-8>"
                   "<meta name=viewport content='width=device-width, initial-scale=1'><title>%1</title>"
                   "<style>%2</style></head><body>%3</body></html>")
        .arg(title, style, body);
}

void addPages(Feature &feature)
{
    // There is no IF NOT EXISTS, so this statement fails on a database that already has the table.
    feature.install("CREATE TABLE plan_joins (plan_id TEXT, reader TEXT, PRIMARY KEY (plan_id, reader))");
    feature.page("/share/xieyi", agreement);
    feature.page("/pages/about", about);
    // Both forms of the address need their own route: the plain one carries the id as a parameter,
    // the starred one in the path. planIntro tells them apart.
    feature.page("/share/plan", planIntro);
    feature.page("/share/plan/*", planIntro);
    feature.page("/userguide", userGuide);
    feature.page("/share/app", appPage);
    feature.page("/shop", shopFront);
    feature.api("plan/freejoin", freeJoin);
}

} // namespace sandbox
