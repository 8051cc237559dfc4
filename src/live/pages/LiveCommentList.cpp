#include "live/pages/LiveCommentList.h"

#include "live/MovieModel.h"
#include "live/views/MovieCell.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

LiveCommentList::LiveCommentList(ui::View &screen, const ui::Rect &frame)
{
    m_table = screen.add<ui::TableView>(frame);
    m_table->setBackgroundColor(ui::rgb(0xE6E6E6));
    m_table->setContentInset({0, 0, 0, 40});
    m_table->setSource(
        {.owner = this,
         .rows = [this](int) { return int(m_onlistMsgArray->size()); },
         .height = [this](ui::IndexPath at) { return (*m_onlistMsgArray)[at.row]->cellHeight(); },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             return m_table->dequeue<MovieCell>()->show((*m_onlistMsgArray)[at.row]);
         }});
}

void LiveCommentList::getLatest(const QString &liveID)
{
    m_msgArray.clear();
    m_hostMsgArray.clear();
    m_heldLayouts.clear();
    NetWorkTools::postRequest("live/comment_list", {{"live_id", liveID}},
                              {this, [this](const Value &reply) {
                                   // The newest first.
                                   for (const Value &item : reply["data"].list()) {
                                       if (!item.isDict())
                                           continue;
                                       auto model = MovieModel::from(item);
                                       keepIfWaiting(model);
                                       // Before what the channel has brought, the oldest first.
                                       m_heldLayouts.push_front(model);
                                       m_msgArray.prepend(model);
                                       if (model->type == "1" || model->type == "2")
                                           m_hostMsgArray.prepend(model);
                                   }
                                   releaseOlderLayouts();
                                   dropOldest();
                                   m_onlistMsgArray = &m_msgArray;
                                   m_table->reloadData();
                               }});
}

void LiveCommentList::append(const Value &item)
{
    auto model = MovieModel::from(item);
    keepIfWaiting(model);
    holdLayout(model);
    m_msgArray.append(model);
    if (model->type == "1" || model->type == "2")
        m_hostMsgArray.append(model);
}

// Comments only ever come at the end, so the table asks about the new rows alone, unless old ones were
// dropped or a picture has come since the last reload and changed the height of its row. Rows dropped
// from the top take the offset with them, so that what the reader looks at stays where it is.
void LiveCommentList::showAppended()
{
    const Dropped dropped = dropOldest();
    const size_t waiting = m_waitingPictures.size();
    std::erase_if(m_waitingPictures, [](const std::weak_ptr<MovieModel> &each) {
        const auto model = each.lock();
        return !model || !model->isWaitingForPicture();
    });
    if (dropped.rows > 0) {
        const double offset = m_table->contentOffset().y();
        m_table->reloadData();
        m_table->setContentOffset({0, std::max(offset - dropped.height, -m_table->contentInset().top())});
    } else if (m_waitingPictures.size() == waiting) {
        m_table->appendRows();
    } else {
        m_table->reloadData();
    }
    scrollToNewest(true);
}

LiveCommentList::Dropped LiveCommentList::dropOldest()
{
    Dropped shown;
    for (QList<std::shared_ptr<MovieModel>> *list : {&m_msgArray, &m_hostMsgArray}) {
        if (list->size() <= keptComments)
            continue;
        const qsizetype dropped = list->size() - (keptComments - droppedAtOnce);
        if (list == m_onlistMsgArray) {
            shown.rows = dropped;
            for (qsizetype row = 0; row < dropped; ++row)
                shown.height += (*list)[row]->cellHeight();
        }
        list->remove(0, dropped);
    }
    return shown;
}

// A picture that comes changes its row's height: the table is drawn again at once, so that the row does
// not keep its placeholder until the next comment, and a list that showed its newest row still does.
void LiveCommentList::keepIfWaiting(const std::shared_ptr<MovieModel> &model)
{
    if (!model->isWaitingForPicture())
        return;
    m_waitingPictures.push_back(model);
    model->pictureCame = {this, [this] {
                              const double end = m_table->contentSize().height() - m_table->height();
                              const bool showsNewest = m_table->contentOffset().y() >= end - 1;
                              m_table->reloadData();
                              if (showsNewest)
                                  scrollToNewest(false);
                          }};
}

void LiveCommentList::holdLayout(const std::shared_ptr<MovieModel> &model)
{
    m_heldLayouts.push_back(model);
    releaseOlderLayouts();
}

void LiveCommentList::releaseOlderLayouts()
{
    while (m_heldLayouts.size() > keptLayouts) {
        if (const auto older = m_heldLayouts.front().lock())
            older->takeRowLayout();
        m_heldLayouts.pop_front();
    }
}

void LiveCommentList::scrollToNewest(bool animated)
{
    const double overflow = m_table->contentSize().height() - m_table->height();
    if (overflow > 0)
        m_table->setContentOffset({0, overflow}, animated ? 0.25 : 0.0);
    else
        m_table->setContentOffset({0, -m_table->contentInset().top()});
}

void LiveCommentList::setFilter(bool on)
{
    m_isFilter = on;
    m_onlistMsgArray = on ? &m_hostMsgArray : &m_msgArray;
    m_table->reloadData();
    if (!m_onlistMsgArray->isEmpty())
        scrollToNewest(false);
}

// The first row starts below what lies over the table's top and only scrolls under it.
void LiveCommentList::setTopInset(double inset)
{
    QMarginsF margins = m_table->contentInset();
    margins.setTop(inset);
    m_table->setContentInset(margins);
    if (m_table->contentOffset().y() > -inset)
        m_table->setContentOffset({0, -inset});
}
