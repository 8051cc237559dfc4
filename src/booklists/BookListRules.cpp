/*
 * Turns plain values such as list types, statuses, scores and lengths into the texts, colours and
 * sizes that the book and list screens show. The functions keep no state and don't call one
 * another, so they can be used in any order. Types, flags and scores come as strings, and values
 * that a function doesn't know fall through to an empty or neutral answer.
 */
#include "booklists/BookListRules.h"

#include "foundation/records/ShuDanModel.h"

#include <algorithm>

namespace booklists {

namespace {

constexpr QColor green = ui::rgb(0x2EB66A);
constexpr QColor tickGreen = ui::rgb(0x17C052);
constexpr QColor lineGreen = ui::rgb(0x3DD571);
constexpr int nameLimit = 20;
constexpr int descLimit = 150;

} // namespace

// Without the empty check, a reader who isn't logged in would own a list whose user_id is empty
// too.
bool ownsListForAdding(const ShuDanModel &list, const QString &loginId)
{
    return !loginId.isEmpty() && list.user_id == loginId;
}

bool ownsListForActions(const ShuDanModel &list, const QString &loginId)
{
    return !loginId.isEmpty() && list.user_data.user_id == loginId;
}

QStringList editSheetOptions(const QString &type)
{
    if (type == "10")
        return {"删除图书", "删除书单", "编辑信息"};
    if (type == "1" || type == "2")
        return {"删除图书"};
    return {};
}

// Platform 1 gets a title with the owner's name as content. Any other value gets an empty title
// and everything in the content: type "1" of owner A gives "分享书单：A想读的书-A".
ShareTexts wechatShareTexts(const QString &type, int platform, const QString &ownerName,
                            const QString &listName)
{
    QString subject;
    if (type == "1")
        subject = ownerName + "想读的书";
    else if (type == "2")
        subject = ownerName + "已读的书";
    else
        subject = listName;
    if (platform == 1)
        return {"分享书单：" + subject, ownerName};
    return {{}, "分享书单：" + subject + "-" + ownerName};
}

QString collectImage(bool ownsList, const QString &isFav)
{
    if (ownsList || isFav == "1")
        return "shudandetail_collectionSelected";
    if (isFav == "0")
        return "shudandetail_collectionNormal";
    return {};
}

ui::StyledText collectCountText(const QString &favCount)
{
    // The suffix is two characters long, so the second style starts at length - 2 even when the
    // count is empty.
    ui::StyledText text(favCount + "收藏", {.font = ui::font(12), .color = theme::lightText});
    text.setStyle(text.length() - 2, 2, {.font = ui::font(14), .color = theme::greyText});
    return text;
}

double descriptionAreaHeight(double descHeight, bool expanded)
{
    if (expanded)
        return descHeight + 40;
    return descHeight > 24 ? 84 : 64;
}

ui::StyledText scoreText(const QString &score)
{
    const QString head = "   豆瓣：";
    // Cut, not rounded: "8.75" shows as 8.7.
    ui::StyledText text(head + score.left(3));
    text.setStyle(0, int(head.size()), {.font = ui::font(11), .color = theme::lightText});
    text.setStyle(int(head.size()), text.length() - int(head.size()),
                  {.font = ui::font(15), .color = lineGreen});
    return text;
}

StatusLook statusLook(int status)
{
    switch (status) {
    case 0:
        // The empty QString takes the picture away, whereas the nullopt in the default case leaves
        // the present one alone.
        return {green, "想读", QString(), theme::white, theme::white, "book_detail_jiaotou"};
    case 1:
        return {theme::white, "想读", "book_detail_duihao", tickGreen, lineGreen, "book_detail_jiaotou2"};
    case 2:
        return {theme::white, "已读", "book_detail_duihao", tickGreen, lineGreen, "book_detail_jiaotou2"};
    default:
        return {theme::white, std::nullopt, std::nullopt, std::nullopt, lineGreen, "book_detail_jiaotou2"};
    }
}

QStringList bookTabs(bool hasLists, bool hasPlans)
{
    QStringList tabs;
    if (hasLists)
        tabs << "书单";
    if (hasPlans)
        tabs << "共读";
    return tabs;
}

double bookTabWidth(int tabs, double screenWidth)
{
    // The extra 1 leaves a tab's worth of space free and avoids dividing by zero. Two tabs on a
    // width of 375 would get 125 each and are capped at 75.
    return std::min(screenWidth / (tabs + 1), 75.0);
}

double firstIntroHeight(double measured)
{
    return std::min(measured, 40.0);
}

double toggledIntroHeight(double measured, bool expanded)
{
    // Folding again gives 45, not the 40 of firstIntroHeight: a text of 100 goes 40, 100, 45.
    return expanded || measured < 45 ? measured : 45;
}

ui::StyledText counterText(int length)
{
    const QString text = QString("%1/%2").arg(length).arg(descLimit);
    if (length <= descLimit)
        return ui::StyledText(text);
    ui::StyledText styled(text, {.color = theme::darkText});
    // The 4 is the length of "/150", so "151/150" has its first three characters in red. It must
    // change if descLimit gets another number of digits.
    styled.setStyle(0, int(text.size()) - 4, {.color = ui::rgb(0xFF0000)});
    return styled;
}

bool canFinishList(const QString &name, const QString &desc)
{
    // Length doesn't matter here; lengthRefusal judges that.
    return !name.isEmpty() && !desc.isEmpty();
}

QString lengthRefusal(const QString &name, const QString &desc)
{
    // Exactly 20 passes. QString counts UTF-16 units, so many emoji take two. The refusals spell
    // the limits out and must change with the constants.
    if (name.size() > nameLimit)
        return "20字以内";
    if (desc.size() > descLimit)
        return "150字以内";
    return {};
}

} // namespace booklists
