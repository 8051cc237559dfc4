#include "packs/page/BookPackCell.h"

#include "foundation/widgets/lists/BaseInternalTableView.h"
#include "packs/tabs/PackContentTableView.h"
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
    auto lesson = std::make_unique<PackContentTableView>();
    lesson->setFrame({0, 0, W, height});
    m_lesson = m_pager->content()->add(std::move(lesson));
    m_pages[0] = m_lesson;
    for (int i = 1; i < 3; ++i) {
        auto list = std::make_unique<BaseInternalTableView>();
        list->setFrame({i * W, 0, W, height});
        list->setBackgroundColor(theme::background);
        list->setSource({.owner = this,
                         .rows = [](int) { return 0; },
                         .height = [](ui::IndexPath) { return 0.0; },
                         .cell = [](ui::IndexPath) { return static_cast<ui::View *>(nullptr); }});
        m_pages[i] = m_pager->content()->add(std::move(list));
    }
    addEmptyState(1, "目前还没有人参与讨论");
    addEmptyState(2, "目前还没有人发表笔记");
}

void BookPackCell::addEmptyState(int index, const QString &text)
{
    const double W = ui::screenWidth;
    auto *empty = m_pager->content()->add<ui::View>({index * W, 0, W, height()}, theme::white);
    empty->setObjectName(QString("book_pack_null_%1").arg(index));
    auto *picture =
        empty->add<ui::ImageView>({(W - 90) / 2, 82, 90, 90}, QString("book_pack_null_%1").arg(index));
    auto *label = empty->add<ui::Label>({(W - 150) / 2, picture->bottom() + 15, 150, 15}, text, ui::font(14),
                                        theme::lightText);
    label->setAlignment(Qt::AlignCenter);
    m_empty[index] = empty;
}

void BookPackCell::setBagModel(const BookBagModel &pack)
{
    m_pack = pack;
    m_lesson->setData(m_response);
    m_lesson->setBagModel(pack);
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
