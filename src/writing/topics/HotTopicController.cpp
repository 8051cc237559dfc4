/*
 * Lists the hot topics, loaded page by page through m_pager, which calls hotTopicData for a page
 * and is told of the outcome by accept or fail. showTopics keeps m_dataSource and m_heights in
 * step, one height per topic, and the table reads both by row. The picture height is worked out
 * once, before the table exists, and serves the cells as well as the measured heights.
 */
#include "writing/topics/HotTopicController.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "writing/topics/TopicRules.h"

namespace {

// A first page of ten may have more behind it.
constexpr int fullPage = 10;

// A topic's cell: picture, description of at most two lines and the count below. The picture
// height is fixed when the cell is made; the width follows the table.
class HotTopicCell : public ui::View
{
public:
    explicit HotTopicCell(double pictureHeight) : m_pictureHeight(pictureHeight)
    {
        m_topicImageView = add<ui::ImageView>({10, 10, 0, pictureHeight});
        m_topicImageView->setBackgroundColor(ui::rgb(0xFAFAFA));
        m_topicDescLabel = add<ui::Label>({}, QString(), ui::font(14), ui::rgb(0x333333));
        m_topicDescLabel->setNumberOfLines(2);
        m_peoplesNumberLabel = add<ui::Label>({}, QString(), ui::font(13), ui::rgb(0x999999));
    }

    HotTopicCell *setTopicDic(const Value &topic)
    {
        m_topicImageView->setImageUrl(topic["img"].text());
        m_topicDescLabel->setText(topic["topic_content"].text());
        m_peoplesNumberLabel->setText(formatText("%@人参加", topic["join_nums"].text()));
        // The description's height depends on its text, so a reused cell is laid out again here
        // even though its own size may not have changed.
        layoutSubviews();
        return this;
    }

protected:
    void layoutSubviews() override
    {
        // With a width of 375 and a picture 150 high, the picture is 355 wide and ends at 160. The
        // description starts at 170, and if it is 34 high the count takes 204 to 237.
        const double w = width() - 20;
        m_topicImageView->setFrame({10, 10, w, m_pictureHeight});
        const double text = m_topicDescLabel->sizeThatFits(w).height();
        m_topicDescLabel->setFrame({10, m_topicImageView->bottom() + 10, w, text});
        m_peoplesNumberLabel->setFrame({10, m_topicDescLabel->bottom(), w, 33});
    }

private:
    double m_pictureHeight;
    ui::ImageView *m_topicImageView;
    ui::Label *m_topicDescLabel;
    ui::Label *m_peoplesNumberLabel;
};

} // namespace

HotTopicController::HotTopicController(const route::HotTopics &)
{
    setTitle("热门话题");
}

void HotTopicController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_imgHeight = topics::pictureHeight(width());
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(m_dataSource.size()); },
                        .height = [this](ui::IndexPath at) { return m_heights.value(at.row); },
                        .cell =
                            [this](ui::IndexPath at) {
                                auto *cell = m_table->dequeue<HotTopicCell>(m_imgHeight);
                                cell->setBackgroundColor(theme::white);
                                return cell->setTopicDic(m_dataSource.value(at.row));
                            },
                        .select = [this](ui::IndexPath at) { openTopic(at.row); }});
    // The table must have its source before this, as the refresh below starts the loading.
    m_pager.attach(m_table, {.fullPage = fullPage, .showsFailure = true},
                   {this, &HotTopicController::hotTopicData});
    m_pager.refresh();
}

void HotTopicController::hotTopicData()
{
    hud::showBusy({}, this);
    NetWorkTools::postRequest("hot/list", {{"page", m_pager.page()}},
                              {&m_pager, [this](const Value &reply) { showTopics(reply); }},
                              {&m_pager, [this](const RequestFailure &) {
                                   hud::hideBusy(this);
                                   m_pager.fail();
                               }});
}

void HotTopicController::showTopics(const Value &reply)
{
    hud::hideBusy(this);
    QList<Value> page;
    for (const Value &item : reply["data"].list())
        if (item.isDict())
            page.append(item);
    // The cell keeps 10 points free on either side, so the text is measured at the same width, 355
    // on a screen of 375.
    const double textWidth = width() - 20;
    for (const Value &item : page)
        m_heights.append(topics::hotTopicRowHeight(
            ui::textSize(item["topic_content"].text(), ui::font(13), textWidth).height(), m_imgHeight));
    m_dataSource += page;
    // Comes after both lists have grown, so a table that reads them from here on finds a height
    // for every topic. The size counts only entries that are dictionaries: ten entries with one
    // other among them count as 9.
    m_pager.accept(page.size());
    if (m_dataSource.isEmpty())
        showNullViewWithText("暂无热门话题");
}

void HotTopicController::openTopic(int row)
{
    // A row outside the list gives a default value and so an empty title. Such a row, like a topic
    // without a title, opens nothing and sends no event.
    const QString topic = m_dataSource.value(row)["topic_title"].text();
    if (topic.isEmpty())
        return;
    Analytics::event("Discover_HotTopic_Select");
    push(route::TopicDetail{.topic = topic});
}
