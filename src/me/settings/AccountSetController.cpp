/*
 * Runs the account settings table: social bindings, mobile data switches, about and cache rows,
 * and the logout. Cells are rebuilt at each reload, so what must outlast them is held by the page:
 * the two switches, the cache text and the button of a running binding. Building the cache row
 * starts a new size count, and clearing the cache ends by reloading that row. A binding runs from
 * bind, through the platform's login if needed, to bindThird, and finishBinding records the result
 * before the table is reloaded.
 */
#include "me/settings/AccountSetController.h"

#include "foundation/widgets/Messages.h"
#include "me/settings/AccountRules.h"
#include "me/settings/AccountSettingCell.h"
#include "media/player/AudioPlayer.h"
#include "navigation/MobileData.h"
#include "platform/core/Background.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Files.h"
#include "platform/system/ImageLoader.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ArrowView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

#include <QDir>

namespace {

constexpr double rowHeight = 50;
constexpr QColor captionGrey = ui::rgb(0x989898);
constexpr QColor logoutRed = ui::rgb(0xFF3B30);

// Indexed by section, like the headers below, so both need an entry for each of the four sections.
// The first count must match the number of account::bindings(), since cellAt uses the row as an
// index into that list.
const int sectionRows[] = {3, 2, 2, 1};
const double sectionHeaders[] = {0, 10, 20, 20};

QString streamedRoot()
{
    return mediaFiles::root(MediaCopy::Played);
}

// Empties the folder of streamed lessons; a link inside it is removed, never followed.
bool emptyStreamedFolder()
{
    const QString root = streamedRoot();
    // An empty path has to stop here: QDir takes it for the current directory, and the removal
    // below would then empty that.
    if (root.isEmpty() || !QDir(root).exists())
        return true;
    QDir(root).removeRecursively();
    // The folder is made again, so the next count finds it empty and not missing, which
    // computeCacheSize treats differently.
    return QDir().mkpath(root);
}

} // namespace

AccountSetController::AccountSetController()
{
    setTitle("账户设置");
}

void AccountSetController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_tableView = add<ui::TableView>(bounds());
    m_tableView->setBackgroundColor(theme::background);
    m_tableView->setSeparator(theme::line);
    m_tableView->setPinsHeaders(false);
    auto header = std::make_unique<ui::View>(theme::background);
    header->setFrame({0, 0, width(), 40});
    header->add<ui::Label>({14, 0, width() - 28, 40}, "社交账号绑定", ui::font(14), captionGrey);
    m_tableView->setTableHeaderView(std::move(header));

    // Both switches are made once, and cellAt moves them into their rows, so their state does not
    // depend on the cells.
    m_playSwitch = m_tableView->content()->add<ui::Switch>({0, 0, 51, 31});
    // The stored setting is put in before the handler is attached, so showing it can't write it
    // back.
    m_playSwitch->setOn(isMobileDataAllowed(MobileUse::Play));
    m_playSwitch->onChange({this, [](bool on) { setMobileDataAllowed(MobileUse::Play, on); }});
    m_downloadSwitch = m_tableView->content()->add<ui::Switch>({0, 0, 51, 31});
    m_downloadSwitch->setOn(isMobileDataAllowed(MobileUse::Download));
    m_downloadSwitch->onChange({this, [](bool on) { setMobileDataAllowed(MobileUse::Download, on); }});

    m_tableView->setSource({.owner = this,
                            .sections = [] { return 4; },
                            .rows = [](int section) { return sectionRows[section]; },
                            .height = [](ui::IndexPath) { return rowHeight; },
                            .cell = [this](ui::IndexPath at) { return cellAt(at); },
                            .headerHeight = [](int section) { return sectionHeaders[section]; },
                            .select = [this](ui::IndexPath at) { select(at); }});
}

ui::View *AccountSetController::cellAt(ui::IndexPath at)
{
    if (at.section == 0) {
        const account::Binding &binding = account::bindings()[at.row];
        auto *cell = m_tableView->dequeue<AccountSettingCell>();
        // The cell gets the stored text as it is, and a platform missing from the record gives an
        // empty one.
        cell->setLeftImageView(binding.pic, binding.title, SaveInfo::getThirdBoundInfo()[binding.key].text());
        cell->bindingButton()->setObjectName("bind_" + binding.key);
        // A reload during a running binding may rebuild the row whose button was pressed. The
        // button is kept disabled then, so the same binding can't be started twice.
        if (m_bindingButton && m_bindingButton == cell->bindingButton())
            cell->bindingButton()->setEnabled(false);
        // The handler is set anew at each build with a copy of the row number, so a recycled cell
        // acts for the row it now shows.
        cell->BindBlock = {this, [this, row = at.row](ui::Button *button) { bind(row, button); }};
        return cell;
    }
    if (at.section == 1) {
        auto *row = plainRow(at.row == 0 ? "使用2G/3G/4G播放" : "使用2G/3G/4G下载", false);
        ui::Switch *control = at.row == 0 ? m_playSwitch : m_downloadSwitch;
        // The switch leaves the place it had before and is centred in this row, 40 points from the
        // right edge.
        row->adopt(control);
        control->setCenter({row->width() - 40, rowHeight / 2});
        return row;
    }
    if (at.section == 2) {
        auto *row = plainRow(at.row == 0 ? "关于Tavro" : "清除缓存", true);
        if (at.row == 1) {
            // The label starts with the last known text, so the row is not blank while the new
            // count runs.
            auto *size = row->add<ui::Label>({row->width() - 140, 0, 100, rowHeight}, m_cacheText,
                                             ui::font(12), captionGrey, Qt::AlignRight);
            // computeCacheSize finds the label again by this name.
            size->setObjectName("cacheSize");
            computeCacheSize();
        }
        return row;
    }
    auto *row = m_tableView->dequeue<ui::View>(theme::white);
    row->removeAllSubviews();
    row->add<ui::Label>(row->bounds(), "退出登录", ui::font(15), logoutRed, Qt::AlignCenter);
    row->setAccessibleName("退出登录");
    return row;
}

// A white row with its title and maybe the arrow; rows are few, so each is built afresh when shown.
ui::View *AccountSetController::plainRow(const QString &title, bool arrow)
{
    auto *row = m_tableView->dequeue<ui::View>(theme::white);
    // The switches are spared because the page goes on using them after the cell they sat in has
    // been recycled.
    for (ui::View *each : row->subviews())
        if (each != m_playSwitch && each != m_downloadSwitch)
            each->removeFromSuperview();
    row->add<ui::Label>({15, 0, 200, rowHeight}, title, ui::font(15), theme::darkText);
    if (arrow)
        row->add<ui::ArrowView>({row->width() - 37, 0, 22, rowHeight}, "mine_detail");
    row->setAccessibleName(title);
    return row;
}

void AccountSetController::select(ui::IndexPath at)
{
    if (at.section == 2 && at.row == 0)
        return void(push(route::AboutUs{}));
    if (at.section == 2 && at.row == 1) {
        // The size is compared with zero as a float of megabytes. Even one byte is about
        // 0.00000095 and passes, so a row that reads "0.00M" can still ask to be cleared.
        if (m_cacheSize == 0)
            return;
        return ui::showAlert("确定要清除当前缓存？", {},
                             {ui::cancelAction(), {"清除", {this, &AccountSetController::clearCache}}});
    }
    if (at.section == 3)
        ui::showAlert("确定要退出吗？", {},
                      {ui::cancelAction(), {"退出", {this, &AccountSetController::logOut}}});
}

// The streamed lessons and the picture cache; without streamed lessons the size is nothing at all. The
// row's label takes the text in place: the row computes the size whenever it is built, so reloading it
// would compute it again without end.
void AccountSetController::computeCacheSize()
{
    // Each call takes the next number, and a result is dropped when a later call has been made
    // since. If run 4 answers after run 5 has begun, m_sizeRun is 5 and the answer of run 4 is
    // ignored.
    const int run = ++m_sizeRun;
    const QString root = streamedRoot();
    const auto show = [this](const QString &text) {
        m_cacheText = text;
        // The row may not be on screen when the size arrives. The text is kept in m_cacheText all
        // the same, and the row takes it from there when it is next built.
        if (ui::View *row = m_tableView->cellAt({2, 1}))
            for (ui::View *each : row->subviews())
                if (each->objectName() == "cacheSize")
                    static_cast<ui::Label *>(each)->setText(m_cacheText);
    };
    // The counting function holds a copy of the path and nothing of the page. It returns -1 for a
    // missing folder, to tell that from an empty one with size 0.
    Background::run<qint64>([root]() -> qint64 { return QDir(root).exists() ? files::folderSize(root) : -1; },
                            {this, [this, run, show](const qint64 &streamed) {
                                 if (run != m_sizeRun)
                                     return;
                                 if (streamed < 0)
                                     return show("0M");
                                 // The pictures are counted only after the folder, so the run
                                 // number is tested a second time when they arrive: another count
                                 // may have begun in between.
                                 ImageLoader::diskSize(
                                     {this, [this, run, streamed, show](const qint64 &pictures) {
                                          if (run != m_sizeRun)
                                              return;
                                          const qint64 bytes = streamed + pictures;
                                          // The number serves the test in select and the text
                                          // serves the label. With 1572864 bytes of lessons and
                                          // 524288 of pictures they are 2.0 and "2.00M".
                                          m_cacheSize = float(double(bytes) / 1024 / 1024);
                                          show(account::cacheSizeText(bytes));
                                      }});
                             }});
}

// The size is computed again only once both the files and the picture cache have been cleared.
void AccountSetController::clearCache()
{
    Analytics::event("Mine_cleanMemory");
    showActive();
    // The counter is shared because each callback holds its own copy of partDone; a plain captured
    // int would be counted down separately in each and never reach zero. It is not atomic, so both
    // callbacks must arrive on the same thread.
    auto pending = std::make_shared<int>(2);
    const auto partDone = [this, pending] {
        if (--*pending > 0)
            return;
        AudioPlayer::shareInstance().taskArr.clear();
        hiddenActive();
        // Building the row again is what starts the new count, so no call to computeCacheSize is
        // needed here.
        m_tableView->reloadRow({2, 1});
    };
    const QString root = streamedRoot();
    Background::run<bool>([root] { return emptyStreamedFolder(); },
                          {this, [partDone](const bool &) {
                               // These records are dropped only after the folder's turn, and
                               // before this part reports itself done. The stored key begins with
                               // the login id, so other readers' entries stay.
                               DBManager::shareInstance().clearAudio();
                               UserDefaults::remove(SaveInfo::getLoginID() + "ReadBook");
                               partDone();
                           }});
    // Clearing the pictures does not wait for the folder. Either part may finish first, and the
    // one that comes last ends the busy state.
    ImageLoader::clear({this, [this, partDone] {
                            hud::show("缓存已清空", this);
                            partDone();
                        }});
}

void AccountSetController::bind(int row, ui::Button *button)
{
    Analytics::event("Mine_Binding");
    // Remembered so that the button can be freed when the answer comes, and so that cellAt can
    // recognise it in between.
    m_bindingButton = button;
    const account::Binding &binding = account::bindings()[row];
    // Ends an attempt that changes nothing. It serves a refused unbinding as well as a failed
    // platform login, and leaves the stored bindings alone.
    const auto release = [this] {
        if (m_bindingButton)
            m_bindingButton->setEnabled(true);
        m_bindingButton = nullptr;
    };
    // The same button binds and unbinds, and the stored record decides which. Unbinding needs no
    // platform login, so it goes straight to the server with the type alone.
    if (account::isBound(SaveInfo::getThirdBoundInfo(), binding.key)) {
        if (!binding.canUnbind) {
            hud::show("当前账户为登录账户，不能解绑", this);
            return release();
        }
        // The Weibo token goes only once the server has answered that the binding is gone.
        return bindThird(binding.key);
    }
    // The login answers later, so its handler keeps a copy of the binding and not the reference.
    UMManage::thirdLoginForPlatform(
        binding.platform,
        {this,
         [this, binding](const SocialUser &user, const Dict &) {
             if (binding.platform == SocialPlatform::Weibo) {
                 // The expiry date is stored as ISO text next to the token. Both are saved before
                 // the server is asked to bind.
                 SaveInfo::saveSinaToken(Dict{{"token", user.accessToken},
                                              {"expirationDate", user.expiration.toString(Qt::ISODate)}});
                 Analytics::event("Mine_bindingSina");
                 bindThird(binding.key, user.uid);
             } else if (binding.platform == SocialPlatform::Qq) {
                 Analytics::event("Mine_bindingQQ");
                 bindThird(binding.key, user.uid);
             } else {
                 Analytics::event("Mine_BingingWechat");
                 // WeChat sends a second id taken from the platform's own reply; the other two
                 // platforms send only the uid.
                 bindThird(binding.key, user.uid, user.originalResponse["unionid"].text());
             }
         }},
        {this, release});
}

void AccountSetController::bindThird(const QString &type, const QString &thirdId, const QString &unionId)
{
    // Binding and unbinding use the same request. An empty id is left out altogether, so an
    // unbinding carries nothing but the type.
    Dict parameters{{"type", type}};
    if (!thirdId.isEmpty())
        parameters.insert("third_id", thirdId);
    if (!unionId.isEmpty())
        parameters.insert("union_id", unionId);
    NetWorkTools::postRequest("third/bind", parameters,
                              {this,
                               [this, type](const Value &) {
                                   hud::show("绑定成功", this);
                                   finishBinding(type, true);
                               }},
                              {this, [this, type](const RequestFailure &failure) {
                                   // A completed unbinding arrives here, through the failure
                                   // handler, with the code "2". The row is then marked as
                                   // unbound, and for Weibo the saved token is emptied first. Any
                                   // other failure only frees the button and keeps the stored
                                   // state.
                                   if (failure.code == "2") {
                                       if (type == "weibo")
                                           SaveInfo::saveSinaToken(Dict{});
                                       return finishBinding(type, false);
                                   }
                                   if (m_bindingButton)
                                       m_bindingButton->setEnabled(true);
                                   m_bindingButton = nullptr;
                               }});
}

void AccountSetController::finishBinding(const QString &type, bool bound)
{
    // Only this platform's entry changes, to the "1" or "0" that isBound reads; the record is
    // saved before the reload so that cellAt shows the new state.
    SaveInfo::saveThirdBoundInfo(SaveInfo::getThirdBoundInfo().with(type, bound ? "1" : "0"));
    if (m_bindingButton) {
        m_bindingButton->setEnabled(true);
        AccountSettingCell::styleBindingButton(*m_bindingButton, bound);
    }
    // Forgotten before the reload, because cellAt would otherwise disable the button again.
    m_bindingButton = nullptr;
    m_tableView->reloadData();
}

void AccountSetController::logOut()
{
    Analytics::event("Mine_logout");
    // The page does not close itself; the notice posted at the end of logOutOfDevice makes the
    // shell show the login.
    account::logOutOfDevice();
}
