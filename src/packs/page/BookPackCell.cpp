#include "packs/page/BookPackCell.h"

#include "foundation/widgets/lists/BaseInternalTableView.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

BookPackCell::BookPackCell(double height) : ui::View(theme::background)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, height});
    m_pager = add<ui::ScrollView>({0, 0, W, height});
    m_pager->setContentSize({3 * W, height});
    m_pager->setPagingEnabled(true);
    m_pager->setBounces(false);
    m_pager->setShowsScrollIndicator(false);
    m_pager->didScroll.add({this, [this] { contentDidScroll(m_pager->contentOffset().x()); }});
    m_pager->didEndScrolling.add({this, [this] {
                                      if (!m_pager->isDragging())
                                          contentDidEndScroll(m_pager->contentOffset().x());
                                  }});
    for (int i = 0; i < 3; ++i) {
        auto list = std::make_unique<BaseInternalTableView>();
        list->setFrame({i * W, 0, W, height});
        list->setBackgroundColor(theme::background);
        list->setSource({.owner = this,
                         .rows = [](int) { return 0; },
                         .height = [](ui::IndexPath) { return 0.0; },
                         .cell = [](ui::IndexPath) { return static_cast<ui::View *>(nullptr); }});
        m_pages[i] = m_pager->content()->add(std::move(list));
    }
    addEmptyState(0, "领读内容还在路上");
    addEmptyState(1, "目前还没有人参与讨论");
    addEmptyState(2, "目前还没有人发表笔记");
}

void BookPackCell::addEmptyState(int index, const QString &text)
{
    const double W = ui::screenWidth;
    auto *empty = m_pager->content()->add<ui::View>({index * W, 0, W, height()}, theme::white);
    empty->setObjectName(QString("book_pack_null_%1").arg(index));
    double top = 82;
    if (index > 0) {
        auto *picture =
            empty->add<ui::ImageView>({(W - 90) / 2, 82, 90, 90}, QString("book_pack_null_%1").arg(index));
        top = picture->bottom() + 15;
    }
    auto *label = empty->add<ui::Label>({(W - 150) / 2, top, 150, 15}, text, ui::font(14), theme::lightText);
    label->setAlignment(Qt::AlignCenter);
    m_empty[index] = empty;
}

void BookPackCell::setBagModel(const BookBagModel &pack)
{
    m_pack = pack;
    showLesson();
}

// Until the lesson's own tab is in place, its page names the pack that it will show.
void BookPackCell::showLesson()
{
    if (!m_empty[0])
        return;
    const auto labels = m_empty[0]->subviews();
    if (!labels.isEmpty())
        if (auto *label = dynamic_cast<ui::Label *>(labels.first()))
            label->setText(m_pack.title.isEmpty() ? QString("领读内容还在路上") : m_pack.title);
}

void BookPackCell::setNoteArr(const PackNotes &notes)
{
    m_notes = notes;
    m_pages[2]->reloadData();
    if (!notes.isEmpty() && m_empty[2])
        m_empty[2]->removeFromSuperview();
}

void BookPackCell::setHotComArr(const PackComments &comments)
{
    m_hot = comments;
    m_pages[1]->reloadData();
}

void BookPackCell::setRecComArr(const PackComments &comments)
{
    m_newest = comments;
    m_pages[1]->reloadData();
    if (!comments.isEmpty() && m_empty[1])
        m_empty[1]->removeFromSuperview();
}

void BookPackCell::scrollToIndex(int index)
{
    m_pager->setContentOffset({index * ui::screenWidth, 0}, true);
}
