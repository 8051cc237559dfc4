/*
 * Lets the user pick a hot topic's title as a tag, from a list that m_pager loads page by page
 * through fetchTopics. A pick goes to the opener's select callback first and then closes the
 * screen; the left navigation item only closes it. Both ways end with the dismiss callback, so the
 * opener hears of the closing whether or not a topic was picked.
 */
#include "writing/topics/SelectTopicController.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

// Used for the table's rows and for the height of the label in a new cell, so the two agree from
// the start.
constexpr double rowHeight = 50;

class TopicCell : public ui::View
{
public:
    TopicCell() : ui::View(theme::white)
    {
        m_title = add<ui::Label>({15, 0, 0, rowHeight}, QString(), ui::font(15), theme::greyText);
        insertBottomLine(15, theme::line);
    }

    TopicCell *show(const QString &title)
    {
        m_title->setText(title);
        return this;
    }

protected:
    // The label is made with no width and gets it here. Its origin stays at 15, so a cell 375 wide
    // gives it 345 and leaves 15 free on the right too.
    void layoutSubviews() override { m_title->setSize({width() - 30, height()}); }

private:
    ui::Label *m_title;
};

// The label begins at 10 and is 30 high, which leaves 10 below it in the header height of 50 given
// to the table.
class TopicHeader : public ui::View
{
public:
    TopicHeader() : ui::View(theme::background)
    {
        add<ui::Label>({14, 10, 100, 30}, "热门话题", ui::font(16), theme::greyText);
    }
};

} // namespace

SelectTopicController::SelectTopicController(const route::SelectTopic &route)
    : m_selectTopicBlock(route.onSelect), m_topicDismissBlock(route.onDismiss)
{
    setTitle("添加标签");
}

void SelectTopicController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initLeftNavigationBarWithTitle("取消");
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(m_topicArr.size()); },
                        .height = [](ui::IndexPath) { return rowHeight; },
                        .cell =
                            [this](ui::IndexPath at) {
                                return m_table->dequeue<TopicCell>()->show(m_topicArr.value(at.row));
                            },
                        .headerHeight = [](int) { return 50.0; },
                        .header = [this](int) { return m_table->dequeue<TopicHeader>(); },
                        .select = [this](ui::IndexPath at) { selectTopic(at.row); }});
    // No page is the last: the footer stays under the list, and an empty page only adds nothing.
    m_pager.attach(m_table, {.fullPage = 0}, {this, &SelectTopicController::fetchTopics});
    // Asks for the first page, so the table, its source and the pager's callback must all be in
    // place by now.
    m_pager.refresh();
}

void SelectTopicController::fetchTopics()
{
    NetWorkTools::postRequest("hot/list", {{"page", m_pager.page()}},
                              {&m_pager, [this](const Value &reply) { showTopics(reply); }},
                              {&m_pager, [this](const RequestFailure &) {
                                   m_pager.fail();
                                   // The message is for an empty list only. If a later page fails,
                                   // the topics already loaded stay in view and can still be
                                   // picked.
                                   if (m_topicArr.isEmpty())
                                       showNullViewWithText("热门话题没有加载出来，请稍后再试");
                               }});
}

void SelectTopicController::showTopics(const Value &reply)
{
    // A message left by an earlier failure would otherwise stay up over the topics that have now
    // come.
    hiddenNullText();
    QStringList page;
    for (const Value &item : reply["data"].list())
        if (item.isDict())
            page << item["topic_title"].text();
    // The pager is given the list itself along with the new titles; no other code here fills
    // m_topicArr.
    m_pager.accept(m_topicArr, page);
}

void SelectTopicController::selectTopic(int row)
{
    // Indexing a list outside its range is not allowed, so a row that does not exist is turned
    // away before the lookup, and the screen stays open.
    if (row < 0 || row >= m_topicArr.size())
        return;
    const QString topic = m_topicArr[row];
    if (m_selectTopicBlock)
        m_selectTopicBlock(topic);
    // Told once the picker has gone, with the opener in front again.
    dismiss(true, m_topicDismissBlock);
}

void SelectTopicController::leftItemAction()
{
    dismiss(true, m_topicDismissBlock);
}
