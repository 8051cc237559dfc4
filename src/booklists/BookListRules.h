// The rules of the book and book list screens that need no screen: what a list's owner may do, what a
// share says, how a book's status and score show, and when the list form may be sent.
#pragma once

#include "platform/ui/StyledText.h"

#include <QStringList>

struct ShuDanModel;

namespace booklists {

// The list's own `user_id` decides the add tile; the `user_id` of its `user_data` the edit button,
// the guide and the collect column.
bool ownsListForAdding(const ShuDanModel &list, const QString &loginId);
bool ownsListForActions(const ShuDanModel &list, const QString &loginId);

// The options of the owner's edit sheet, in order; none for a self-chosen list.
QStringList editSheetOptions(const QString &type);

// What a share to WeChat friends (1) or moments (2) of a list says.
struct ShareTexts {
    QString title;
    QString content;
};
ShareTexts wechatShareTexts(const QString &type, int platform, const QString &ownerName,
                            const QString &listName);

// The collect column's picture: collected for the owner and a collected list, empty to leave it as it was.
QString collectImage(bool ownsList, const QString &isFav);
// "%@收藏" with its last two characters larger and darker.
ui::StyledText collectCountText(const QString &favCount);

// The description area's height: folded 64 or 84, unfolded the text's height and 40.
double descriptionAreaHeight(double descHeight, bool expanded);

// "   豆瓣：" and at most the first three characters of the score.
ui::StyledText scoreText(const QString &score);

// How the book header's status button looks for a status; nullopt parts stay as they were.
struct StatusLook {
    QColor background;
    std::optional<QString> title;
    std::optional<QString> image; // Empty for none.
    std::optional<QColor> titleColor;
    QColor divider;
    QString arrow;
};
StatusLook statusLook(int status);

// The tabs of a book's page, "书单" and "共读", and their width.
QStringList bookTabs(bool hasLists, bool hasPlans);
double bookTabWidth(int tabs, double screenWidth);

// The height that the book's introduction is given: folded at first, and by the expand button.
double firstIntroHeight(double measured);
double toggledIntroHeight(double measured, bool expanded);

// The list form: "%@/150" with the number red above the limit, and whether "完成" takes taps.
ui::StyledText counterText(int length);
bool canFinishList(const QString &name, const QString &desc);
// The refusal of a name or description that is too long, or empty when both fit.
QString lengthRefusal(const QString &name, const QString &desc);

} // namespace booklists
