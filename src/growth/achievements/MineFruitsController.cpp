/*
 * Builds the achievements page as a table over a blurred avatar and fills it from two independent
 * requests. setupViews creates the views and the table's callbacks, which read the members as they
 * stand; showFruits and the task reply change those members and then reload the table. Level,
 * medals, rewards and contact are single views kept for the page's life, while task rows are
 * dequeued. Scrolling drives the page's own bar and the blur's frame, and taps lead to other
 * routes or to the share sheet.
 */
#include "growth/achievements/MineFruitsController.h"

#include "foundation/records/UserModel.h"
#include "foundation/widgets/Messages.h"
#include "growth/GrowthRules.h"
#include "growth/OwnBar.h"
#include "growth/achievements/AwardView.h"
#include "growth/achievements/FruitsHeaderView.h"
#include "growth/achievements/GrowthTaskCell.h"
#include "growth/achievements/LevelProgressView.h"
#include "growth/medals/MedalDetailCell.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WeChatShareView.h"

namespace {

constexpr double blurHeight = 332;

} // namespace

MineFruitsController::MineFruitsController(const route::MineFruits &)
{
    setTitle("我的成就");
    // The page brings its own bar, made at the end of setupViews, so the standard one would be a
    // second.
    setNavigationBarHidden(true);
}

MineFruitsController::~MineFruitsController()
{
    // Logged on destruction, so it covers any way of leaving the page and not just the bar's back
    // button.
    Analytics::event("Mine_FruitBack");
}

void MineFruitsController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // The views must exist before the requests go out, because the reply handlers use m_level,
    // m_awards, m_header and m_table without checking them.
    setupViews();
    fetchFruitsData();
    fetchTaskList();
}

void MineFruitsController::setupViews()
{
    const double W = ui::screenWidth;
    m_blurFrame = {0, 0, W, blurHeight};
    m_blur = add<ui::ImageView>(m_blurFrame);
    m_blur->setContentMode(ui::ImageView::ContentMode::AspectFill);
    auto *tint = m_blur->add<ui::View>(m_blur->bounds(), ui::rgb(0x13BF68, 0.5));
    tint->setTouches(Touches::Ignores);
    const QString avatar = SaveInfo::getLoginModel().avatar;
    // This hidden view just loads the avatar. The blurred copy is made once the picture is there;
    // if loading fails, m_blur keeps no picture and shows its green tint alone.
    auto *source = add<ui::ImageView>({0, 0, W, blurHeight});
    source->setHidden(true);
    source->setImageUrl(avatar, {}, {this, [this, source](bool loaded) {
                                         if (loaded)
                                             m_blur->setImage(ui::blurred(source->image(), 12));
                                     }});

    m_table = add<ui::TableView>(bounds());
    m_table->setPinsHeaders(false);
    // Clear, so that the blurred avatar behind the table shows through around the header.
    m_table->setBackgroundColor(theme::clear);
    m_table->setShowsScrollIndicator(false);
    m_header = m_table->setTableHeaderView(std::make_unique<FruitsHeaderView>());
    m_header->setFrame({0, 0, W, FruitsHeaderView::headerHeight});
    m_header->tapBlock = {this, [this] {
                              Analytics::event("Mine_TavroBang");
                              push(route::BookChart{});
                          }};
    m_header->setAvatarStr(avatar);

    // These views are made once and handed out by the cell callback below. A view can stand in one
    // place at a time, so their sections must keep exactly one row.
    ui::View *content = m_table->content();
    m_level = content->add<LevelProgressView>({0, 0, W, LevelProgressView::rowHeight});
    m_medalRow = content->add<MedalDetailCell>({0, 0, W, MedalDetailCell::rowHeight});
    m_awards = content->add<AwardView>({0, 0, W, 150});
    m_awards->tapBlock = {this, &MineFruitsController::openReward};
    m_awards->toastBlock = {this, [this](const QString &text) { hud::show(text, this); }};
    m_contact = content->add<ui::Label>({0, 0, W, 40}, "为书友提供成长奖品，请联系我们", ui::font(14),
                                        ui::rgb(0x666666), Qt::AlignCenter);
    m_contact->setBackgroundColor(theme::white);
    m_taskHeader = taskHeader();

    m_table->setSource({.owner = this,
                        .sections = [] { return int(SectionCount); },
                        .rows = [this](int section) { return section == Tasks ? int(m_tasks.size()) : 1; },
                        .height =
                            [this](ui::IndexPath at) {
                                switch (at.section) {
                                case Level:
                                    return LevelProgressView::rowHeight;
                                case Medals:
                                case Contact:
                                    return 40.0;
                                case Rewards:
                                    // Zero until showFruits receives prizes, which folds the
                                    // rewards row away.
                                    return m_prizeCellHeight;
                                default:
                                    return GrowthTaskCell::rowHeight;
                                }
                            },
                        .cell = [this](ui::IndexPath at) -> ui::View * {
                            switch (at.section) {
                            case Level:
                                return m_level;
                            case Medals:
                                // The medal count is applied when the row is asked for, so a new
                                // m_badgeSum shows after the next reload.
                                return m_medalRow->setMedalSum(m_badgeSum);
                            case Rewards:
                                // The view was created 150 high, so it is hidden as long as its
                                // row has no height.
                                m_awards->setHidden(m_prizeCellHeight == 0);
                                return m_awards;
                            case Contact:
                                return m_contact;
                            default:
                                break;
                            }
                            auto *cell =
                                m_table->dequeue<GrowthTaskCell>()->setResourceDic(m_tasks.value(at.row));
                            // Dequeued cells may carry the colour of another row, so it is set on
                            // both branches: even rows white, odd rows in the bar colour.
                            cell->setBackgroundColor(at.row % 2 ? theme::bar : theme::white);
                            return cell;
                        },
                        .headerHeight =
                            [](int section) {
                                // The contact section has a height here but no header view, which
                                // leaves a blank gap. With the 10 of the tasks' footer, 20
                                // separate the last task from the contact row.
                                return section == Tasks ? 40.0 : section == Contact ? 10.0 : 0.0;
                            },
                        .header = [this](int section) { return section == Tasks ? m_taskHeader : nullptr; },
                        .footerHeight =
                            [this](int section) {
                                if (section == Contact)
                                    return 50.0;
                                // Without prizes the rewards section adds no gap of its own;
                                // otherwise medals and tasks would stand 20 apart instead of 10.
                                return section == Rewards && m_prize.isEmpty() ? 0.0 : 10.0;
                            },
                        .select =
                            [this](ui::IndexPath at) {
                                if (at.section == Medals) {
                                    Analytics::event("Mine_Medal");
                                    push(route::Medals{});
                                } else if (at.section == Tasks && at.row < m_tasks.size()) {
                                    // The index is checked first because m_tasks is replaced when
                                    // a reply comes, and operator[] needs a row that exists.
                                    openTask(m_tasks[at.row]);
                                } else if (at.section == Contact) {
                                    Analytics::event("Mine_hezuo");
                                    push(route::WebPage{.url = SaveInfo::getHost() + "/share/hezuo"});
                                }
                            }});
    m_table->didScroll.add({this, &MineFruitsController::scrolled});

    // scrolled() dereferences m_bar, so no scroll may be reported before this point.
    m_bar = std::make_unique<OwnBar>(*this, "我的成就", Callback<>{this, &MineFruitsController::pop},
                                     Callback<>{this, &MineFruitsController::rightItemAction});
}

ui::View *MineFruitsController::taskHeader()
{
    const double W = ui::screenWidth;
    // Added to the table's content once; the header callback returns this same view on each
    // reload.
    auto *header = m_table->content()->add<ui::View>({0, 0, W, 40}, theme::white);
    header->add<ui::ImageView>({14, 10, 20, 20}, "mine_task");
    header->add<ui::Label>({44, 0, W - 64, 40}, "成长任务", ui::font(14), ui::rgb(0x666666));
    header->insertBottomLine(0, theme::line);
    return header;
}

void MineFruitsController::fetchFruitsData()
{
    NetWorkTools::postRequestCode("user/cj", {}, {this, [this](const Value &reply) {
                                                      // A reply that is not a success leaves the page as
                                                      // it was, without a message.
                                                      if (isSuccess(reply))
                                                          showFruits(reply["data"]);
                                                  }});
}

void MineFruitsController::showFruits(const Value &data)
{
    m_sumDate = data["sum_date"].text();
    m_prize = data["grow_prize"].list();
    // The height has to be known before the frame is set and before the reload, since the height
    // callback returns this member.
    if (!m_prize.isEmpty())
        m_prizeCellHeight = AwardView::heightFor();
    m_awards->setFrame({0, 0, ui::screenWidth, m_prizeCellHeight});
    m_header->setResourceDic(data);
    m_expString = data["exp"].text();
    m_level->setExpStr(m_expString);
    m_badgeSum = data["badge_num"].text();
    m_awards->setExpStr(m_expString);
    m_awards->setArray(m_prize);
    // Comes last, so that the callbacks see the new height, medal count and prizes together.
    m_table->reloadData();
}

void MineFruitsController::fetchTaskList()
{
    NetWorkTools::postRequestCode("grow/task", {}, {this, [this](const Value &reply) {
                                                        if (isSuccess(reply))
                                                            m_tasks =
                                                                growth::listedTasks(reply["data"].list());
                                                        // Reloads on an unsuccessful reply too; m_tasks then
                                                        // keeps its former content.
                                                        m_table->reloadData();
                                                    }});
}

void MineFruitsController::scrolled()
{
    const double y = m_table->contentOffset().y();
    m_bar->follow(y);
    const double W = ui::screenWidth;
    if (y < 0) {
        // Pulled down, y is negative, so the height grows by the distance pulled and the width by
        // the same ratio. On a 375 wide screen, a pull of a tenth of the header height gives a
        // width of 412.5 and a left edge of -18.75, which keeps the picture centred.
        const double h = FruitsHeaderView::headerHeight - y;
        const double w = W * h / FruitsHeaderView::headerHeight;
        m_blur->setFrame({(W - w) / 2, 0, w, h + 50});
    } else if (y > 0) {
        // Scrolled up, the blur moves with the content: at an offset of 100 its top stands at
        // -100, with its size taken from the last stored frame.
        m_blur->setFrame({m_blurFrame.left(), -y, m_blurFrame.width(), m_blurFrame.height()});
    }
    if (y != 0)
        m_blurFrame = m_blur->frame();
}

void MineFruitsController::openTask(const Value &task)
{
    // This type is fulfilled on the profile page, so it goes there directly. Other types share one
    // page, which gets the type to request and the title to show.
    if (task["type"].text() == "save_info") {
        Analytics::event("Mine_SaveInfo");
        push(route::UserInfo{});
        return;
    }
    push(route::TaskRuler{.requestType = task["type"].text(), .name = task["show"].text()});
}

void MineFruitsController::openReward(const Value &reward)
{
    // A reward's page opens only when it is a web address; its token goes to the service's own hosts alone.
    const QString href = reward["href"].text();
    // For anything else the tap has no effect.
    if (addresses::isHttp(QUrl(href)))
        push(route::WebPage{.url = href});
}

void MineFruitsController::rightItemAction()
{
    Analytics::event("AchieveShare");
    // The sheet reports the chosen platform to share(), so nothing is sent until the reader picks
    // one.
    WeChatShareView::showInView(this, {this, &MineFruitsController::share});
}

void MineFruitsController::share(int platform)
{
    const Value login = SaveInfo::getLoginInfo();
    // The login id is escaped before it joins the query, so that characters such as & cannot split
    // it.
    PageShare page{.url = SaveInfo::getHost() +
                          "/share/achieve?uid=" + addresses::urlPart(SaveInfo::getLoginID()),
                   .title = QString("%1的「Tavro共读」成就").arg(login["name"].text()),
                   .content = {},
                   .imageUrl = {},
                   .placeholderImage = ui::image("logo").toImage(),
                   .type = SharedItem::Other};
    const QString text = QString("我已参加Tavro共读【%1】天，坚持阅读让时间成为朋友。").arg(m_sumDate);
    // Filled in after the struct is built, because the text depends on the platform and on the
    // finished title.
    page.content = growth::achievementShareText(platform, page.title, text);
    UMManage::shareToSocialPlatform(SocialPlatform(platform), page);
}
