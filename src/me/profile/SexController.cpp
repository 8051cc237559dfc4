/*
 * Offers two rows, ticks the chosen one and posts the choice. The choice lives in m_sex as the
 * text the server uses: it starts from the login record, a tap replaces it and reloads the table
 * so that cellAt moves the tick, and rightItemAction sends it through profile::save. A tap alone
 * sends nothing.
 */
#include "me/profile/SexController.h"

#include "foundation/widgets/Messages.h"
#include "me/profile/ProfileSave.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr QColor saveGreen = ui::rgb(0x0F9954);

} // namespace

SexController::SexController(const route::EditSex &) : m_sex(SaveInfo::getLoginInfo()["sex"].text())
{
    setTitle("性别");
}

void SexController::viewDidLoad()
{
    setBackgroundColor(ui::rgb(0xF0F0F0));
    initLeftNavigationBarWithTitle("取消");
    ui::Button *save = initRightNavigationBarWithTitle("保存");
    save->setTitleColor(saveGreen);
    save->setFont(ui::font(15));
    m_myTableView = add<ui::TableView>(bounds());
    m_myTableView->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_myTableView->setSeparator(theme::line);
    m_myTableView->setSource({.owner = this,
                              .rows = [](int) { return 2; },
                              .height = [](ui::IndexPath) { return 50.0; },
                              .cell = [this](ui::IndexPath at) { return cellAt(at); },
                              .headerHeight = [](int) { return 10.0; },
                              .select =
                                  [this](ui::IndexPath at) {
                                      m_sex = at.row == 0 ? "1" : "2";
                                      m_myTableView->reloadData();
                                  }});
}

ui::View *SexController::cellAt(ui::IndexPath at)
{
    auto *cell = m_myTableView->dequeue<ui::View>(theme::white);
    // A dequeued cell may still hold the label and tick of its last use; without this they would
    // pile up at each reload.
    cell->removeAllSubviews();
    const QString title = at.row == 0 ? "男" : "女";
    cell->setAccessibleName(title);
    cell->add<ui::Label>({15, 0, 100, cell->height()}, title, ui::font(16), theme::darkText);
    auto *tick =
        cell->add<ui::ImageView>({cell->width() - 36, (cell->height() - 21) / 2, 21, 21}, "session_gouydou");
    // With any value but "1" or "2" neither row has a tick.
    tick->setVisible(m_sex == (at.row == 0 ? "1" : "2"));
    return cell;
}

// With no sex stored and none chosen there is nothing to send.
void SexController::rightItemAction()
{
    // A stored "0" is stopped here just like an empty text.
    if (m_sex != "1" && m_sex != "2")
        return hud::show("请选择性别", this);
    hud::showBusy("保存中", this);
    profile::save({{"sex", m_sex}},
                  {this, [this](profile::Saved saved) {
                       hud::hideBusy(this);
                       // NotStored closes the page too, since the server has taken the value by
                       // then. After the other two outcomes the page stays open with m_sex kept,
                       // so the reader can press save again.
                       if (saved == profile::Saved::Stored || saved == profile::Saved::NotStored)
                           dismiss();
                   }});
}
