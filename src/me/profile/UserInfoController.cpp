/*
 * Lists the reader's profile and leads from each row to the way of changing it. The titles in
 * m_dataSource double as keys: valueOf, cellAt and select compare against them, so a title must be
 * changed in all these places together. viewWillAppear reads the login record anew, which brings
 * in what an editor has saved meanwhile. Avatar and area are changed without leaving for an editor
 * page and are sent by saveUserinfoWithDictionary.
 */
#include "me/profile/UserInfoController.h"

#include "foundation/widgets/Messages.h"
#include "foundation/widgets/pictures/SquarePicturePicker.h"
#include "me/profile/AreaPickerView.h"
#include "me/profile/ProfileSave.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ArrowView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr double avatarRowHeight = 85;
constexpr double rowHeight = 50;
constexpr QColor titleColor = ui::rgb(0x333333);
constexpr QColor valueColor = ui::rgb(0x646464);
constexpr QColor placeholderColor = ui::rgb(0xA8A8A8);

} // namespace

UserInfoController::UserInfoController(const route::UserInfo &)
{
    setTitle("个人信息");
}

UserInfoController::Shown UserInfoController::valueOf(const QString &title, const Value &user)
{
    // An empty value becomes the placeholder text, and the flag makes cellAt draw it in the
    // lighter grey.
    const auto orUnfilled = [&](const QString &key) -> Shown {
        const QString value = user[key].text();
        return value.isEmpty() ? Shown{"未填写", true} : Shown{value};
    };
    if (title == "名字")
        return orUnfilled("name");
    if (title == "职业")
        return orUnfilled("job");
    if (title == "签名")
        return orUnfilled("intro");
    if (title == "性别") {
        const QString sex = user["sex"].text();
        if (sex == "1")
            return {"男"};
        if (sex == "2")
            return {"女"};
        // Only "0" stands for a choice not yet made; an empty or unknown value leaves the row
        // blank.
        return sex == "0" ? Shown{"未选择", true} : Shown{};
    }
    if (title == "地区") {
        // The province alone decides whether an area counts as chosen.
        if (user["province"].text().isEmpty())
            return {"未选择", true};
        // Both texts go in with one arg call, so a "%2" inside the province would not be taken for
        // the city's place.
        return {QString("%1 %2").arg(user["province"].text(), user["city"].text())};
    }
    return {};
}

void UserInfoController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_tableView = add<ui::TableView>(bounds());
    m_tableView->setBackgroundColor(theme::background);
    m_tableView->setSeparator(theme::line);
    m_tableView->setPinsHeaders(false);
    // The avatar is made once and kept for the life of the page. It starts in the table's content,
    // and cellAt moves it into its row, so a reload does not have to load the picture again.
    m_avatarView = m_tableView->content()->add<ui::ImageView>({width() - 93, 13, 60, 60});
    m_avatarView->setCornerRadius(30, true);
    m_avatarView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    // The picture takes no touches itself, so that a tap on it can count as a tap on its row.
    m_avatarView->setTouches(Touches::Ignores);
    m_tableView->setSource({.owner = this,
                            .sections = [this] { return int(m_dataSource.size()); },
                            .rows = [this](int section) { return int(m_dataSource[section].size()); },
                            .height =
                                [](ui::IndexPath at) {
                                    // The tall row is found by its position while cellAt finds it
                                    // by its title, so "头像" must stay the first entry of the first
                                    // section.
                                    return at == ui::IndexPath{0, 0} ? avatarRowHeight : rowHeight;
                                },
                            .cell = [this](ui::IndexPath at) { return cellAt(at); },
                            .headerHeight = [](int) { return 10.0; },
                            .select = [this](ui::IndexPath at) { select(at); }});
}

void UserInfoController::viewWillAppear()
{
    // The record must be read before the reload, because cellAt and select work from m_userInfo
    // and not from SaveInfo.
    m_userInfo = SaveInfo::getLoginInfo();
    m_avatarView->setImageUrl(m_userInfo["avatar"].text(), "common_morentouxiang");
    m_tableView->reloadData();
}

ui::View *UserInfoController::cellAt(ui::IndexPath at)
{
    auto *cell = m_tableView->dequeue<ui::View>(theme::white);
    // The avatar view is spared when a used cell is emptied, as m_avatarView is needed again by
    // later cells and by useAvatar.
    for (ui::View *each : cell->subviews())
        if (each != m_avatarView)
            each->removeFromSuperview();
    const QString title = m_dataSource[at.section][at.row];
    cell->setAccessibleName(title);
    const double height = cell->height();
    auto *titleLabel = cell->add<ui::Label>({15, 0, 120, height}, title, ui::font(16), titleColor);
    cell->add<ui::ArrowView>({cell->width() - 30, 0, 22, height}, "common_detail");
    if (title == "头像") {
        cell->adopt(m_avatarView);
        // The right edge lies at the cell's width less 33, which is 3 points left of the arrow's
        // frame.
        m_avatarView->setFrame({cell->width() - 93, 13, 60, 60});
        return cell;
    }
    const Shown shown = valueOf(title, m_userInfo);
    const QColor color = shown.isPlaceholder ? placeholderColor : valueColor;
    if (title == "签名") {
        // The title's own width and 25 more: 10 points past the title's end.
        const double left = titleLabel->sizeThatFits().width() + 25;
        // The label ends 10 points before the arrow's frame. In a cell 360 wide with a title of
        // 32, left is 57 and the width 360 - 30 - 57 - 10 = 263, so it ends at 320 and the arrow
        // begins at 330.
        auto *value = cell->add<ui::Label>({left, 0, cell->width() - 30 - left - 10, height}, shown.text,
                                           ui::font(14), color, Qt::AlignRight);
        value->setNumberOfLines(2);
    } else {
        // The shorter values share a fixed left edge at 140, so a cell 360 wide gives them 188
        // points, up to 328.
        cell->add<ui::Label>({140, 0, cell->width() - 140 - 32, height}, shown.text, ui::font(14), color,
                             Qt::AlignRight);
    }
    return cell;
}

void UserInfoController::select(ui::IndexPath at)
{
    const QString title = m_dataSource[at.section][at.row];
    if (title == "头像")
        headerAction();
    else if (title == "名字")
        BaseController::open(route::EditName{.type = 0, .oldName = m_userInfo["name"].text()});
    else if (title == "性别")
        BaseController::open(route::EditSex{});
    else if (title == "职业")
        BaseController::open(route::EditName{.type = 1, .oldName = m_userInfo["job"].text()});
    else if (title == "签名")
        BaseController::open(route::EditSignature{});
    else if (title == "地区" && !(m_areaPickView && m_areaPickView->isShow())) {
        // This is reached only when no picker is showing, so a second tap does not put another on
        // top. The QPointer turns null by itself once the picker is destroyed, which makes the
        // test in the condition valid at any time.
        auto picker = std::make_unique<AreaPickerView>(
            Callback<const Location &>{this, &UserInfoController::pickerDidSelected});
        picker->sortListWithFirst(m_userInfo["province"].text(), m_userInfo["city"].text());
        // The picker is given away here and the local pointer is empty afterwards, so the lists
        // are set before and the returned pointer is the one to keep.
        m_areaPickView = AreaPickerView::showInView(std::move(picker), &ui::keyWindow());
    }
}

// A picture from the camera or the album is cropped square before it becomes the avatar.
void UserInfoController::headerAction()
{
    // The sheet's callbacks hold copies of this function, because headerAction has long returned
    // when the reader picks an entry.
    const auto pick = [this](PictureSource source) {
        pickSquarePicture(source, {this, &UserInfoController::useAvatar});
    };
    ui::showActionSheet({}, {{"拍照", {this, [pick] { pick(PictureSource::Camera); }}},
                             {"从手机相册选择", {this, [pick] { pick(PictureSource::Album); }}},
                             ui::cancelAction()});
}

void UserInfoController::useAvatar(const QImage &picture)
{
    // The picture shows before the server has answered; the next viewWillAppear sets it from the
    // login record again.
    m_avatarView->setImage(picture);
    // No field goes along: the picture travels alone, under the default key of profile::save.
    saveUserinfoWithDictionary({}, picture);
}

void UserInfoController::pickerDidSelected(const Location &location)
{
    // This changes the page's own record, so the row can show the new area at once. The login
    // record changes only when profile::save stores the reply.
    m_userInfo = m_userInfo.with("province", location.state).with("city", location.city);
    saveUserinfoWithDictionary({{"province", location.state}, {"city", location.city}});
    m_tableView->reloadData();
}

void UserInfoController::saveUserinfoWithDictionary(const Dict &fields, const QImage &avatar)
{
    hud::showBusy("保存中", this);
    // A null avatar makes this a plain post of the fields. The page stays open after the answer,
    // unlike an editor that uses saveAndClose.
    profile::save(fields,
                  {this,
                   [this](profile::Saved saved) {
                       hud::hideBusy(this);
                       hud::show(saved == profile::Saved::Failed ? "保存失败" : "保存成功", this);
                   }},
                  avatar);
}
