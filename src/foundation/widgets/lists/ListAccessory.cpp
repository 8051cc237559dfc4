/*
 * Moves a view with its list by recomputing its frame on each scroll and content size change.
 */
#include "foundation/widgets/lists/ListAccessory.h"

ListAccessory::ListAccessory(ui::ScrollView *list) : m_list(list)
{
    setTouches(Touches::Passes);
    list->didScroll.add({this, &ListAccessory::followContent});
    list->didChangeContentSize.add({this, &ListAccessory::followContent});
}

void ListAccessory::followContent()
{
    // A top of 600 at offset 450 gives y = 150.
    setFrame({0, topInContent() - m_list->contentOffset().y(), m_list->width(), height()});
}

void ListAccessory::addRoom(double above, double below)
{
    m_list->setContentInset(m_list->contentInset() + QMarginsF(0, above, 0, below));
}
