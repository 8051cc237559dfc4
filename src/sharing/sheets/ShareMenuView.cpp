/*
 * Puts a note's share targets in row 0 of the sheet and its menu in row 1, each with its own
 * callback. The note's type picks the menu and is kept, because the favourite's tag depends on it
 * when its look changes later.
 */
#include "sharing/sheets/ShareMenuView.h"

#include "platform/core/Environment.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"

namespace {

int favouriteTag(ShareMenuView::Type type)
{
    // 210 is the favourite on another's note but edit on the user's own, so a tag means nothing
    // without the type.
    return type == ShareMenuView::Type::OwnNote ? 230 : 210;
}

} // namespace

QList<ShareTarget> noteMenuItems(ShareMenuView::Type type)
{
    if (type == ShareMenuView::Type::OwnNote)
        return {{"编辑", "session_menu_edit", 210},
                {"删除", "session_menu_delete", 220},
                {"收藏", "session_menu_collect", 230},
                {"投稿", "session_menu_contribute", 240}};
    return {{"收藏", "session_menu_collect", 210}, {"举报", "session_menu_report", 220}};
}

// The menu is built from the parameter, as m_type is set only after the base class.
ShareMenuView::ShareMenuView(Type type, Callback<int> onShare, Callback<int> onMenu)
    : ShareSheet("分享到", {{allShareTargets(), Callback<int>(app(),
                                                              [onShare](int number) {
                                                                  Analytics::event("Session_NoteShare");
                                                                  onShare(number);
                                                              })},
                            {noteMenuItems(type), std::move(onMenu)}}),
      m_type(type)
{}

void ShareMenuView::setCollButtonStatu(bool isCollected)
{
    // Row 1 has to be named: the default row 0 holds the share targets.
    if (ui::Button *button = item(favouriteTag(m_type), 1)) {
        button->setImage(isCollected ? "session_menu_cancleCollect" : "session_menu_collect");
        button->setTitle(isCollected ? "取消收藏" : "收藏");
    }
}

ShareMenuView *ShareMenuView::showInView(ui::View *view, std::unique_ptr<ShareMenuView> sheet)
{
    return Popup::show(std::move(sheet), view);
}
