/*
 * Runs the page of one book list: it loads the list, shows its books in a grid and handles
 * collecting, sharing, editing and deleting. fill turns the reply into m_list and m_tiles and
 * builds the grid once; later actions change those fields and then redraw through layoutGrid or
 * reloadData, because the grid reads m_tiles each time it asks for a cell. Deleting books is a
 * mode held in m_deleting, entered by startDeleting and left by finishDeleting, and it changes
 * what a tap on a tile does.
 */
#include "booklists/list/ShuDanDetailController.h"

#include "booklists/BookListRules.h"
#include "booklists/list/ShuDanDetailCollectionCell.h"
#include "booklists/list/ShuDanHeaderView.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridView.h"
#include "services/bridges/UMManage.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WeChatShareView.h"

#include <cmath>

namespace {

constexpr double footerHeight = 100;
constexpr double editingBarHeight = 88;

// An empty description gives an empty text, which measureDescription takes as nothing to measure.
ui::StyledText descriptionText(const QString &desc)
{
    if (desc.isEmpty())
        return {};
    // Three ideographic spaces leave the room of the "简介" tag on the first line.
    ui::StyledText text(QString(3, QChar(0x3000)) + desc, {.font = ui::font(14), .color = theme::darkText});
    text.setLineSpacing(5);
    return text;
}

} // namespace

ShuDanDetailController::ShuDanDetailController(const route::ShuDanDetail &route) : m_route(route) {}

QSizeF ShuDanDetailController::tileSize(double screenWidth)
{
    // Three tiles share a row: 70 is two gaps of 35 and 50 is two side insets of 25, the same
    // values the grid layout uses. A 375-point screen gives 85 by 120 + 55 = 175. Rounding down
    // keeps the third tile from spilling into the next row.
    const double width = std::floor(float(screenWidth - 70 - 50) / 3);
    return {width, width / (85.0 / 120) + 55};
}

void ShuDanDetailController::viewDidLoad()
{
    m_tileSize = tileSize(ui::screenWidth);
    setBackgroundColor(theme::background);
    NetWorkTools::postRequest("booklist/info", {{"book_list_id", m_route.id}},
                              {this, &ShuDanDetailController::fill},
                              {this, &ShuDanDetailController::showLoadFailure});
}

void ShuDanDetailController::viewDidDisappear()
{
    // Until the page is filled it knows nothing of the list, so it says nothing.
    if (m_filled)
        m_route.onDisappear(m_list.is_fav == "1");
}

// Decides whether the add tile leads the grid and whether a picked book is inserted into it.
// Editing and collecting follow the separate rule in ownsForActions.
bool ShuDanDetailController::ownsForAdding() const
{
    return booklists::ownsListForAdding(m_list, SaveInfo::getLoginID());
}

// Those who own the list by this rule get the edit button and cannot collect the list.
bool ShuDanDetailController::ownsForActions() const
{
    return booklists::ownsListForActions(m_list, SaveInfo::getLoginID());
}

void ShuDanDetailController::fill(const Value &reply)
{
    m_list = ShuDanModel::from(reply["data"]);
    // Kept beside m_list because the editor is opened with it and applyEdit may replace it.
    m_isPub = reply["data"]["is_pub"].text();
    setTitle(m_list.name);
    // A working copy: adding, marking and deleting books change m_tiles, while
    // m_list.book_list_data stays as loaded.
    m_tiles = m_list.book_list_data;
    // The add tile is a BookModel with showBook set, always at index 0. Code that counts, deletes
    // or compares books has to skip it.
    if (ownsForAdding())
        m_tiles.prepend(BookModel{.showBook = true});
    if (ownsForActions() && m_list.type != "3") {
        // The app version is part of the key, so a guide seen in one version does not count as
        // seen in the next.
        const QString guideKey = "guide_shudandetail_" + app()->deployment().appVersion;
        if (!UserDefaults::has(guideKey))
            open(route::CoachMarks{.kind = route::CoachMarks::Kind::BookList});
        ui::Button *edit = initRightNavigationBarWithImage("shudandetail_edit");
        edit->setSize({44, 44});
        edit->setObjectName("shudandetail_edit");
    }
    // A list of type "3" has neither header nor description, so m_header stays null for it.
    m_isSubscribe = m_list.type == "3";
    if (!m_isSubscribe)
        measureDescription();
    // From here on viewDidDisappear may report whether the list is collected.
    m_filled = true;

    if (!m_grid) {
        m_grid = add<ui::GridView>(bounds(), ui::GridLayout{.itemSize = m_tileSize,
                                                            .lineSpacing = 0,
                                                            .itemSpacing = 35,
                                                            .inset = {25, 0, 25, 0}});
        m_grid->setBackgroundColor(theme::white);
        if (!m_isSubscribe) {
            auto header = std::make_unique<ShuDanHeaderView>();
            header->onOwner = {this, [this] { push(route::OtherUser{.id = m_list.user_data.user_id}); }};
            header->onShare = {this, &ShuDanDetailController::openShareSheet};
            header->onCollect = {this, &ShuDanDetailController::collect};
            header->onExpand = {this, &ShuDanDetailController::toggleDescription};
            m_header = m_grid->setGridHeaderView(std::move(header));
        }
        m_grid->setGridFooterView(std::make_unique<ui::View>(theme::white))->setHeight(footerHeight);
        // The callbacks read m_tiles and m_deleting when called, so changing those fields and
        // reloading is enough to refresh the grid.
        m_grid->setSource({.owner = this,
                           .items = [this] { return int(m_tiles.size()); },
                           .cell = [this](int index) -> ui::View * {
                               return m_grid->dequeue<ShuDanDetailCollectionCell>()->show(m_tiles[index],
                                                                                          m_deleting);
                           },
                           .select = [this](int index) { tapTile(index); }});
    }
    layoutGrid();
}

void ShuDanDetailController::measureDescription()
{
    m_descText = descriptionText(m_list.desc);
    // An empty text leaves m_descHeight alone, so a caller that replaces the description has to
    // reset it first.
    if (!m_descText.isEmpty())
        m_descHeight = m_descText.size(ui::screenWidth - 40).height() + 2;
    m_areaHeight = booklists::descriptionAreaHeight(m_descHeight, m_expanded);
}

void ShuDanDetailController::layoutGrid()
{
    if (!m_grid)
        return;
    // The header is refreshed before the reload, with the description's height already worked out
    // in m_areaHeight.
    if (m_header) {
        m_header->show(m_list, ownsForActions());
        m_header->expandButton()->setSelected(m_expanded);
        m_header->setDescription(m_descText, m_areaHeight);
    }
    m_grid->reloadData();
}

void ShuDanDetailController::toggleDescription()
{
    m_expanded = !m_expanded;
    // Folding needs no new measurement, because m_descHeight holds the full text's height in both
    // states.
    m_areaHeight = booklists::descriptionAreaHeight(m_descHeight, m_expanded);
    layoutGrid();
}

void ShuDanDetailController::tapTile(int index)
{
    if (index < 0 || index >= m_tiles.size())
        return;
    // A reference, so that a mark set below stays in m_tiles.
    BookModel &tile = m_tiles[index];
    // While deleting, a tap marks or unmarks a book and opens nothing; the add tile does not
    // respond.
    if (m_deleting) {
        if (!tile.showBook) {
            tile.selected = !tile.selected;
            m_grid->reloadData();
        }
        return;
    }
    if (tile.showBook) {
        // The add tile leads to recommended books for type "3" and otherwise to a search whose
        // pick goes to addPickedBook.
        if (m_list.type == "3")
            push(route::RecommendedBooks{});
        else
            open(route::SessionSearch{.type = 0,
                                      .onPickBook = {this, &ShuDanDetailController::addPickedBook}});
        return;
    }
    if (!tile.book_id.isEmpty())
        push(route::BookDetail{.id = tile.book_id});
}

void ShuDanDetailController::collect()
{
    if (ownsForActions())
        return;
    hud::showBusy("正在收藏", this);
    // The same request collects and uncollects, so the state at the time of the tap decides how
    // the reply is read.
    const bool wasCollected = m_list.is_fav == "1";
    NetWorkTools::postRequest("booklist/fav", {{"book_list_id", m_route.id}},
                              {this,
                               [this, wasCollected](const Value &) {
                                   hud::hideBusy(this);
                                   const int count = m_list.fav_count.toInt();
                                   if (wasCollected) {
                                       hud::show("取消收藏成功", this);
                                       // Uncollecting takes a count of 5 to 4 and never goes below
                                       // 0. The new count and flag are worked out here, without
                                       // loading the list again.
                                       m_list.fav_count = QString::number(std::max(0, count - 1));
                                       m_list.is_fav = "0";
                                   } else {
                                       hud::show("收藏成功", this);
                                       m_list.fav_count = QString::number(count + 1);
                                       m_list.is_fav = "1";
                                   }
                                   layoutGrid();
                               }},
                              {this, [this](const RequestFailure &) { hud::hideBusy(this); }});
}

void ShuDanDetailController::openEditSheet()
{
    QList<ui::AlertAction> actions;
    // Each action keeps its own copy of the option's text, since it runs after the loop has ended.
    for (const QString &option : booklists::editSheetOptions(m_list.type))
        actions.append({option, {this, [this, option] { chooseEditOption(option); }}});
    // Tested before the cancel action is added, so a list type without options shows no sheet.
    if (actions.isEmpty())
        return;
    actions.append(ui::cancelAction());
    ui::showActionSheet({}, actions);
}

// Options are recognized by their exact text, so these strings must stay equal to those of
// booklists::editSheetOptions; any other text does nothing.
void ShuDanDetailController::chooseEditOption(const QString &option)
{
    if (option == "删除图书") {
        startDeleting();
    } else if (option == "删除书单") {
        ui::showAlert("提示", "你确认要删除书单吗？",
                      {{"确认删除", {this, &ShuDanDetailController::deleteList}}, ui::cancelAction()});
    } else if (option == "编辑信息") {
        openEditor();
    }
}

void ShuDanDetailController::startDeleting()
{
    // The add tile does not count as a book, so a list holding nothing else stays out of deleting
    // mode.
    const bool hasBooks = std::ranges::any_of(m_tiles, [](const BookModel &tile) { return !tile.showBook; });
    if (!hasBooks) {
        hud::show("此书单还未添加过图书", this);
        return;
    }
    // Set before the reload, because the cells read it to decide whether to show their marks.
    m_deleting = true;
    m_grid->setInset({25, 0, 25, editingBarHeight}); // the last books can scroll above the bar
    m_grid->reloadData();
    // A bar that is already up is kept, so entering the mode twice does not stack a second one.
    if (m_editingBar)
        return;
    // The bar's 88 points are two rows of 44: delete above, done below.
    auto *bar = add({0, height() - editingBarHeight, width(), editingBarHeight}, theme::white);
    bar->setObjectName("shudan_editing_bar");
    bar->add({0, 0, width(), ui::hairline}, ui::rgb(0xFAFAFA));
    bar->add<ui::Button>({0, 0, width(), 44}, "删除", ui::font(14), theme::greyText)
        ->onTap({this, [this] {
                     ui::showAlert("提示", "你确认要删除选中的图书吗？",
                                   {{"确认删除", {this, &ShuDanDetailController::deleteMarkedBooks}},
                                    ui::cancelAction()});
                 }});
    bar->add({0, 44, width(), ui::hairline}, ui::rgb(0xCCCCCC));
    bar->add<ui::Button>({0, 44, width(), 44}, "完成", ui::font(14), theme::greyText)
        ->onTap({this, &ShuDanDetailController::finishDeleting});
    m_editingBar = bar;
}

void ShuDanDetailController::finishDeleting()
{
    // Marks are cleared so that the next round of deleting starts with none.
    for (BookModel &tile : m_tiles)
        tile.selected = false;
    m_deleting = false;
    // Emptying m_editingBar lets startDeleting build a new bar next time.
    if (m_editingBar)
        std::exchange(m_editingBar, nullptr)->removeFromSuperview();
    if (m_grid) {
        m_grid->setInset({25, 0, 25, 0});
        m_grid->reloadData();
    }
}

void ShuDanDetailController::deleteMarkedBooks()
{
    QStringList ids;
    // The ids go out as one comma-separated text, such as "12,34". With nothing marked, no request
    // is sent and the page stays in deleting mode.
    for (const BookModel &tile : std::as_const(m_tiles))
        if (!tile.showBook && tile.selected)
            ids << tile.book_id;
    if (ids.isEmpty())
        return;
    const QString joined = ids.join(',');
    NetWorkTools::postRequest("booklist/bookDel",
                              {{"book_list_id", m_route.id}, {"wish_book_id", joined}, {"type", m_list.type}},
                              {this, [this, joined](const Value &) {
                                   // Removal goes by the ids that were sent and not by the current
                                   // marks, which may have changed while the request was under
                                   // way.
                                   const QStringList gone = joined.split(',');
                                   m_tiles.removeIf([&](const BookModel &tile) {
                                       return !tile.showBook && gone.contains(tile.book_id);
                                   });
                                   // Also reloads the grid, so the removed books disappear along
                                   // with the bar.
                                   finishDeleting();
                               }});
}

void ShuDanDetailController::deleteList()
{
    NetWorkTools::postRequest("booklist/del", {{"book_list_id", m_route.id}},
                              {this, [this](const Value &) {
                                   // The opener hears of the deletion before the page leaves, and
                                   // only after the server has confirmed it.
                                   m_route.onDelete(m_list.shuDanID);
                                   pop();
                               }});
}

void ShuDanDetailController::addPickedBook(const Value &book)
{
    hud::showBusy("添加中", this);
    NetWorkTools::postRequest(
        "booklist/add",
        {{"wish_book_id", book["id"].text()}, {"book_list_id", m_route.id}, {"type", m_list.type}},
        {this,
         [this, book](const Value &) {
             hud::hideBusy(this);
             hud::show("加入成功", this);
             // A want-to-read or read list keeps a book once, however often it is added.
             const BookModel added = BookModel::from(book);
             const bool listed = std::ranges::any_of(m_tiles, [&](const BookModel &tile) {
                 // A book without an id never counts as listed, so two such books are not taken
                 // for the same one.
                 return !tile.showBook && !added.book_id.isEmpty() && tile.book_id == added.book_id;
             });
             if (ownsForAdding() && !listed) {
                 // Index 1 puts the new book first, right after the add tile; the minimum keeps
                 // the index valid if there are no tiles.
                 m_tiles.insert(std::min<qsizetype>(1, m_tiles.size()), added);
                 m_grid->reloadData();
             }
         }},
        {this, [this](const RequestFailure &) { hud::hideBusy(this); }});
}

void ShuDanDetailController::openShareSheet()
{
    ui::showActionSheet({}, {{"分享到Tavro圈", {this, &ShuDanDetailController::shareToCircle}},
                             {"微信分享", {this, [this] {
                                               WeChatShareView::showInView(
                                                   nullptr,
                                                   {this,
                                                    [this](int platform) {
                                                        if (platform == 1 || platform == 2)
                                                            shareToWechat(platform);
                                                    }},
                                                   WeChatShareView::Targets::WechatOnly);
                                           }}}});
}

void ShuDanDetailController::shareToCircle()
{
    const Dict card{{"tag", "书单"},
                    {"id", m_list.shuDanID},
                    {"img", m_list.cover_img},
                    {"title", m_list.name},
                    {"description", QString("by %1").arg(m_list.user_data.name())},
                    {"href", m_list.book_list_share_url}};
    open(route::NoteShare{
        .shareData = card,
        .shareType = "bookList",
        .onSuccess = {this, [this] {
                          // Once the note is shared, the offer to share on WeChat follows only if
                          // the configuration asks for it; the platform chosen there goes to
                          // shareToWechat.
                          if (!ConfigModel::shareInstance().isAlertWechat())
                              return;
                          open(route::ShareAlert{.onShare = {this, &ShuDanDetailController::shareToWechat}});
                      }}});
}

void ShuDanDetailController::shareToWechat(int platform)
{
    // Only 1 and 2 are accepted, which also keeps other numbers out of the SocialPlatform cast
    // below. The texts depend on both the platform and the list's type.
    if (platform != 1 && platform != 2)
        return;
    const booklists::ShareTexts texts =
        booklists::wechatShareTexts(m_list.type, platform, m_list.user_data.name(), m_list.name);
    UMManage::shareToSocialPlatform(SocialPlatform(platform), PageShare{.url = m_list.book_list_share_url,
                                                                        .title = texts.title,
                                                                        .content = texts.content,
                                                                        .imageUrl = m_list.cover_img,
                                                                        .type = SharedItem::Other});
}

void ShuDanDetailController::openEditor()
{
    // The editor starts from the values held here, so a second edit begins with what applyEdit
    // stored after the first.
    push(route::CreateShuDan{.id = m_list.shuDanID,
                             .name = m_list.name,
                             .desc = m_list.desc,
                             .isPub = m_isPub,
                             .onSave = {this, &ShuDanDetailController::applyEdit}});
}

void ShuDanDetailController::applyEdit(const ShuDanModel &edited, const QString &isPub)
{
    // Only the name and description are taken over; the count, the owner and the books stay as
    // this page has them. An empty isPub keeps the earlier value.
    m_list.desc = edited.desc;
    m_list.name = edited.name;
    if (!isPub.isEmpty())
        m_isPub = isPub;
    setTitle(m_list.name);
    // Without this reset, a description edited to nothing would keep the old text's height, as
    // measureDescription skips empty text.
    m_descHeight = 0;
    measureDescription();
    layoutGrid();
}
