/*
 * Shows one list's name and collect count, and reports a tap on its add button through
 * ClickAddButtonBlock. The button's state is separate from the list's data: setListInfo does not
 * touch it, so an owner that reuses a row has to call setAddBtnSelect too.
 */
#include "booklists/book/BookDetailListCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

BookDetailListCell::BookDetailListCell() : View(theme::white)
{
    const double w = ui::screenWidth;
    m_name = add<ui::Label>({14, 15, w - 28, 20}, QString(), ui::font(16), theme::darkText);
    m_count = add<ui::Label>({14, 40, w - 28, 15}, QString(), ui::font(13), theme::lightText);
    m_add = add<ui::Button>({w - 55, 10, 50, 50}, "book_detail_tianjiao");
    m_add->setImage("book_detail_duihao", ui::Button::Selected);
    m_add->setObjectName("book_list_collect");
    m_add->onTap({this, [this] {
                      // A selected button ignores taps, so a list is reported once and cannot be
                      // uncollected from here.
                      if (m_add->isSelected())
                          return;
                      m_add->setSelected(true);
                      ClickAddButtonBlock(m_listInfo["id"].text());
                  }});
    insertBottomLine(14, theme::line);
}

BookDetailListCell *BookDetailListCell::setListInfo(const Value &listInfo)
{
    // The row keeps showing its previous list.
    if (listInfo.isNull())
        return this;
    m_listInfo = listInfo;
    m_name->setText(listInfo["name"].text());
    m_count->setText(QString("%1人收藏").arg(listInfo["fav_count"].text()));
    return this;
}

void BookDetailListCell::setAddBtnSelect(bool selected)
{
    m_add->setSelected(selected);
}
