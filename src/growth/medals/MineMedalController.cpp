/*
 * Loads the reader's medals and shows them in a table that reads m_model through its source
 * callbacks. The reply is merged with the medal file into the wall, cut into rows and drawn by a
 * reload. A tapped medal opens its card, whose result is written to the login record and drawn by
 * another reload, without a new request.
 */
#include "growth/medals/MineMedalController.h"

#include "foundation/widgets/Messages.h"
#include "growth/medals/MedalCell.h"
#include "growth/medals/MedalDetailController.h"
#include "platform/core/Environment.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

MineMedalController::MineMedalController(const route::Medals &)
{
    setTitle("我的勋章");
}

void MineMedalController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::white);
    m_table->setPinsHeaders(false);
    // The callbacks read the model when the table asks, so the source can be set before the reply:
    // until then there are no sections. Out-of-range rows and sections yield empty lists through
    // value().
    m_table->setSource(
        {.owner = this,
         .sections = [this] { return sectionCount(); },
         .rows = [this](int section) { return int(m_model.medalArray().value(section).size()); },
         .height =
             [this](ui::IndexPath at) { return sectionCount() == 2 && at.section == 0 ? 165.0 : 150.0; },
         .cell =
             [this](ui::IndexPath at) {
                 auto *cell = m_table->dequeue<MedalCell>();
                 cell->tapBlock = {this, &MineMedalController::showDetailHandle};
                 return cell->setResourceArr(m_model.medalArray().value(at.section).value(at.row));
             },
         .headerHeight = [](int) { return 40.0; },
         .header = [this](int section) { return sectionHeader(section); },
         .footerHeight = [this](int) { return sectionCount() == 2 ? 30.0 : 0.0; },
         .footer = [this](int section) { return sectionFooter(section); }});
    fetchMedalList();
}

void MineMedalController::fetchMedalList()
{
    hud::showBusy("请等待", this);
    NetWorkTools::postRequestCode("user/badge", {},
                                  {this,
                                   [this](const Value &reply) {
                                       // Runs before the check so that a refused reply ends the
                                       // busy sign too; the failure callback does the same.
                                       hud::hideBusy(this);
                                       if (isSuccess(reply))
                                           showMedals(reply);
                                   }},
                                  {this, [this](const RequestFailure &failure) {
                                       hud::hideBusy(this);
                                       showLoadFailure(failure);
                                   }});
}

void MineMedalController::showMedals(const Value &reply)
{
    const MedalWall wall =
        medalWall(MedalInfoModel::fromMedalFile(), reply["teshu"].list(), reply["data"].list());
    m_showsSpecial = wall.showsSpecial;
    m_titles = {wall.sectionTitle(0), wall.sectionTitle(1)};
    // The model must be replaced before the reload, which takes its counts and rows from it.
    m_model = MedalModel(wall.sections);
    m_table->reloadData();
}

ui::View *MineMedalController::sectionHeader(int section)
{
    // Headers are built as needed and kept by section index, so the list must grow without gaps. A
    // reload reuses them and sets just their text.
    while (m_headers.size() <= section) {
        const double W = ui::screenWidth;
        auto *header = m_table->content()->add<ui::View>({0, 0, W, 40}, theme::white);
        header->add<ui::Label>({20, 0, W - 40, 40}, QString(), ui::font(14), ui::rgb(0x666666));
        header->insertBottomLine(20, theme::line);
        m_headers << header;
    }
    ui::View *header = m_headers[section];
    header->descendantOrSelf<ui::Label>()->setText(m_titles.value(section));
    return header;
}

ui::View *MineMedalController::sectionFooter(int section)
{
    // The gap belongs between two sections, so neither a lone section nor the second one gets a
    // view.
    if (sectionCount() != 2 || section != 0)
        return nullptr;
    if (!m_footer) {
        // A grey gap between the sections, and the white of the next one already at its foot.
        m_footer = m_table->content()->add<ui::View>({0, 0, ui::screenWidth, 30}, theme::background);
        m_footer->add<ui::View>({0, 20, ui::screenWidth, 10}, theme::white);
    }
    return m_footer;
}

void MineMedalController::showDetailHandle(const MedalInfoModel &medal)
{
    // The worn medal is the login record's, stored even when the wall has gone; only the redraw is the
    // wall's.
    Callback<const QString &> worn{app(), [wall = QPointer<MineMedalController>(this)](const QString &id) {
                                       // The record is read again when the change succeeds, not
                                       // when the card opens, so other fields changed meanwhile
                                       // are kept.
                                       SaveInfo::saveLoginInfo(SaveInfo::getLoginInfo().with("badge_id", id));
                                       if (wall)
                                           wall->m_table->reloadData();
                                   }};
    presentViewController(std::make_unique<MedalDetailController>(medal, worn));
}
