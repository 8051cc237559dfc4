/*
 * Builds a topic's page and keeps it in step with its list. viewDidLoad lays the picture under a
 * clear list and the bar and buttons over it, then the pager's refresh leads to request. The reply
 * for a first page also fills the header, through fillViewWithDataWithDic and, for a topic with a
 * picture, layoutViewsWithDesc; the notes go to the pager. Scrolling ends in scrolledTo, which
 * depends on m_isHasPic from that reply to place the picture, the bar and the bottom button.
 */
#include "writing/topics/TopicDetailController.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/Notifications.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/text/Format.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StyledText.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WeChatShareView.h"
#include "writing/topics/TopicRules.h"
#include "writing/topics/TopicWriteView.h"

namespace {

constexpr int fullPage = 10;
// The list starts at 64 and the white part of its header at 92 within it, so at rest that part
// begins at 156 and covers the last 4 of the picture.
constexpr double pictureHeight = 160;
constexpr double clearTop = 92; // Of the header, where the picture shows through.
// The folding limit of 92 plus the same 20 that a full label adds to its text, so folding and
// unfolding change the label by exactly what the header changes.
constexpr double foldedLabel = 112;
constexpr double deadBand = 25;

} // namespace

TopicDetailController::TopicDetailController(const route::TopicDetail &route) : m_topicStr(route.topic)
{
    // The note rows know the page of their own topic by its title.
    setTitle(m_topicStr);
    setNavigationBarHidden(true);
}

void TopicDetailController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    const double w = width();
    m_bgImageView = add<ui::ImageView>({0, 0, w, pictureHeight});

    // Added after the picture and given a clear background, so the picture shows through the empty
    // top of the header.
    m_myTableView = add<NoteListTableView>({0, 64, w, height() - 64}, NoteListTableView::Banded);
    m_myTableView->setBackgroundColor(theme::clear);
    m_myTableView->setShowsScrollIndicator(false);
    m_myTableView->onScroll = {this, [this] { scrolledTo(m_myTableView->contentOffset().y()); }};
    buildHeader();

    m_bottomButton = add<ui::Button>({0, height() - 50, w, 50}, "参与话题", ui::font(16), theme::white);
    m_bottomButton->setBackgroundColor(theme::green);
    m_bottomButton->onTap({this, [this](QPointF) { bottomButtonHandle(); }});

    // Transparent until the list moves up or a topic without a picture arrives. The back and share
    // buttons are added after it, so they stay on top when it fades in.
    m_navigationLabel = add<ui::View>({0, 0, w, 64}, theme::bar);
    m_navigationLabel->setAlpha(0);
    auto *title = m_navigationLabel->add<ui::Label>({60, 20, w - 120, 44}, m_topicStr, ui::boldFont(18),
                                                    theme::darkText, Qt::AlignCenter);
    title->setTouches(ui::View::Touches::Ignores);
    m_navigationLabel->insertBottomLine(0, theme::line);

    m_backButton = add<ui::Button>({15, 20, 40, 44}, "common_back");
    m_backButton->onTap({this, [this](QPointF) { pop(); }});
    m_shareButton = add<ui::Button>({w - 55, 20, 40, 44}, "book_packShare");
    m_shareButton->onTap({this, [this](QPointF) { shareButtonHandle(); }});

    // The pager must know its list and its request before the first refresh.
    m_pager.attach(m_myTableView, {.fullPage = fullPage, .showsFailure = true},
                   {this, &TopicDetailController::request});
    m_pager.refresh();
    // TopicWriteView posts this after a successful upload, so a new note leads to a reload from
    // the first page.
    NotificationCenter::observe(notice::TopicDetailCtrlRefresh, {this, [this] { refreshList(); }});
}

// Needs m_myTableView, which takes ownership of the header at the end; m_headerView stays as a
// plain pointer to it. The header remains hidden at height 0 until a reply brings a picture.
void TopicDetailController::buildHeader()
{
    const double w = width();
    auto header = std::make_unique<ui::View>();
    header->setFrame({0, 0, w, clearTop + 4});
    m_headerView = header.get();
    m_bgView = m_headerView->add<ui::View>({0, clearTop, w, 4}, theme::white);
    m_bgView->add<ui::View>({0, 0, w, 10}, theme::background);
    double topicHeight = 46;
    // A longer topic gets its measured height plus 30: 40 gives 70 instead of 46. The count, the
    // line and the description hang below this label, so its height has to be settled first.
    const double measured = ui::textSize(m_topicStr, ui::font(17), w - 30).height();
    if (measured > 17)
        topicHeight = measured + 30;
    m_topicLab =
        m_bgView->add<ui::Label>({15, 10, w - 30, topicHeight}, m_topicStr, ui::font(17), theme::green);
    m_topicLab->setNumberOfLines(0);
    m_numLab = m_bgView->add<ui::Label>({15, m_topicLab->bottom(), w - 30, 14}, QString(), ui::font(13),
                                        theme::lightText);
    m_descLine = m_bgView->add<ui::View>({15, m_numLab->bottom() + 15, w - 30, 0.5}, theme::line);
    m_descLabel = m_bgView->add<ui::Label>({14, m_numLab->bottom() + 15, w - 24, 0});
    m_descLabel->setNumberOfLines(0);
    m_moreButton = m_bgView->add<ui::Button>({(w - 100) / 2, 191, 100, 35}, "common_scale_down");
    m_moreButton->setImage("common_scale_up", ui::Button::Selected);
    m_moreButton->setHidden(true);
    m_moreButton->onTap({this, [this](QPointF) { showMoreDescLabel(); }});
    m_myTableView->setTableHeaderView(std::move(header));
    m_headerView->setHidden(true);
    m_headerView->setHeight(0);
}

void TopicDetailController::refreshList()
{
    m_pager.refresh();
}

// A refresh keeps what shows until its first page has come.
void TopicDetailController::request()
{
    NetWorkTools::postRequest("topic/info",
                              {{"title", topics::bareName(m_topicStr)}, {"page", m_pager.page()}},
                              {&m_pager, [this](const Value &reply) { showReply(reply); }},
                              {&m_pager, [this](const RequestFailure &) { m_pager.fail(); }});
}

// Just the first page fills the header; later pages add notes and leave a description as the
// reader folded or unfolded it.
void TopicDetailController::showReply(const Value &reply)
{
    const Value data = reply["data"];
    if (m_pager.isFirstPage())
        fillViewWithDataWithDic(data);
    m_pager.accept(m_myTableView->notes(), record::sharedList<QuestionModel>(data["list"]));
}

// Chooses between two looks by the picture's address. With a picture the header is shown and laid
// out; without one it collapses to nothing and the bar stays opaque, as scrolledTo changes its
// alpha just for topics with a picture.
void TopicDetailController::fillViewWithDataWithDic(const Value &data)
{
    m_numLab->setText(formatText("已有%@人参加", data["join_nums"].text()));
    m_topicId = data["id"].text();
    m_topicImageUrl = data["img"].text();
    m_topicContent = data["topic_content"].text();
    if (!m_topicImageUrl.isEmpty()) {
        m_isHasPic = true;
        m_bgImageView->setImageUrl(m_topicImageUrl);
        m_headerView->setHidden(false);
        layoutViewsWithDesc(m_topicContent);
        return;
    }
    m_isHasPic = false;
    m_backButton->setSelected(true);
    m_navigationLabel->setAlpha(1);
    m_headerView->setHidden(true);
    m_headerView->setHeight(0);
}

void TopicDetailController::layoutViewsWithDesc(const QString &desc)
{
    const double w = width();
    // Back to the bare heights first: the end of this method adds to them, and without the reset
    // the header would grow with each refresh.
    m_headerView->setHeight(clearTop + 4);
    m_bgView->setHeight(4);
    // A temporary record, used for its styled text and the height that goes with it.
    QuestionModel rendered;
    rendered.content = desc;
    const double h = rendered.contentHeight();
    m_descLabel->setText(rendered.content_mustr());
    const double top = m_numLab->bottom() + 15;
    double grows = 0;
    m_moreButton->setSelected(false);
    // With a one-line topic, top is 10 + 46 + 14 + 15 = 85. A text 60 high gets a label of 80 and
    // adds 170; one 150 high is cut to a label of 112 and adds 227, which leaves room for the
    // button.
    if (h <= topics::foldedDescription) {
        m_maxHeight = 0;
        m_descLabel->setFrame({14, top, w - 24, h + 20});
        m_moreButton->setHidden(true);
        grows = top + h + 25;
    } else {
        m_maxHeight = h;
        m_moreButton->setHidden(false);
        // Put back at its folded place, since an earlier unfolding may have moved it down.
        m_moreButton->setFrame({(w - 100) / 2, 191, 100, 35});
        m_descLabel->setFrame({14, top, w - 24, foldedLabel});
        grows = top + 142;
    }
    m_bgView->setHeight(m_bgView->height() + grows);
    m_headerView->setHeight(m_headerView->height() + grows);
}

// Meant for a folded description, as m_maxHeight is 0 for a short one, whose button is hidden. A
// text 150 high moves everything by 150 - 92 = 58, and the label goes from 112 to 170.
void TopicDetailController::showMoreDescLabel()
{
    const double d = m_maxHeight - topics::foldedDescription;
    const bool unfolding = !m_moreButton->isSelected();
    const double change = unfolding ? d : -d;
    m_bgView->setHeight(m_bgView->height() + change);
    m_headerView->setHeight(m_headerView->height() + change);
    m_descLabel->setHeight(unfolding ? m_maxHeight + 20 : foldedLabel);
    m_moreButton->setTop(m_moreButton->top() + change);
    m_moreButton->setSelected(unfolding);
}

void TopicDetailController::scrolledTo(double y)
{
    const double d = m_isHasPic ? y : y - 44;
    const double w = width();
    // Pulled down, the picture grows from its top edge and keeps its proportions: at d = -40 on a
    // width of 320 it is 200 high and 400 wide, starting at x = -40. The bar and the button are
    // left alone.
    if (d < 0) {
        const double h = pictureHeight - d;
        const double pictureWidth = h * w / pictureHeight;
        m_bgImageView->setFrame({(w - pictureWidth) / 2, 0, pictureWidth, h});
        return;
    }
    if (d > 0) {
        m_bgImageView->setFrame({0, -d, w, pictureHeight});
        if (m_isHasPic) {
            // The bar is opaque after 100 points: d = 50 gives 0.5. The back button changes its
            // look once past 20.
            const double a = std::min(d, 100.0) / 100;
            m_navigationLabel->setAlpha(a);
            m_backButton->setSelected(a > 0.2);
        }
    } else {
        m_bgImageView->setFrame({0, 0, w, pictureHeight});
        if (m_isHasPic) {
            m_navigationLabel->setAlpha(0);
            m_backButton->setSelected(false);
        }
        if (m_isHidden)
            setBottomButtonShown(true);
    }
    // Not in the bounce at the bottom: the list's content less the height of the screen.
    if (d - m_lastPosition > deadBand) {
        // Moves just when the band is crossed, so slow steps add up: from 0, a move to 20 does
        // nothing and one to 26 hides the button. After that it takes a way back of more than 25,
        // or a return to exactly 0, to show it again.
        m_lastPosition = d;
        if (!m_isHidden)
            setBottomButtonShown(false);
    } else if (m_lastPosition - d > deadBand && d < m_myTableView->contentSize().height() - height()) {
        m_lastPosition = d;
        if (m_isHidden)
            setBottomButtonShown(true);
    }
}

// m_isHidden follows in the completion, so isBottomButtonHidden tells the former state while the
// fade runs.
void TopicDetailController::setBottomButtonShown(bool shown)
{
    ui::animate(ui::Timing(0.1, shown ? ui::Timing::Curve::EaseOut : ui::Timing::Curve::EaseIn),
                [this, shown] { m_bottomButton->setAlpha(shown ? 1 : 0); },
                {this, [this, shown] { m_isHidden = !shown; }});
}

// The composer is made on the first tap and kept, so a draft outlives closing the panel.
void TopicDetailController::bottomButtonHandle()
{
    if (!m_topicWrite)
        m_topicWrite = add<TopicWriteView>(bounds(), m_topicStr);
    m_topicWrite->showInView(this);
    Analytics::event("Session_TopicWrite");
}

// Does nothing until a reply has brought the topic's id, which the shared link needs.
void TopicDetailController::shareButtonHandle()
{
    if (m_topicId.isEmpty())
        return;
    WeChatShareView::showInView(this, {this, &TopicDetailController::share});
}

void TopicDetailController::share(int platform)
{
    const auto target = SocialPlatform(platform);
    PageShare share = topics::topicShare(target, SaveInfo::getLoginModel().name(), m_topicStr, m_topicContent,
                                         topics::topicLink(SaveInfo::getHost(), m_topicId), m_topicImageUrl);
    share.placeholderImage = ui::image("logo").toImage();
    UMManage::shareToSocialPlatform(target, share);
}
